#pragma once
// The named choices of the simulator. Only Players, PlayerModels and EvaluationMethods drive
// behaviour; the search-related enumerations are kept as names for tools that print them.

namespace Clashmere
{
namespace Players
{
enum { Player_One = 0, Player_Two = 1, Player_None = 2, Player_Both = 3, Size };
}

namespace SearchMethod
{
enum { AlphaBeta = 0, IDAlphaBeta = 1, MiniMax = 2, Size };
}

namespace PlayerModels
{
enum
{
    AlphaBeta = 0,
    AttackClosest = 1,
    Kiter = 2,
    Random = 3,
    AttackWeakest = 4,
    AttackDPS = 5,
    KiterDPS = 6,
    NOKDPS = 7,
    Kiter_NOKDPS = 8,
    Cluster = 9,
    PortfolioGreedySearch = 10,
    UCT = 11,
    None = 12,
    Size
};
}

namespace EvaluationMethods
{
enum { LTD = 0, LTD2 = 1, Playout = 2, Size };
}

namespace SearchNodeType
{
enum { Default = 0, RootNode = 1, SoloNode = 2, FirstSimNode = 3, SecondSimNode = 4, Size };
}

namespace MoveOrderMethod
{
enum { ScriptFirst = 0, None = 1, Size };
}

namespace PlayerToMove
{
enum { Random = 0, Alternate = 1, Not_Alternate = 2, Size };
}
}
