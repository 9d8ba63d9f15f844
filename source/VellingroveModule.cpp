#include "VellingroveModule.h"

#include "Config.h"
#include "FrameCommander.h"
#include "InformationManager.h"
#include "ParseUtils.h"
#include "StrategyManager.h"

#include <search/source/ActionType.h>
#include <search/source/ActionTypeData.h>
#include <BWTA.h>
#include <simulation/Tables.h>

using namespace BWAPI;

extern "C" {
void gameInit(Game* game) { BroodwarPtr = game; }

AIModule* newAIModule() { return new Vellingrove::VellingroveModule(); }
}

namespace Vellingrove
{
namespace
{
// The panel's black box and its title in large text ("%c%s ..." with the colour and the bot's
// name); the caller adds the body lines at x = 10 in the default text size.
void drawPanelTitle(const char* titleFormat)
{
    Broodwar->drawBoxScreen(0, 0, 450, 100, Colors::Black, true);
    Broodwar->setTextSize(Text::Size::Huge);
    Broodwar->drawTextScreen(10, 5, titleFormat, Text::BrightRed, Config::BotInfo::BotName.c_str());
    Broodwar->setTextSize(Text::Size::Default);
}
}

void VellingroveModule::setUpLibraryTables()
{
    Clashmere::initTables();
    ZARN::ActionTypeData::createRecords();
    ZARN::ActionTypeData::linkBuilders();
    ZARN::ActionTypeData::linkPrerequisites();
    ZARN::ActionTypes::buildTables();
}

void VellingroveModule::onStart()
{
    // The steps run in this order whether or not the configuration can be read; without it the
    // settings keep their defaults and onFrame keeps the bot idle.
    setUpLibraryTables();

    // The configuration needs the analysis's number of start locations.
    BWTA::readMap();
    BWTA::analyze();

    ParseUtils::readConfiguration();

    Broodwar->setLocalSpeed(Config::BWAPI::SetLocalSpeed);
    Broodwar->setFrameSkip(Config::BWAPI::SetFrameSkip);
    if (Config::BWAPI::CompleteMapInformation)
    {
        Broodwar->enableFlag(Flag::CompleteMapInformation);
    }
    if (Config::BWAPI::UserInput)
    {
        Broodwar->enableFlag(Flag::UserInput);
    }

    if (Config::BotInfo::PrintInfoOnStart)
    {
        Broodwar->printf("%s by %s, based on Vellingrove.", Config::BotInfo::BotName.c_str(),
                         Config::BotInfo::Authors.c_str());
    }

    if (Config::Modules::UseStrategyIO)
    {
        StrategyManager::Instance().loadOpponentRecord();
    }
    StrategyManager::Instance().adoptOpeningGroup();
}

void VellingroveModule::onEnd(bool isWinner)
{
    if (Config::Modules::UseStrategyIO)
    {
        StrategyManager::Instance().countResult(isWinner);
    }
}

void VellingroveModule::onFrame()
{
    if (!Config::ConfigFile::FileWasFound)
    {
        drawConfigNotFoundPanel();
        return;
    }
    if (!Config::ConfigFile::FileWasParsed)
    {
        drawConfigParseErrorPanel();
        return;
    }
    FrameCommander::Instance().update();
}

void VellingroveModule::onSendText(std::string text)
{
    // Every typed line is a command ("/set"); none is sent on to the other players.
    ParseUtils::handleChatCommand(text);
}

void VellingroveModule::onPlayerLeft(Player) {}
void VellingroveModule::onNukeDetect(Position) {}
void VellingroveModule::onUnitDiscover(Unit) {}
void VellingroveModule::onUnitEvade(Unit) {}

// Unit events are not gated by the configuration. Each goes through FrameCommander (built on first
// use, and with it CombatCommander), except the created unit, which InformationManager records
// directly. Squads, building tasks and combat re-validate their units every frame instead.

void VellingroveModule::onUnitShow(Unit unit)
{
    FrameCommander::Instance().onUnitShow(unit);
}

void VellingroveModule::onUnitHide(Unit unit)
{
    FrameCommander::Instance().onUnitHide(unit);
}

void VellingroveModule::onUnitCreate(Unit unit)
{
    FrameCommander::Instance();
    InformationManager::Instance().recordUnit(unit);
}

void VellingroveModule::onUnitDestroy(Unit unit)
{
    FrameCommander::Instance().onUnitDestroy(unit);
}

void VellingroveModule::onUnitMorph(Unit unit)
{
    FrameCommander::Instance().onUnitMorph(unit);
}

void VellingroveModule::onUnitRenegade(Unit unit) { onUnitHide(unit); }

void VellingroveModule::onUnitComplete(Unit unit) { onUnitHide(unit); }

void VellingroveModule::drawConfigNotFoundPanel()
{
    const char* bot = Config::BotInfo::BotName.c_str();
    drawPanelTitle("%c%s Config File Not Found");
    Broodwar->drawTextScreen(10, 30, "%c%s will not run without its configuration file", Text::White, bot);
    Broodwar->drawTextScreen(10, 45,
                             "%cCheck that the file below exists. Incomplete paths are relative to Starcraft directory",
                             Text::White);
    Broodwar->drawTextScreen(10, 60, "%cYou can change this file location in Config::ConfigFile::ConfigFileLocation",
                             Text::White);
    Broodwar->drawTextScreen(10, 75, "%cFile Not Found (or is empty): %c %s", Text::White, Text::Green,
                             Config::ConfigFile::ConfigFileLocation.c_str());
}

void VellingroveModule::drawConfigParseErrorPanel()
{
    const char* bot = Config::BotInfo::BotName.c_str();
    drawPanelTitle("%c%s Config File Parse Error");
    Broodwar->drawTextScreen(10, 30, "%c%s will not run without a properly formatted configuration file",
                             Text::White, bot);
    Broodwar->drawTextScreen(10, 45,
                             "%cThe configuration file was found, but could not be parsed. Check that it is valid JSON",
                             Text::White);
    Broodwar->drawTextScreen(10, 60, "%cFile Not Parsed: %c %s", Text::White, Text::Green,
                             Config::ConfigFile::ConfigFileLocation.c_str());
}
}
