// Squads and the squad collection on an open arena grid: squads kept by name with their orders and
// priorities, the membership rule, the sorting of members into the micro managers, carried units,
// loading, stimming, and the squad table drawing.
#include "Config.h"
#include "SquadArena.h"
#include "SquadData.h"
#include "WorkerManager.h"

#include <gtest/gtest.h>

using namespace BWAPI;

namespace
{
// The defaults serve the tests in which only the type of the order matters; the status text is the
// same for every order made here.
SquadDirective order(SquadDirectiveType type, Position p = {1000, 1000}, int radius = 800)
{
    return SquadDirective(type, p, radius, "status");
}

// Finds the first text drawn on the screen at exactly this point, or null. Map texts are passed
// over, since their coordinates count from another origin. The pointer leads into the driver's
// record and not to a copy, so use it before more is drawn or a frame is stepped.
const Arena::Drawing* textAt(SquadArena& arena, int x, int y)
{
    for (const Arena::Drawing& d : arena.driver.record().drawings)
        if (d.shape == Arena::Drawing::Shape::Text && d.coordinates == CoordinateType::Screen && d.x1 == x && d.y1 == y)
            return &d;
    return nullptr;
}
}

TEST(SquadData, keeps_squads_by_name_with_their_orders_and_priorities_and_updates_them_in_name_order)
{
    SquadArena arena;
    SquadData data;
    // The squads go in neither by name nor by priority, so the sorted list of names at the end can
    // only come from the collection itself.
    data.addSquad(Squad("MainAttack", order(SquadDirectiveType::Attack, {900, 700}, 800), 2));
    data.addSquad(Squad("Idle", order(SquadDirectiveType::Idle, {100, 100}, 100), 0));
    data.addSquad(Squad("Flying", order(SquadDirectiveType::Attack, {900, 700}, 800), 2));
    data.addSquad(Squad("Base Defense 400 500", order(SquadDirectiveType::Defend, {400, 500}, 800), 3));

    // This has to hold before going on: getSquad makes a squad for a name it lacks, and the letter
    // check below would then read that new squad.
    ASSERT_TRUE(data.squadExists("Idle"));
    // Asking must not create: a squad made by this question would show up in the list of names
    // below.
    EXPECT_FALSE(data.squadExists("Drop"));
    const Squad& defense = data.getSquad("Base Defense 400 500");
    EXPECT_EQ(defense.getPriority(), 3u);
    EXPECT_EQ(defense.getSquadOrder().getType(), SquadDirectiveType::Defend);
    EXPECT_EQ(defense.getSquadOrder().getPosition(), Position(400, 500));
    EXPECT_EQ(defense.getSquadOrder().getRadius(), 800);
    EXPECT_EQ(data.getSquad("Idle").getSquadOrder().getLetter(), 'I');

    std::vector<std::string> names;
    for (const auto& [name, squad] : data.getSquads()) names.push_back(squad.getName());
    // The order is that of the strings and not of the priorities: here the squad of priority 3
    // comes first because B sorts before F, and Idle with priority 0 still comes before MainAttack
    // with 2.
    EXPECT_EQ(names, (std::vector<std::string>{"Base Defense 400 500", "Flying", "Idle", "MainAttack"}));
    // A lookup of an unknown name files a report, so a count of zero also shows that the lookups
    // above found the squads that were added.
    EXPECT_EQ(arena.reportCount(), 0);
}

TEST(SquadData, a_unit_moves_only_to_a_squad_of_strictly_higher_priority)
{
    SquadArena arena;
    SquadData data;
    data.addSquad(Squad("Idle", order(SquadDirectiveType::Idle), 0));
    data.addSquad(Squad("MainAttack", order(SquadDirectiveType::Attack), 2));
    data.addSquad(Squad("Flying", order(SquadDirectiveType::Attack), 2));
    data.addSquad(Squad("Defense", order(SquadDirectiveType::Defend), 3));
    data.addSquad(Squad("ScoutDefense", order(SquadDirectiveType::Defend), 4));
    const Unit zealot = &arena.ours(UnitTypes::Protoss_Zealot, {500, 500});
    arena.refresh();

    struct Case { const char* from; const char* to; bool allowed; };
    // A unit without a squad may go anywhere, even to priority 0. Otherwise the target must be
    // strictly higher: 0 to 2 and 3 to 4 pass, 2 to 2 and 3 to 3 fail although nothing is lowered,
    // and 4 to 3 fails.
    const Case cases[] = {
        {nullptr, "Idle", true},        {nullptr, "Defense", true},     {"Idle", "MainAttack", true},
        {"MainAttack", "Flying", false}, {"MainAttack", "Idle", false}, {"Defense", "Defense", false},
        {"Defense", "ScoutDefense", true}, {"ScoutDefense", "Defense", false},
    };
    for (const Case& c : cases)
    {
        // Each case starts with the zealot in no squad. Most of these calls meet a squad that does
        // not hold it, so removing a non-member has to be harmless.
        for (auto& [name, squad] : data.getSquads()) squad.removeUnit(zealot);
        // Adding straight to the squad goes round the rule under test, so the starting squad can
        // be any of them.
        if (c.from) data.getSquad(c.from).addUnit(zealot);
        EXPECT_EQ(data.canAssignUnitToSquad(zealot, data.getSquad(c.to)), c.allowed) << (c.from ? c.from : "none") << " -> " << c.to;
    }

    // Assigning takes the unit out of its old squad; breaking the rule is reported but done.
    for (auto& [name, squad] : data.getSquads()) squad.removeUnit(zealot);
    data.getSquad("Idle").addUnit(zealot);
    // From priority 0 to 3 is a rise, so nothing may be reported here. That has to be checked
    // before the next assignment, which does file the report.
    data.assignUnitToSquad(zealot, data.getSquad("Defense"));
    EXPECT_FALSE(arena.reported("We shouldn't be re-assigning this unit!"));
    // From priority 3 down to 2 breaks the rule. The unit must still end up in the new squad and
    // only there, or it would be left in none or in two.
    data.assignUnitToSquad(zealot, data.getSquad("MainAttack"));
    EXPECT_TRUE(arena.reported("We shouldn't be re-assigning this unit!"));
    // The addresses are compared, so the answer has to be the squad stored in the collection and
    // not an equal copy of it.
    EXPECT_EQ(data.getUnitSquad(zealot), &data.getSquad("MainAttack"));
    EXPECT_FALSE(data.getSquad("Idle").containsUnit(zealot));
    EXPECT_FALSE(data.getSquad("Defense").containsUnit(zealot));
}

TEST(SquadData, every_unit_is_in_one_squad_and_a_unit_in_two_is_named)
{
    SquadArena arena;
    SquadData data;
    data.addSquad(Squad("Idle", order(SquadDirectiveType::Idle), 0));
    data.addSquad(Squad("MainAttack", order(SquadDirectiveType::Attack), 2));
    const Unit zealot = &arena.ours(UnitTypes::Protoss_Zealot, {500, 500});
    const Unit dragoon = &arena.ours(UnitTypes::Protoss_Dragoon, {540, 500});
    arena.refresh();

    data.assignUnitToSquad(zealot, data.getSquad("Idle"));
    data.assignUnitToSquad(dragoon, data.getSquad("Idle"));
    data.assignUnitToSquad(zealot, data.getSquad("MainAttack"));
    data.verifySquadUniqueMembership();
    EXPECT_FALSE(arena.said("Unit is in at least two squads: Protoss_Zealot"));
    // Only the dragoon is left: moving the zealot to MainAttack also took it out of Idle, which is
    // what keeps the membership single.
    EXPECT_EQ(data.getSquad("Idle").getUnits(), Unitset{dragoon});

    // Only assignUnitToSquad removes the unit from its former squad; adding directly leaves the
    // zealot in MainAttack as well as in Idle.
    data.getSquad("Idle").addUnit(zealot);   // past the rules
    data.verifySquadUniqueMembership();
    EXPECT_TRUE(arena.said("Unit is in at least two squads: Protoss_Zealot"));
    EXPECT_FALSE(arena.said("Unit is in at least two squads: Protoss_Dragoon"));
}

TEST(SquadData, a_missing_squad_is_reported_and_stored_under_the_name_asked_for)
{
    SquadArena arena;
    SquadData data;
    // The reference is kept over the lookups that follow, so the last check can tell whether a
    // second request finds the stored squad or makes another one.
    Squad& made = data.getSquad("Drop");
    EXPECT_TRUE(arena.reported("Trying to access squad that doesn't exist: Drop"));
    EXPECT_EQ(made.getName(), "Drop");   // not "Default": the key and the name agree
    // With priority 0 the made-up squad ranks lowest, so under the membership rule a squad of any
    // higher priority can take units from it.
    EXPECT_EQ(made.getPriority(), 0u);
    EXPECT_EQ(made.getSquadOrder().getType(), SquadDirectiveType::None);
    ASSERT_TRUE(data.squadExists("Drop"));
    EXPECT_EQ(&data.getSquad("Drop"), &made);
}

TEST(SquadData, draws_the_squad_table_and_each_order_on_the_map)
{
    Config::Debug::DrawSquadInfo = true;
    SquadArena arena;
    SquadData data;
    data.addSquad(Squad("MainAttack", order(SquadDirectiveType::Attack, {900, 700}, 800), 2));
    data.addSquad(Squad("Idle", order(SquadDirectiveType::Idle, {100, 100}, 100), 0));
    const Unit zealot = &arena.ours(UnitTypes::Protoss_Zealot, {500, 500});
    arena.refresh();
    data.getSquad("Idle").addUnit(zealot);
    data.drawSquads();

    // A missing text would give a null pointer, which the next line reads through, so the test has
    // to stop here in that case.
    ASSERT_NE(textAt(arena, 200, 30), nullptr);
    EXPECT_EQ(textAt(arena, 200, 30)->text, "\x04Squads");
    // Rows are ten pixels apart in name order, Idle at 70 and MainAttack at 80. The columns are
    // letter and name at 200, number of members at 350 and order position at 380.
    ASSERT_NE(textAt(arena, 200, 70), nullptr);
    EXPECT_EQ(textAt(arena, 200, 70)->text, "\x03 I Idle");
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the 1 would become part of the colour code instead of the text.
    EXPECT_EQ(textAt(arena, 350, 70)->text, "\x03" "1");
    EXPECT_EQ(textAt(arena, 380, 70)->text, "\x03(100,100)");
    EXPECT_EQ(textAt(arena, 200, 80)->text, "\x03 a MainAttack");
    EXPECT_EQ(textAt(arena, 380, 80)->text, "\x03(900,700)");

    // Both drawings are looked for in one pass over the record, so the test does not depend on the
    // order in which they were made.
    bool radius = false, nameUnderMember = false;
    for (const Arena::Drawing& d : arena.driver.record().drawings)
    {
        // For a circle, x2 holds the radius: 800 is the radius of the MainAttack order, drawn
        // around its position.
        radius = radius || (d.shape == Arena::Drawing::Shape::Circle && d.x1 == 900 && d.y1 == 700 && d.x2 == 800 && !d.solid);
        // The squad's name is written ten pixels below each member, in map terms; the text alone
        // would not do, as the position ties it to the zealot.
        nameUnderMember = nameUnderMember || (d.shape == Arena::Drawing::Shape::Text && d.text == "Idle" &&
                                              d.x1 == zealot->getPosition().x && d.y1 == zealot->getPosition().y + 10);
    }
    EXPECT_TRUE(radius);
    EXPECT_TRUE(nameUnderMember);
}

TEST(Squad, sorts_its_members_into_the_micro_managers_by_kind)
{
    // Units of all three races are placed for the one side, so that a single squad can hold every
    // kind.
    SquadArena arena(Races::Protoss);
    Squad squad("MainAttack", order(SquadDirectiveType::Idle), 2);
    struct Case { UnitType type; const char* manager; bool completed = true; };
    // The last two rows have to stay last and in this order: the closing checks find the worker
    // and the unfinished unit by their place at the end of the list.
    const Case cases[] = {
        {UnitTypes::Protoss_High_Templar, "templar"}, {UnitTypes::Terran_Medic, "medics"},
        {UnitTypes::Zerg_Lurker, "lurkers"},         {UnitTypes::Terran_Siege_Tank_Tank_Mode, "tanks"},
        {UnitTypes::Terran_Siege_Tank_Siege_Mode, "tanks"}, {UnitTypes::Protoss_Observer, "detectors"},
        {UnitTypes::Zerg_Overlord, "detectors"},     {UnitTypes::Protoss_Shuttle, "transports"},
        {UnitTypes::Terran_Dropship, "transports"},  {UnitTypes::Protoss_Dragoon, "ranged"},
        {UnitTypes::Protoss_Reaver, "ranged"},       {UnitTypes::Protoss_Carrier, "ranged"},
        {UnitTypes::Zerg_Scourge, "ranged"},         {UnitTypes::Zerg_Mutalisk, "ranged"},
        // The fighters whose only weapon hits air are ranged, not melee.
        {UnitTypes::Terran_Valkyrie, "ranged"},      {UnitTypes::Protoss_Corsair, "ranged"},
        {UnitTypes::Zerg_Devourer, "ranged"},
        {UnitTypes::Protoss_Zealot, "melee"},        {UnitTypes::Zerg_Zergling, "melee"},
        {UnitTypes::Protoss_Dark_Templar, "melee"},  {UnitTypes::Terran_Firebat, "melee"},
        {UnitTypes::Protoss_Probe, "none"},          {UnitTypes::Protoss_Zealot, "none", false},
    };
    // Keeps each unit beside its row. The pointers lead into the table above, which outlives this
    // list.
    std::vector<std::pair<Unit, const Case*>> placed;
    int x = 200;
    for (const Case& c : cases)
    {
        Arena::ArenaUnit& u = arena.ours(c.type, {x, 600}, c.completed);
        squad.addUnit(&u);
        placed.push_back({&u, &c});
        x += 60;
    }
    arena.refresh();
    // The sorting happens in the update, not when a unit is added, so the managers can be looked
    // at only after it.
    squad.update();

    // The keys must be spelled as in the table, since the names are what gets compared.
    const std::map<std::string, const MicroManager*> managers = {
        {"melee", &squad.meleeManager()},         {"ranged", &squad.rangedManager()},
        {"detectors", &squad.detectorManager()}, {"templar", &squad.highTemplarManager()},
        {"lurkers", &squad.lurkerManager()},     {"medics", &squad.medicManager()},
        {"tanks", &squad.tankManager()},         {"transports", &squad.transportManager()},
    };
    for (const auto& [unit, c] : placed)
    {
        // Stays as it is when no manager holds the unit, which is the expected answer for the
        // probe and the unfinished zealot.
        std::string found = "none";
        for (const auto& [name, manager] : managers)
            if (manager->getUnits().contains(unit)) found = name;
        EXPECT_EQ(found, c->manager) << c->type.getName() << (c->completed ? "" : " (unfinished)");
    }
    // A worker stays a member that no manager takes; an unfinished unit is no member.
    EXPECT_TRUE(squad.containsUnit(placed[placed.size() - 2].first));
    // The unit was added like the others, so it is the update that drops members that are not
    // completed.
    EXPECT_FALSE(squad.containsUnit(placed.back().first));
}

TEST(Squad, keeps_its_carried_members_and_gives_them_to_no_manager)
{
    SquadArena arena(Races::Protoss);
    Squad squad("Drop", order(SquadDirectiveType::Hold, {500, 500}), 5);
    // The shuttle stands exactly on the order's position, which makes it the expected closest unit
    // at the end.
    Arena::ArenaUnit& shuttle = arena.ours(UnitTypes::Protoss_Shuttle, {500, 500});
    Arena::ArenaUnit& zealot = arena.ours(UnitTypes::Protoss_Zealot, {530, 500});
    squad.addUnit(&shuttle);
    squad.addUnit(&zealot);
    arena.refresh();
    ASSERT_TRUE(shuttle.load(&zealot));
    // Loading takes the zealot some frames of walking, so frames are stepped until it is aboard.
    // The limit of 60 keeps a failed pickup from looping forever; the check after the loop then
    // ends the test.
    for (int i = 0; i < 60 && !zealot.isLoaded(); ++i) arena.next();
    ASSERT_TRUE(zealot.isLoaded());

    squad.update();
    EXPECT_TRUE(squad.containsUnit(&zealot));
    EXPECT_TRUE(squad.containsUnit(&shuttle));
    EXPECT_FALSE(squad.meleeManager().getUnits().contains(&zealot));
    // The whole set is compared, so the transports hold the shuttle and have not been given its
    // passenger.
    EXPECT_EQ(squad.transportManager().getUnits(), Unitset{&shuttle});
    EXPECT_EQ(squad.unitClosestToOrder(), &shuttle);
}

TEST(Squad, an_order_position_off_the_map_is_reported_and_gives_no_closest_unit)
{
    SquadArena arena(Races::Protoss);
    // The map is 96 tiles of 32 pixels, that is 3072 a side, and BWAPI's invalid position lies far
    // beyond it. Only the position is bad; type and radius are as usual.
    Squad squad("MainAttack", order(SquadDirectiveType::Idle, Positions::Invalid), 2);
    const Unit zealot = &arena.ours(UnitTypes::Protoss_Zealot, {500, 500});
    squad.addUnit(zealot);
    arena.refresh();
    EXPECT_EQ(squad.unitClosestToOrder(), nullptr);
    EXPECT_TRUE(arena.reported("bad order position"));

    // The same squad with the same member answers as soon as its order lies on the map, so the
    // null above came from the position alone.
    squad.setSquadOrder(order(SquadDirectiveType::Idle, {900, 500}));
    EXPECT_EQ(squad.unitClosestToOrder(), zealot);
}

TEST(Squad, clearing_hands_workers_back_and_destroying_a_squad_leaves_their_jobs_alone)
{
    SquadArena arena(Races::Protoss);
    const Unit probe = &arena.ours(UnitTypes::Protoss_Probe, {500, 500});
    arena.refresh();
    WorkerRoster& roster = WorkerManager::Instance().roster();
    roster.enrolWorker(probe);
    // A job other than Idle is needed at the start, or the two outcomes, job kept and worker
    // handed back, would look the same.
    roster.assignJob(probe, WorkerRoster::Job::Combat);
    {
        // The inner block ends the squad's life at its closing brace while the probe is still a
        // member, with no call to clear.
        Squad gone("ScoutDefense", order(SquadDirectiveType::Defend), 4);
        gone.addUnit(probe);
    }
    // Squads are handed around as values, as in addSquad(Squad(...)), so temporary ones are
    // destroyed in passing. A destructor that gave workers back would change jobs at such moments.
    EXPECT_TRUE(roster.hasJob(probe, WorkerRoster::Job::Combat));

    Squad squad("ScoutDefense", order(SquadDirectiveType::Defend), 4);
    squad.addUnit(probe);
    // Clearing is the deliberate release: it empties the squad and also sets the worker's job back
    // to Idle in the roster.
    squad.clear();
    EXPECT_TRUE(squad.isEmpty());
    EXPECT_TRUE(roster.hasJob(probe, WorkerRoster::Job::Idle));
}

TEST(Squad, a_transport_is_told_to_load_a_member_once_and_not_again_while_it_picks_it_up)
{
    SquadArena arena(Races::Protoss);
    Arena::ArenaUnit& shuttle = arena.ours(UnitTypes::Protoss_Shuttle, {400, 400});
    // The passengers stand 800 pixels from the shuttle, so the pickup lasts many frames and gives
    // a repeated command plenty of chances to show.
    Arena::ArenaUnit& zealot = arena.ours(UnitTypes::Protoss_Zealot, {1200, 400});
    Arena::ArenaUnit& dragoon = arena.ours(UnitTypes::Protoss_Dragoon, {1200, 460});
    Squad squad("Drop", order(SquadDirectiveType::Load, {400, 400}), 5);
    squad.addUnit(&shuttle);
    squad.addUnit(&zealot);
    squad.addUnit(&dragoon);
    arena.refresh();

    int loads = 0;
    int frames = 0;
    // Stops once both are aboard, or after 400 frames so that a pickup that never ends fails the
    // checks below.
    for (; frames < 400 && !(zealot.isLoaded() && dragoon.isLoaded()); ++frames)
    {
        squad.update();
        // Counted between the update and the step, because the record is read for the commands of
        // the current frame.
        loads += arena.commands(&shuttle, UnitCommandTypes::Load);
        arena.next();
    }
    EXPECT_TRUE(zealot.isLoaded());
    EXPECT_TRUE(dragoon.isLoaded());
    // One command for each passenger. A squad that gave the command anew in every update would
    // count far more than two.
    EXPECT_EQ(loads, 2) << "over " << frames << " frames";
}

TEST(Squad, stims_marines_near_an_enemy_only_when_sent_to_fight)
{
    struct Case { SquadDirectiveType type; bool stimmed; };
    const Case cases[] = {
        {SquadDirectiveType::Attack, true}, {SquadDirectiveType::Defend, true}, {SquadDirectiveType::Hold, true},
        {SquadDirectiveType::Idle, false},  {SquadDirectiveType::None, false},
    };
    SquadArena arena(Races::Terran, Races::Zerg);
    // Without the research the host would not accept the stim from any marine, and the rows that
    // expect one would fail.
    arena.driver.scenario.setResearched(0, TechTypes::Stim_Packs);
    std::vector<std::pair<Unit, Squad>> squads;
    for (const Case& c : cases)
    {
        // Each case far from the others.
        const Position at(500, 300 + 550 * int(squads.size()));
        const Unit marine = &arena.ours(UnitTypes::Terran_Marine, at);
        // The zergling is 100 pixels away, inside the order's radius of 300. The groups are 550
        // pixels apart, from y = 300 to y = 2500, so no marine has a neighbour's enemy within that
        // radius.
        arena.theirs(UnitTypes::Zerg_Zergling, at + Position(100, 0));
        squads.push_back({marine, Squad("Some", order(c.type, at, 300), 1)});
        squads.back().second.addUnit(marine);
    }
    arena.refresh();
    // An attack command may come first and take the frame; the stim follows on the next one.
    std::vector<int> stims(squads.size(), 0);
    for (int frame = 0; frame < 3; ++frame)
    {
        // All squads are updated before the frame is stepped, so the five cases run through the
        // same three frames.
        for (std::size_t i = 0; i < squads.size(); ++i)
        {
            squads[i].second.update();
            stims[i] += arena.commands(squads[i].first, UnitCommandTypes::Use_Tech);
        }
        arena.next();
    }
    // Exactly one is expected over the three frames, so a marine that is already stimmed must not
    // be stimmed again. Squads and rows share their index.
    for (std::size_t i = 0; i < squads.size(); ++i)
        EXPECT_EQ(stims[i], cases[i].stimmed ? 1 : 0) << int(cases[i].type);
}

TEST(Squad, with_no_enemy_near_melee_units_walk_and_ranged_units_attack_move_to_the_order_until_close)
{
    SquadArena arena(Races::Protoss);
    const Position target(1500, 1500);
    struct Case { UnitType type; Position at; UnitCommandType command; };
    // The near units both stand 80 pixels from the target, inside the limits of 96 and 100. The
    // far ones are 900 and about 906 pixels away. None means that no command at all is expected.
    const Case cases[] = {
        {UnitTypes::Protoss_Zealot, {600, 1500}, UnitCommandTypes::Move},
        {UnitTypes::Protoss_Zealot, {1500, 1420}, UnitCommandTypes::None},   // within 96
        {UnitTypes::Protoss_Dragoon, {600, 1600}, UnitCommandTypes::Attack_Move},
        {UnitTypes::Protoss_Dragoon, {1420, 1500}, UnitCommandTypes::None},  // within 100
    };
    Squad squad("Base Defense 1500 1500", order(SquadDirectiveType::Defend, target, 800), 3);
    std::vector<Unit> units;
    for (const Case& c : cases)
    {
        units.push_back(&arena.ours(c.type, c.at));
        // All four share one squad and one order, so the differences in their commands come from
        // kind and distance alone.
        squad.addUnit(units.back());
    }
    arena.refresh();
    squad.update();
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        const UnitCommandType expected = cases[i].command;
        if (expected == UnitCommandTypes::None)
            EXPECT_FALSE(arena.anyCommand(units[i])) << units[i]->getType().getName() << " at " << i;
        else
            EXPECT_EQ(arena.commands(units[i], expected), 1) << units[i]->getType().getName() << " at " << i;
    }
}

TEST(Squad, air_only_fighters_leave_ground_enemies_alone_and_fight_flyers)
{
    SquadArena arena(Races::Protoss, Races::Zerg);
    const Unit corsair = &arena.ours(UnitTypes::Protoss_Corsair, {600, 600});
    const Unit valkyrie = &arena.ours(UnitTypes::Terran_Valkyrie, {640, 600});
    arena.theirs(UnitTypes::Zerg_Zergling, {700, 600});
    arena.theirs(UnitTypes::Zerg_Hydralisk, {700, 650});
    // The radius covers both ground enemies, which stand within about 112 pixels of the fighters,
    // so being too far away cannot be why they are spared.
    Squad squad("Flying", order(SquadDirectiveType::Attack, {620, 600}, 800), 2);
    squad.addUnit(corsair);
    squad.addUnit(valkyrie);
    arena.refresh();
    squad.update();
    // Only attacks on a unit are counted; a move or another command towards the order would be
    // allowed.
    EXPECT_EQ(arena.commands(corsair, UnitCommandTypes::Attack_Unit), 0);
    EXPECT_EQ(arena.commands(valkyrie, UnitCommandTypes::Attack_Unit), 0);

    const Unit overlord = &arena.theirs(UnitTypes::Zerg_Overlord, {700, 560});
    // The step brings the overlord's events and an up-to-date map grid, and starts a new frame in
    // which the fighters can take a command again.
    arena.next();
    squad.update();
    // The first accepted command of the frame decides, so the fighter has to go for the flyer at
    // once, although two ground enemies stand as near.
    EXPECT_EQ(arena.commandTarget(corsair), overlord);
    EXPECT_EQ(arena.commandTarget(valkyrie), overlord);
}

TEST(Squad, a_squad_of_workers_commands_none_of_them)
{
    SquadArena arena(Races::Protoss, Races::Zerg);
    const Unit probe = &arena.ours(UnitTypes::Protoss_Probe, {600, 600});
    arena.theirs(UnitTypes::Zerg_Zergling, {650, 600});
    // The order lies about 849 pixels away and an enemy stands 50 pixels from the probe, so there
    // would be reason both to walk and to fight; the worker still gets no command.
    Squad squad("Idle", order(SquadDirectiveType::Defend, {1200, 1200}, 800), 0);
    squad.addUnit(probe);
    arena.refresh();
    squad.update();
    EXPECT_TRUE(squad.containsUnit(probe));
    EXPECT_FALSE(arena.anyCommand(probe));
}

TEST(Squad, a_survey_squad_sends_its_first_member_only_before_frame_24)
{
    SquadArena arena(Races::Zerg, Races::Protoss);
    const Unit first = &arena.ours(UnitTypes::Zerg_Overlord, {600, 600});
    const Unit second = &arena.ours(UnitTypes::Zerg_Overlord, {640, 600});
    Squad squad("Survey", order(SquadDirectiveType::Survey, {2000, 2000}, 100), 10);
    squad.addUnit(first);
    squad.addUnit(second);
    arena.refresh();
    squad.update();
    // Both overlords are alike and almost equally far from the order; what sets this one apart is
    // that it was added first.
    EXPECT_EQ(arena.commands(first, UnitCommandTypes::Move), 1);
    EXPECT_FALSE(arena.anyCommand(second));

    // Puts the overlord back where it began, so that it is as far from the order's position as in
    // the first update.
    arena.driver.scenario.teleport(*static_cast<Arena::ArenaUnit*>(first), {600, 600});
    // With the frame already passed at the start, 24 more bring the game beyond the limit.
    arena.next(24);
    squad.update();
    EXPECT_FALSE(arena.anyCommand(first));
    EXPECT_FALSE(arena.anyCommand(second));
}

TEST(Squad, medic_energy_lets_the_first_marines_stim_from_31_hit_points_then_40_are_needed)
{
    SquadArena arena(Races::Terran, Races::Zerg);
    arena.driver.scenario.setResearched(0, TechTypes::Stim_Packs);
    // The small radius matters: the overlord placed below is 130 pixels from (600, 600), well
    // outside 50. Hold is an order type under which marines do stim.
    Squad squad("MainAttack", order(SquadDirectiveType::Hold, {600, 600}, 50), 2);
    Arena::ArenaUnit& medic = arena.ours(UnitTypes::Terran_Medic, {560, 560});
    medic.state().energy = 12;
    squad.addUnit(&medic);
    // Five marines with 35 hit points: energy 12, 7 and 2 stim the first three, then -3 stops it.
    std::vector<Unit> marines;
    for (int i = 0; i < 5; ++i)
    {
        Arena::ArenaUnit& marine = arena.ours(UnitTypes::Terran_Marine, {600 + 20 * i, 600});
        // 35 lies between the two limits, enough while medic energy is left and too little without
        // it, so the energy alone decides for each marine.
        marine.state().hitPoints = 35;
        marines.push_back(&marine);
        squad.addUnit(&marine);
    }
    // The enemy stands out of the order's radius, so that the stim is not taken by an attack.
    arena.theirs(UnitTypes::Zerg_Overlord, {650, 720});
    arena.refresh();
    // A single update, so the energy is counted down from marine to marine within it, in steps of
    // 5.
    squad.update();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(arena.commands(marines[std::size_t(i)], UnitCommandTypes::Use_Tech), i < 3 ? 1 : 0) << "marine " << i;
}

TEST(Squad, knows_whether_it_has_air_and_ground_members_and_what_they_can_hit)
{
    SquadArena arena(Races::Protoss);
    struct Case { std::vector<UnitType> members; bool air, ground, hitsAir, hitsGround; };
    // In BWAPI's unit data the Reaver, the Carrier and the Bunker have no weapon of their own, so
    // looking at weapons alone would get them wrong. In the mixed squad one member is enough for
    // each answer: the Shuttle gives air, the Zealot gives ground and hits ground.
    const Case cases[] = {
        {{UnitTypes::Protoss_Zealot}, false, true, false, true},
        {{UnitTypes::Protoss_Reaver}, false, true, false, true},
        {{UnitTypes::Protoss_Corsair}, true, false, true, false},
        {{UnitTypes::Protoss_Carrier}, true, false, true, true},
        {{UnitTypes::Terran_Bunker}, false, true, true, true},
        {{UnitTypes::Protoss_Shuttle, UnitTypes::Protoss_Zealot}, true, true, false, true},
        {{UnitTypes::Zerg_Overlord}, true, false, false, false},
        {{UnitTypes::Terran_Goliath}, false, true, true, true},
    };
    int x = 200;
    for (const Case& c : cases)
    {
        // A new squad for each row: the units of earlier rows stay on the map but are no members,
        // so they cannot colour the answers.
        Squad squad("Some", order(SquadDirectiveType::Idle), 1);
        for (UnitType type : c.members)
        {
            squad.addUnit(&arena.ours(type, {x, 800}));
            x += 120;
        }
        arena.refresh();
        squad.update();
        const std::string what = c.members.front().getName() + (c.members.size() > 1 ? " and more" : "");
        EXPECT_EQ(squad.hasAir(), c.air) << what;
        EXPECT_EQ(squad.hasGround(), c.ground) << what;
        EXPECT_EQ(squad.canAttackAir(), c.hitsAir) << what;
        EXPECT_EQ(squad.canAttackGround(), c.hitsGround) << what;
    }
}
