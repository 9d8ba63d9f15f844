#pragma once
// Every tunable of the bot: plain globals, one namespace per section of the configuration file,
// each holding its compiled-in default from the moment the library is loaded. The configuration
// reader overwrites them once at game start and the "/set" chat command some of them while the
// game runs; everything else only reads them. Nothing resets them between games in one process.
//
// Inside namespace Config the section `Config::BWAPI` hides the host's namespace, so host types
// are spelled `::BWAPI::...` here.
#include <BWAPI/Color.h>
#include <BWAPI/UnitType.h>
#include <set>
#include <string>

namespace Config
{
namespace ConfigFile
{
extern bool FileWasFound;                // the file's text was not empty
extern bool FileWasParsed;               // the text was JSON and every section was read
extern std::string ConfigFileLocation;   // relative to the host's working directory
}

namespace BotInfo
{
extern std::string BotName;
extern std::string Authors;
extern bool PrintInfoOnStart;
}

namespace BWAPI
{
extern int SetLocalSpeed;                // applied at start and by "/set"
extern int SetFrameSkip;
extern bool UserInput;                   // host flag 1
extern bool CompleteMapInformation;      // host flag 0
}

namespace Micro
{
extern bool KiteWithRangedUnits;
extern bool WorkersDefendRush;
extern int RetreatMeleeUnitShields;
extern int RetreatMeleeUnitHP;
extern int RegroupRadius;                // pixels
extern int UnitNearEnemyRadius;          // pixels; read and settable, used by nothing
extern int ScoutDefenseRadius;           // pixels
extern std::set<::BWAPI::UnitType> KiteLongerRangedUnits;
}

namespace Macro
{
extern int ZARNFrameLimit;               // frames
extern int PylonSpacing;                 // tiles
extern int ProductionJamFrameLimit;      // frames
extern int BuildingSpacing;              // tiles
extern int WorkersPerRefinery;
extern double WorkersPerPatch;
extern int WorkerCap;                    // not in the file
}

namespace Debug
{
extern std::string ErrorLogFilename;
extern bool LogAssertToErrorFile;
extern bool DrawGameInfo;
extern bool DrawBuildOrderSearchInfo;
extern bool DrawUnitHealthBars;
extern bool DrawResourceInfo;
extern bool DrawWorkerInfo;
extern bool DrawProductionInfo;
extern bool DrawScoutInfo;
extern bool DrawSquadInfo;
extern bool DrawCombatSimInfo;
extern bool DrawBuildingInfo;
extern bool DrawModuleTimers;
extern bool DrawMouseCursorInfo;
extern bool DrawEnemyUnitInfo;
extern bool DrawBWTAInfo;
extern bool DrawMapGrid;
extern bool DrawMapDistances;
extern bool DrawBaseInfo;
extern bool DrawStrategyZoveInfo;
extern bool DrawUnitTargetInfo;
extern bool DrawUnitOrders;
extern bool DrawReservedBuildingTiles;
extern bool DrawZARNStateInfo;

// Palette colours of the drawings; not in the file.
extern const ::BWAPI::Color ColorWhite;
extern const ::BWAPI::Color ColorCyan;
extern const ::BWAPI::Color ColorRed;
extern const ::BWAPI::Color ColorGreen;
}

namespace Modules
{
extern bool UseStrategyIO;               // read the opponent record at start, write it at end
}

namespace Tools
{
extern int MapGridSize;                  // pixels per map grid cell
}

namespace Strategy
{
extern bool ScoutHarassEnemy;
extern bool SurrenderWhenHopeIsLost;     // read from the file; the surrender rule does not test it
extern std::string ReadDirectory;
extern std::string WriteDirectory;
extern bool UseEnemySpecificStrategy;
extern std::string ChosenStrategy;       // set by the strategy choice
extern bool EnemySpecificChosen;         // set by the strategy choice; never cleared
}
}
