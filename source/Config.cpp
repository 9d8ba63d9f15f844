/*
 * Gives the settings declared in Config.h their storage and default values, grouped in the same
 * namespaces. A value changed here takes effect only where neither the configuration file nor the
 * chat command puts another in its place. The objects are plain globals without checks or locking,
 * so a reader gets whatever value stands at that moment.
 */
#include "Config.h"

namespace Config
{
namespace ConfigFile
{
bool FileWasFound = false;
bool FileWasParsed = false;
std::string ConfigFileLocation = "bwapi-data/AI/Brackenfold_1.2.3.json";
}

namespace BotInfo
{
std::string BotName = "Brackenfold";
std::string Authors = "Ned Varlo";
bool PrintInfoOnStart = false;
}

namespace BWAPI
{
int SetLocalSpeed = 42;
int SetFrameSkip = 0;
bool UserInput = true;
bool CompleteMapInformation = false;
}

namespace Micro
{
bool KiteWithRangedUnits = true;
bool WorkersDefendRush = false;
int RetreatMeleeUnitShields = 0;
int RetreatMeleeUnitHP = 0;
// The threat search builds on this too: collectThreatsNear adds a weapon's range and 40 pixels, so
// a unit with range 128 counts up to 300 + 128 + 40 = 468 pixels away.
int RegroupRadius = 300;
int UnitNearEnemyRadius = 600;
int ScoutDefenseRadius = 600;
std::set<::BWAPI::UnitType> KiteLongerRangedUnits;
}

namespace Macro
{
int ZARNFrameLimit = 160;
int PylonSpacing = 3;
int ProductionJamFrameLimit = 360;
int BuildingSpacing = 1;
int WorkersPerRefinery = 3;
double WorkersPerPatch = 3.0;
int WorkerCap = 75;
}

namespace Debug
{
std::string ErrorLogFilename = "Brackenfold_ErrorLog.txt";
bool LogAssertToErrorFile = false;
bool DrawGameInfo = true;
bool DrawBuildOrderSearchInfo = false;
bool DrawUnitHealthBars = false;
bool DrawResourceInfo = false;
bool DrawWorkerInfo = false;
bool DrawProductionInfo = true;
bool DrawScoutInfo = false;
bool DrawSquadInfo = false;
bool DrawCombatSimInfo = false;
bool DrawBuildingInfo = false;
bool DrawModuleTimers = false;
bool DrawMouseCursorInfo = false;
bool DrawEnemyUnitInfo = false;
bool DrawBWTAInfo = false;
bool DrawMapGrid = false;
bool DrawMapDistances = false;
bool DrawBaseInfo = false;
bool DrawStrategyZoveInfo = false;
bool DrawUnitTargetInfo = false;
bool DrawUnitOrders = false;
bool DrawReservedBuildingTiles = false;
bool DrawZARNStateInfo = false;

// A const at namespace scope is local to its file unless first declared extern, so these four need
// the include of Config.h to be linkable elsewhere.
const ::BWAPI::Color ColorWhite = ::BWAPI::Colors::White;
const ::BWAPI::Color ColorCyan = ::BWAPI::Colors::Cyan;
const ::BWAPI::Color ColorRed = ::BWAPI::Colors::Red;
const ::BWAPI::Color ColorGreen = ::BWAPI::Colors::Green;
}

namespace Modules
{
bool UseStrategyIO = false;
}

namespace Tools
{
// Ten build tiles of 32 pixels to a cell side.
int MapGridSize = 320;
}

namespace Strategy
{
bool ScoutHarassEnemy = true;
// Only matters when the file has no "Strategy" section. True matches what the bot does anyway:
// the surrender rule is always in force.
bool SurrenderWhenHopeIsLost = true;
std::string ReadDirectory = "bwapi-data/read/";
std::string WriteDirectory = "bwapi-data/write/";
bool UseEnemySpecificStrategy = true;
std::string ChosenStrategy = "9PoolSpeed";
bool EnemySpecificChosen = false;
}
}
