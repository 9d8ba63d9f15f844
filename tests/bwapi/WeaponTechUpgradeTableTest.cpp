// The weapon, tech and upgrade tables against the game's figures. The reference rows are transcribed
// here (ranges in tiles as the reference gives them, and in pixels as the game stores them).
#include <BWAPI.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace BWAPI;

namespace
{
namespace U = UnitTypes;
namespace W = WeaponTypes;
namespace T = TechTypes;
namespace Up = UpgradeTypes;

// One layer (ground or air) of a unit's attack. `tiles` is the range in whole tiles; melee and
// contact weapons reach under one tile.
struct Attack
{
    // A default Attack is a full expectation, not a blank: it says that the None weapon has zero
    // damage, cooldown, range and hits. The shared constant for a missing layer is built from
    // these defaults, so changing one changes what is expected of every unit that lacks a ground
    // or air attack.
    WeaponType weapon = W::None;
    int damage = 0;
    int cooldown = 0;
    // Must equal pixels divided by 32 with the remainder dropped. 224 pixels is 7 tiles, while 10,
    // 15 and 25 pixels all give 0.
    int tiles = 0;
    int pixels = 0;
    // Compared with damageFactor and kept apart from damage, which is the amount of a single hit.
    // The Zealot's row has damage 8 and hits 2, not damage 16.
    int hits = 0;   // per attack
};

// Pairs a unit with what it fires at ground and at air. Both layers have to be given in each row:
// a unit with one weapon for both repeats the figures, and a layer it cannot attack is written as
// none. Two tests walk these rows, one for the weapons' figures and one for the links between unit
// and weapon.
struct UnitAttacks
{
    UnitType unit;
    Attack ground;
    Attack air;
};

// Stands for a layer without a weapon. It is compared like any other attack, so the rows that use
// it also check that the None weapon's figures are zero.
constexpr Attack none{};

// Weapons by unit. Where the reference leaves a figure open, the game's figure stands: the Infested
// Terran's blast has cooldown 1, and contact and melee weapons reach 2 to 25 pixels.
const UnitAttacks unitAttacks[] = {
    {U::Terran_SCV, {W::Fusion_Cutter, 5, 15, 0, 10, 1}, none},
    {U::Terran_Marine, {W::Gauss_Rifle, 6, 15, 4, 128, 1}, {W::Gauss_Rifle, 6, 15, 4, 128, 1}},
    {U::Terran_Firebat, {W::Flame_Thrower, 8, 22, 1, 32, 2}, none},
    {U::Terran_Ghost, {W::C_10_Canister_Rifle, 10, 22, 7, 224, 1}, {W::C_10_Canister_Rifle, 10, 22, 7, 224, 1}},
    {U::Terran_Vulture, {W::Fragmentation_Grenade, 20, 30, 5, 160, 1}, none},
    {U::Terran_Siege_Tank_Tank_Mode, {W::Arclite_Cannon, 30, 37, 7, 224, 1}, none},
    {U::Terran_Siege_Tank_Siege_Mode, {W::Arclite_Shock_Cannon, 70, 75, 12, 384, 1}, none},
    {U::Terran_Goliath, {W::Twin_Autocannons, 12, 22, 6, 192, 1}, {W::Hellfire_Missile_Pack, 10, 22, 5, 160, 2}},
    {U::Terran_Wraith, {W::Burst_Lasers, 8, 30, 5, 160, 1}, {W::Gemini_Missiles, 20, 22, 5, 160, 1}},
    {U::Terran_Valkyrie, none, {W::Halo_Rockets, 6, 64, 6, 192, 2}},
    {U::Terran_Battlecruiser, {W::ATS_Laser_Battery, 25, 30, 6, 192, 1}, {W::ATA_Laser_Battery, 25, 30, 6, 192, 1}},
    {U::Terran_Missile_Turret, none, {W::Longbolt_Missile, 20, 15, 7, 224, 1}},
    {U::Terran_Vulture_Spider_Mine, {W::Spider_Mines, 125, 22, 0, 10, 1}, none},
    {U::Terran_Bunker, none, none},
    {U::Zerg_Drone, {W::Spines, 5, 22, 1, 32, 1}, none},
    {U::Zerg_Zergling, {W::Claws, 5, 8, 0, 15, 1}, none},
    {U::Zerg_Hydralisk, {W::Needle_Spines, 10, 15, 4, 128, 1}, {W::Needle_Spines, 10, 15, 4, 128, 1}},
    {U::Zerg_Lurker, {W::Subterranean_Spines, 20, 37, 6, 192, 1}, none},
    {U::Zerg_Ultralisk, {W::Kaiser_Blades, 20, 15, 0, 25, 1}, none},
    {U::Zerg_Mutalisk, {W::Glave_Wurm, 9, 30, 3, 96, 1}, {W::Glave_Wurm, 9, 30, 3, 96, 1}},
    {U::Zerg_Guardian, {W::Acid_Spore, 20, 30, 8, 256, 1}, none},
    {U::Zerg_Devourer, none, {W::Corrosive_Acid, 25, 100, 6, 192, 1}},
    {U::Zerg_Scourge, none, {W::Suicide_Scourge, 110, 1, 0, 3, 1}},
    {U::Zerg_Infested_Terran, {W::Suicide_Infested_Terran, 500, 1, 0, 3, 1}, none},
    {U::Zerg_Broodling, {W::Toxic_Spores, 4, 15, 0, 2, 1}, none},
    {U::Zerg_Sunken_Colony, {W::Subterranean_Tentacle, 40, 32, 7, 224, 1}, none},
    {U::Zerg_Spore_Colony, none, {W::Seeker_Spores, 15, 15, 7, 224, 1}},
    {U::Protoss_Probe, {W::Particle_Beam, 5, 22, 1, 32, 1}, none},
    {U::Protoss_Zealot, {W::Psi_Blades, 8, 22, 0, 15, 2}, none},
    {U::Protoss_Dragoon, {W::Phase_Disruptor, 20, 30, 4, 128, 1}, {W::Phase_Disruptor, 20, 30, 4, 128, 1}},
    {U::Protoss_Dark_Templar, {W::Warp_Blades, 40, 30, 0, 15, 1}, none},
    {U::Protoss_Archon, {W::Psionic_Shockwave, 30, 20, 2, 64, 1}, {W::Psionic_Shockwave, 30, 20, 2, 64, 1}},
    {U::Protoss_Reaver, none, none},
    {U::Protoss_Scarab, {W::Scarab, 100, 1, 4, 128, 1}, none},
    {U::Protoss_Scout, {W::Dual_Photon_Blasters, 8, 30, 4, 128, 1}, {W::Anti_Matter_Missiles, 14, 22, 4, 128, 2}},
    {U::Protoss_Corsair, none, {W::Neutron_Flare, 5, 8, 5, 160, 1}},
    {U::Protoss_Carrier, none, none},
    {U::Protoss_Interceptor, {W::Pulse_Cannon, 6, 1, 4, 128, 1}, {W::Pulse_Cannon, 6, 1, 4, 128, 1}},
    {U::Protoss_Arbiter, {W::Phase_Disruptor_Cannon, 10, 45, 5, 160, 1}, {W::Phase_Disruptor_Cannon, 10, 45, 5, 160, 1}},
    {U::Protoss_Photon_Cannon, {W::STS_Photon_Cannon, 20, 22, 7, 224, 1}, {W::STA_Photon_Cannon, 20, 22, 7, 224, 1}},
};

// Compares one weapon's figures with one row. The weapon is taken from the row and not from the
// unit, so a unit that carries the wrong weapon goes unnoticed here; units_carry_their_weapons
// covers that link. The unit and layer serve the failure text, and the layer also picks the
// targeting check at the end.
void expectAttack(const Attack& a, std::string_view layer, const std::string& unit)
{
    const WeaponType w = a.weapon;
    // The layer is turned into a string first because C++20 has no + for a std::string and a
    // string_view.
    const std::string where = unit + " " + std::string(layer) + " weapon " + w.getName() + ": ";
    EXPECT_EQ(w.damageAmount(), a.damage) << where << "damageAmount";
    EXPECT_EQ(w.damageCooldown(), a.cooldown) << where << "damageCooldown";
    EXPECT_EQ(w.maxRange(), a.pixels) << where << "maxRange";
    // Whole-number division, so a range under 32 pixels counts as 0 tiles: Claws give 15 / 32 = 0
    // and Gauss_Rifle 128 / 32 = 4. As the same range is also compared in pixels, a row whose
    // tiles and pixels disagree fails one of the two checks.
    EXPECT_EQ(w.maxRange() / 32, a.tiles) << where << "maxRange in whole tiles";
    EXPECT_EQ(w.damageFactor(), a.hits) << where << "damageFactor";
    // The None weapon has no layer to target, so the targeting check is left out for it. Its zero
    // figures have already been compared by this point.
    if (w == W::None) return;
    // Any layer text other than exactly "ground" is treated as air, so callers must keep to that
    // spelling.
    EXPECT_TRUE(layer == "ground" ? w.targetsGround() : w.targetsAir()) << where << "does not target its layer";
}
}

// Checks the figures of both layers for each row. The expectations do not stop the test on a
// mismatch, so one run reports all the wrong figures, each with its unit, layer and weapon.
TEST(WeaponTable, weapons_have_the_games_damage_cooldown_and_range)
{
    for (const UnitAttacks& u : unitAttacks)
    {
        expectAttack(u.ground, "ground", u.unit.getName());
        expectAttack(u.air, "air", u.unit.getName());
    }
}

// Checks the link in both directions: the unit must name the row's weapons, and each real weapon
// must name the unit back through whatUses.
TEST(WeaponTable, units_carry_their_weapons)
{
    for (const UnitAttacks& u : unitAttacks)
    {
        // An empty layer is checked too: Terran_Valkyrie, which attacks only air, must give the
        // None weapon for ground.
        EXPECT_EQ(u.unit.groundWeapon(), u.ground.weapon) << u.unit.getName() << ": groundWeapon is " << u.unit.groundWeapon().getName();
        EXPECT_EQ(u.unit.airWeapon(), u.air.weapon) << u.unit.getName() << ": airWeapon is " << u.unit.airWeapon().getName();
        // A unit with the same weapon in both layers, such as Terran_Marine, has it checked twice,
        // which does no harm.
        for (WeaponType w : {u.ground.weapon, u.air.weapon})
        {
            // Many rows share the None weapon, so it has no single unit to name back. A later test
            // expects its whatUses to be None.
            if (w == W::None) continue;
            // whatUses gives a single unit, so a weapon may stand in the rows of one unit only.
            // That is why the Scarab and Pulse_Cannon weapons are listed under Protoss_Scarab and
            // Protoss_Interceptor, while Protoss_Reaver and Protoss_Carrier have none in both
            // layers. Adding a second unit with an already listed weapon would fail here.
            EXPECT_EQ(w.whatUses(), u.unit) << w.getName() << ": whatUses is " << w.whatUses().getName();
        }
    }
}

// Covers the properties that belong to a weapon whatever its layer, so its rows are keyed by
// weapon and not by unit. It checks a selection of weapons; one without a row here is not
// compared.
TEST(WeaponTable, weapons_have_the_games_damage_types_upgrades_and_splash)
{
    struct Case
    {
        WeaponType weapon;
        DamageType damageType;
        ExplosionType explosion;
        UpgradeType upgrade;
        // The bonus is the damage added per level of the upgrade, and is 0 in the rows whose
        // upgrade is None. minRange and the three splash radii are in pixels. The radii never
        // shrink from inner to outer, and may be equal, as the 20, 20, 20 of Subterranean_Spines
        // shows.
        int bonus, minRange, inner, median, outer;
    };
    namespace D = DamageTypes;
    namespace E = ExplosionTypes;
    // The values are positional, and the last five are plain ints, so two swapped numbers still
    // compile. Arclite_Shock_Cannon reads as bonus 5 per level, minimum range 64 pixels (2 tiles),
    // then radii 10, 25 and 40. It is the only row with a minimum range. Corrosive_Acid has its
    // own explosion type but zero radii, so a special explosion does not imply a splash radius.
    const Case cases[] = {
        {W::Gauss_Rifle, D::Normal, E::Normal, Up::Terran_Infantry_Weapons, 1, 0, 0, 0, 0},
        {W::Flame_Thrower, D::Concussive, E::Enemy_Splash, Up::Terran_Infantry_Weapons, 1, 0, 15, 20, 25},
        {W::C_10_Canister_Rifle, D::Concussive, E::Normal, Up::Terran_Infantry_Weapons, 1, 0, 0, 0, 0},
        {W::Fusion_Cutter, D::Normal, E::Normal, Up::Terran_Infantry_Weapons, 1, 0, 0, 0, 0},
        {W::Fragmentation_Grenade, D::Concussive, E::Normal, Up::Terran_Vehicle_Weapons, 2, 0, 0, 0, 0},
        {W::Arclite_Cannon, D::Explosive, E::Normal, Up::Terran_Vehicle_Weapons, 3, 0, 0, 0, 0},
        {W::Arclite_Shock_Cannon, D::Explosive, E::Radial_Splash, Up::Terran_Vehicle_Weapons, 5, 64, 10, 25, 40},
        {W::Twin_Autocannons, D::Normal, E::Normal, Up::Terran_Vehicle_Weapons, 1, 0, 0, 0, 0},
        {W::Hellfire_Missile_Pack, D::Explosive, E::Normal, Up::Terran_Vehicle_Weapons, 2, 0, 0, 0, 0},
        {W::Spider_Mines, D::Explosive, E::Radial_Splash, Up::None, 0, 0, 50, 75, 100},
        {W::Gemini_Missiles, D::Explosive, E::Normal, Up::Terran_Ship_Weapons, 2, 0, 0, 0, 0},
        {W::Halo_Rockets, D::Explosive, E::Air_Splash, Up::Terran_Ship_Weapons, 1, 0, 5, 50, 100},
        {W::ATS_Laser_Battery, D::Normal, E::Normal, Up::Terran_Ship_Weapons, 3, 0, 0, 0, 0},
        {W::Longbolt_Missile, D::Explosive, E::Normal, Up::None, 0, 0, 0, 0, 0},
        {W::Claws, D::Normal, E::Normal, Up::Zerg_Melee_Attacks, 1, 0, 0, 0, 0},
        {W::Kaiser_Blades, D::Normal, E::Normal, Up::Zerg_Melee_Attacks, 3, 0, 0, 0, 0},
        {W::Needle_Spines, D::Explosive, E::Normal, Up::Zerg_Missile_Attacks, 1, 0, 0, 0, 0},
        {W::Subterranean_Spines, D::Normal, E::Enemy_Splash, Up::Zerg_Missile_Attacks, 2, 0, 20, 20, 20},
        {W::Glave_Wurm, D::Normal, E::Normal, Up::Zerg_Flyer_Attacks, 1, 0, 0, 0, 0},
        {W::Corrosive_Acid, D::Explosive, E::Corrosive_Acid, Up::Zerg_Flyer_Attacks, 2, 0, 0, 0, 0},
        {W::Suicide_Infested_Terran, D::Explosive, E::Radial_Splash, Up::None, 0, 0, 20, 40, 60},
        {W::Subterranean_Tentacle, D::Explosive, E::Normal, Up::None, 0, 0, 0, 0, 0},
        {W::Psi_Blades, D::Normal, E::Normal, Up::Protoss_Ground_Weapons, 1, 0, 0, 0, 0},
        {W::Phase_Disruptor, D::Explosive, E::Normal, Up::Protoss_Ground_Weapons, 2, 0, 0, 0, 0},
        {W::Warp_Blades, D::Normal, E::Normal, Up::Protoss_Ground_Weapons, 3, 0, 0, 0, 0},
        {W::Psionic_Shockwave, D::Normal, E::Enemy_Splash, Up::Protoss_Ground_Weapons, 3, 0, 3, 15, 30},
        {W::Scarab, D::Normal, E::Enemy_Splash, Up::Scarab_Damage, 25, 0, 20, 40, 60},
        {W::Anti_Matter_Missiles, D::Explosive, E::Normal, Up::Protoss_Air_Weapons, 1, 0, 0, 0, 0},
        {W::Neutron_Flare, D::Explosive, E::Air_Splash, Up::Protoss_Air_Weapons, 1, 0, 5, 50, 100},
        {W::STS_Photon_Cannon, D::Normal, E::Normal, Up::None, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const std::string w = c.weapon.getName() + ": ";
        EXPECT_EQ(c.weapon.damageType(), c.damageType) << w << "damageType is " << c.weapon.damageType().getName();
        EXPECT_EQ(c.weapon.explosionType(), c.explosion) << w << "explosionType is " << c.weapon.explosionType().getName();
        EXPECT_EQ(c.weapon.upgradeType(), c.upgrade) << w << "upgradeType is " << c.weapon.upgradeType().getName();
        EXPECT_EQ(c.weapon.damageBonus(), c.bonus) << w << "damageBonus";
        EXPECT_EQ(c.weapon.minRange(), c.minRange) << w << "minRange";
        EXPECT_EQ(c.weapon.innerSplashRadius(), c.inner) << w << "innerSplashRadius";
        EXPECT_EQ(c.weapon.medianSplashRadius(), c.median) << w << "medianSplashRadius";
        EXPECT_EQ(c.weapon.outerSplashRadius(), c.outer) << w << "outerSplashRadius";
    }
}

// Spells are weapons that name their tech and back; the tech names the weapon it fires.
TEST(WeaponTable, spell_weapons_and_their_techs_name_each_other)
{
    // Goes from weapon to tech and back. This loop alone is not enough: a tech could name a weapon
    // whose own tech is None, and that weapon would be skipped here. The second loop starts from
    // the techs and catches that case.
    for (WeaponType w : W::allWeaponTypes())
    {
        if (w.getTech() == T::None) continue;
        EXPECT_EQ(w.getTech().getWeapon(), w) << w.getName() << ": its tech " << w.getTech().getName() << " fires another weapon";
        // Agrees with the Spider_Mines row in the test above, where the upgrade is None and the
        // bonus 0.
        EXPECT_EQ(w.upgradeType(), Up::None) << w.getName() << ": a spell has no weapon upgrade";
    }
    for (TechType t : T::allTechTypes())
    {
        // Techs that fire nothing, such as Stim_Packs, have no weapon to lead back from.
        if (t.getWeapon() == W::None) continue;
        EXPECT_EQ(t.getWeapon().getTech(), t) << t.getName() << ": getWeapon " << t.getWeapon().getName();
    }
    // The two loops skip whatever has no link, so they would also pass on tables with no links at
    // all. These three lines pin down two links that must exist and one that must not.
    EXPECT_EQ(T::Psionic_Storm.getWeapon(), W::Psionic_Storm);
    EXPECT_EQ(T::Spider_Mines.getWeapon(), W::Spider_Mines);
    EXPECT_EQ(T::Stim_Packs.getWeapon(), W::None);
}

// Walks the whole set of weapons, not a list of rows, so it reaches ids that no table here
// mentions.
TEST(WeaponTable, every_weapon_names_valid_types_and_the_unused_ids_stay_empty)
{
    for (WeaponType w : W::allWeaponTypes())
    {
        // These three checks come before the filter below, so they hold for every weapon in the
        // set, including None, Unknown and the Unused_ ids.
        EXPECT_TRUE(w.upgradeType().isValid()) << w.getName() << ": upgradeType";
        EXPECT_TRUE(w.whatUses().isValid()) << w.getName() << ": whatUses";
        EXPECT_TRUE(w.getTech().isValid()) << w.getName() << ": getTech";
        // Lets only the Unused_ names, None and Unknown go on to the checks for emptiness. A real
        // weapon such as Gauss_Rifle meets all three conditions and is skipped.
        if (!w.getName().starts_with("Unused_") && w != W::None && w != W::Unknown) continue;
        EXPECT_EQ(w.maxRange(), 0) << w.getName();
        EXPECT_EQ(w.damageAmount(), 0) << w.getName();
        EXPECT_EQ(w.whatUses(), U::None) << w.getName();
    }
}

// Compares each listed tech with its row. The researcher is a single building; a further building
// that a tech may need is a separate property, checked for Lurker_Aspect in the next test.
TEST(TechTable, techs_have_the_games_prices_times_researchers_and_energy)
{
    // frames is the research time in game frames. A tech that needs no research has None as its
    // building, and then minerals, gas and frames are all 0, while its energy may still be above
    // 0: Scanner_Sweep costs 50 energy but nothing to research.
    struct Case { TechType tech; Race race; int minerals, gas, frames; UnitType researchedAt; int energy; };
    const Race t = Races::Terran, z = Races::Zerg, p = Races::Protoss;
    const Case cases[] = {
        {T::Stim_Packs, t, 100, 100, 1200, U::Terran_Academy, 0},
        {T::Lockdown, t, 200, 200, 1500, U::Terran_Covert_Ops, 100},
        {T::EMP_Shockwave, t, 200, 200, 1800, U::Terran_Science_Facility, 100},
        {T::Spider_Mines, t, 100, 100, 1200, U::Terran_Machine_Shop, 0},
        {T::Scanner_Sweep, t, 0, 0, 0, U::None, 50},
        {T::Tank_Siege_Mode, t, 150, 150, 1200, U::Terran_Machine_Shop, 0},
        {T::Defensive_Matrix, t, 0, 0, 0, U::None, 100},
        {T::Irradiate, t, 200, 200, 1200, U::Terran_Science_Facility, 75},
        {T::Yamato_Gun, t, 100, 100, 1800, U::Terran_Physics_Lab, 150},
        {T::Cloaking_Field, t, 150, 150, 1500, U::Terran_Control_Tower, 25},
        {T::Personnel_Cloaking, t, 100, 100, 1200, U::Terran_Covert_Ops, 25},
        {T::Restoration, t, 100, 100, 1200, U::Terran_Academy, 50},
        {T::Optical_Flare, t, 100, 100, 1800, U::Terran_Academy, 75},
        {T::Healing, t, 0, 0, 0, U::None, 1},
        {T::Nuclear_Strike, t, 0, 0, 0, U::None, 0},
        {T::Burrowing, z, 100, 100, 1200, U::Zerg_Hatchery, 0},
        {T::Infestation, z, 0, 0, 0, U::None, 0},
        {T::Spawn_Broodlings, z, 100, 100, 1200, U::Zerg_Queens_Nest, 150},
        {T::Dark_Swarm, z, 0, 0, 0, U::None, 100},
        {T::Plague, z, 200, 200, 1500, U::Zerg_Defiler_Mound, 150},
        {T::Consume, z, 100, 100, 1500, U::Zerg_Defiler_Mound, 0},
        {T::Ensnare, z, 100, 100, 1200, U::Zerg_Queens_Nest, 75},
        {T::Parasite, z, 0, 0, 0, U::None, 75},
        {T::Lurker_Aspect, z, 200, 200, 1800, U::Zerg_Hydralisk_Den, 0},
        {T::Psionic_Storm, p, 200, 200, 1800, U::Protoss_Templar_Archives, 75},
        {T::Hallucination, p, 150, 150, 1200, U::Protoss_Templar_Archives, 100},
        {T::Archon_Warp, p, 0, 0, 0, U::None, 0},
        {T::Recall, p, 150, 150, 1800, U::Protoss_Arbiter_Tribunal, 150},
        {T::Stasis_Field, p, 150, 150, 1500, U::Protoss_Arbiter_Tribunal, 100},
        {T::Disruption_Web, p, 200, 200, 1200, U::Protoss_Fleet_Beacon, 125},
        {T::Mind_Control, p, 200, 200, 1800, U::Protoss_Templar_Archives, 150},
        {T::Maelstrom, p, 100, 100, 1500, U::Protoss_Templar_Archives, 100},
        {T::Feedback, p, 0, 0, 0, U::None, 50},
        {T::Dark_Archon_Meld, p, 0, 0, 0, U::None, 0},
    };
    for (const Case& c : cases)
    {
        const std::string n = c.tech.getName() + ": ";
        EXPECT_EQ(c.tech.getRace(), c.race) << n << "race is " << c.tech.getRace().getName();
        EXPECT_EQ(c.tech.mineralPrice(), c.minerals) << n << "mineralPrice";
        EXPECT_EQ(c.tech.gasPrice(), c.gas) << n << "gasPrice";
        EXPECT_EQ(c.tech.researchTime(), c.frames) << n << "researchTime";
        EXPECT_EQ(c.tech.whatResearches(), c.researchedAt) << n << "whatResearches is " << c.tech.whatResearches().getName();
        EXPECT_EQ(c.tech.energyCost(), c.energy) << n << "energyCost";
    }
}

// Checks which order a tech gives and what it may be aimed at, for a selection of techs that
// covers all four combinations of the two target flags.
TEST(TechTable, techs_show_the_games_orders_and_targets)
{
    // The flags are independent. Both false means the tech takes no target, as with
    // Tank_Siege_Mode, which still has an order. Both true means that either a unit or a position
    // will do, as with Psionic_Storm. Spider_Mines takes only a position and Lockdown only a unit.
    struct Case { TechType tech; Order order; bool targetsUnit, targetsPosition; };
    const Case cases[] = {
        {T::Stim_Packs, Orders::None, false, false},
        {T::Tank_Siege_Mode, Orders::Sieging, false, false},
        {T::Burrowing, Orders::Burrowing, false, false},
        {T::Scanner_Sweep, Orders::CastScannerSweep, false, true},
        {T::Spider_Mines, Orders::PlaceMine, false, true},
        {T::Healing, Orders::MedicHeal, true, true},
        {T::Archon_Warp, Orders::ArchonWarp, true, false},
        {T::Dark_Archon_Meld, Orders::DarkArchonMeld, true, false},
        {T::Psionic_Storm, Orders::CastPsionicStorm, true, true},
        {T::Lockdown, Orders::CastLockdown, true, false},
        {T::Yamato_Gun, Orders::FireYamatoGun, true, false},
        {T::Cloaking_Field, Orders::Cloak, false, false},
        {T::Nuclear_Strike, Orders::NukePaint, true, true},
        {T::None, Orders::None, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.tech.getOrder(), c.order) << c.tech.getName() << ": getOrder is " << c.tech.getOrder().getName();
        EXPECT_EQ(c.tech.targetsUnit(), c.targetsUnit) << c.tech.getName() << ": targetsUnit";
        EXPECT_EQ(c.tech.targetsPosition(), c.targetsPosition) << c.tech.getName() << ": targetsPosition";
    }
    // The Lair is needed on top of the researching building, which the price table gives as
    // Zerg_Hydralisk_Den. Stim_Packs shows the usual answer when nothing more is needed.
    EXPECT_EQ(T::Lurker_Aspect.requiredUnit(), U::Zerg_Lair);
    EXPECT_EQ(T::Stim_Packs.requiredUnit(), U::None);
}

TEST(TechTable, nothing_to_research_at_the_unused_ids)
{
    for (TechType t : T::allTechTypes())
    {
        // The filter goes by name and value, not by a range of ids, because None is not at the end
        // of the real techs: its id is 44, and Nuclear_Strike follows at 45.
        if (!t.getName().starts_with("Unused_") && t != T::None && t != T::Unknown) continue;
        EXPECT_EQ(t.whatResearches(), U::None) << t.getName();
        EXPECT_EQ(t.mineralPrice(), 0) << t.getName();
        EXPECT_EQ(t.getRace(), Races::None) << t.getName();
    }
}

// Holds the level 1 figures together with the step per level. The prices and the time read without
// a level are the base values, and the next test checks how base and step combine.
TEST(UpgradeTable, upgrades_have_the_games_prices_times_buildings_and_levels)
{
    // Per-level factors of 0 and a time factor of 0 stand for the reference's "–".
    struct Case
    {
        UpgradeType upgrade;
        Race race;
        // The order is both prices, both price steps, then time, time step and number of levels.
        // Terran_Infantry_Armor reads 100/100, plus 75/75 per further level, 4000 frames plus 480,
        // 3 levels.
        int minerals, gas, mineralFactor, gasFactor, time, timeFactor, maxLevel;
        UnitType upgradedAt;
        // Index 0 belongs to level 1. {no, sf, sf} means that level 1 needs nothing more and
        // levels 2 and 3 need a Science Facility.
        UnitType required[3];   // levels 1, 2, 3
    };
    const Race t = Races::Terran, z = Races::Zerg, p = Races::Protoss;
    const UnitType sf = U::Terran_Science_Facility, lair = U::Zerg_Lair, hive = U::Zerg_Hive,
                   archives = U::Protoss_Templar_Archives, beacon = U::Protoss_Fleet_Beacon, no = U::None;
    // The rows come in two kinds: those with 3 levels have 4000 frames and a time step of 480, and
    // those with 1 level have every step at 0. Even a one-level row must spell out all three
    // required units. A short list would still compile, with the rest default-constructed rather
    // than set to None on purpose.
    const Case cases[] = {
        {Up::Terran_Infantry_Armor, t, 100, 100, 75, 75, 4000, 480, 3, U::Terran_Engineering_Bay, {no, sf, sf}},
        {Up::Terran_Infantry_Weapons, t, 100, 100, 75, 75, 4000, 480, 3, U::Terran_Engineering_Bay, {no, sf, sf}},
        {Up::Terran_Vehicle_Plating, t, 100, 100, 75, 75, 4000, 480, 3, U::Terran_Armory, {no, sf, sf}},
        {Up::Terran_Vehicle_Weapons, t, 100, 100, 75, 75, 4000, 480, 3, U::Terran_Armory, {no, sf, sf}},
        {Up::Terran_Ship_Plating, t, 150, 150, 75, 75, 4000, 480, 3, U::Terran_Armory, {no, sf, sf}},
        {Up::Terran_Ship_Weapons, t, 100, 100, 50, 50, 4000, 480, 3, U::Terran_Armory, {no, sf, sf}},
        {Up::Zerg_Carapace, z, 150, 150, 75, 75, 4000, 480, 3, U::Zerg_Evolution_Chamber, {no, lair, hive}},
        {Up::Zerg_Melee_Attacks, z, 100, 100, 50, 50, 4000, 480, 3, U::Zerg_Evolution_Chamber, {no, lair, hive}},
        {Up::Zerg_Missile_Attacks, z, 100, 100, 50, 50, 4000, 480, 3, U::Zerg_Evolution_Chamber, {no, lair, hive}},
        {Up::Zerg_Flyer_Carapace, z, 150, 150, 75, 75, 4000, 480, 3, U::Zerg_Spire, {no, lair, hive}},
        {Up::Zerg_Flyer_Attacks, z, 100, 100, 75, 75, 4000, 480, 3, U::Zerg_Spire, {no, lair, hive}},
        {Up::Protoss_Ground_Armor, p, 100, 100, 75, 75, 4000, 480, 3, U::Protoss_Forge, {no, archives, archives}},
        {Up::Protoss_Ground_Weapons, p, 100, 100, 50, 50, 4000, 480, 3, U::Protoss_Forge, {no, archives, archives}},
        {Up::Protoss_Air_Armor, p, 150, 150, 75, 75, 4000, 480, 3, U::Protoss_Cybernetics_Core, {no, beacon, beacon}},
        {Up::Protoss_Air_Weapons, p, 100, 100, 75, 75, 4000, 480, 3, U::Protoss_Cybernetics_Core, {no, beacon, beacon}},
        {Up::Protoss_Plasma_Shields, p, 200, 200, 100, 100, 4000, 480, 3, U::Protoss_Forge,
         {no, U::Protoss_Cybernetics_Core, U::Protoss_Cybernetics_Core}},
        {Up::U_238_Shells, t, 150, 150, 0, 0, 1500, 0, 1, U::Terran_Academy, {no, no, no}},
        {Up::Ion_Thrusters, t, 100, 100, 0, 0, 1500, 0, 1, U::Terran_Machine_Shop, {no, no, no}},
        {Up::Charon_Boosters, t, 100, 100, 0, 0, 2000, 0, 1, U::Terran_Machine_Shop, {U::Terran_Armory, no, no}},
        {Up::Titan_Reactor, t, 150, 150, 0, 0, 2500, 0, 1, U::Terran_Science_Facility, {no, no, no}},
        {Up::Ocular_Implants, t, 100, 100, 0, 0, 2500, 0, 1, U::Terran_Covert_Ops, {no, no, no}},
        {Up::Moebius_Reactor, t, 150, 150, 0, 0, 2500, 0, 1, U::Terran_Covert_Ops, {no, no, no}},
        {Up::Apollo_Reactor, t, 200, 200, 0, 0, 2500, 0, 1, U::Terran_Control_Tower, {no, no, no}},
        {Up::Colossus_Reactor, t, 150, 150, 0, 0, 2500, 0, 1, U::Terran_Physics_Lab, {no, no, no}},
        {Up::Caduceus_Reactor, t, 150, 150, 0, 0, 2500, 0, 1, U::Terran_Academy, {no, no, no}},
        {Up::Ventral_Sacs, z, 200, 200, 0, 0, 2400, 0, 1, U::Zerg_Lair, {no, no, no}},
        {Up::Antennae, z, 150, 150, 0, 0, 2000, 0, 1, U::Zerg_Lair, {no, no, no}},
        {Up::Pneumatized_Carapace, z, 150, 150, 0, 0, 2000, 0, 1, U::Zerg_Lair, {no, no, no}},
        {Up::Metabolic_Boost, z, 100, 100, 0, 0, 1500, 0, 1, U::Zerg_Spawning_Pool, {no, no, no}},
        {Up::Adrenal_Glands, z, 200, 200, 0, 0, 1500, 0, 1, U::Zerg_Spawning_Pool, {hive, no, no}},
        {Up::Muscular_Augments, z, 150, 150, 0, 0, 1500, 0, 1, U::Zerg_Hydralisk_Den, {lair, no, no}},
        {Up::Grooved_Spines, z, 150, 150, 0, 0, 1500, 0, 1, U::Zerg_Hydralisk_Den, {lair, no, no}},
        {Up::Gamete_Meiosis, z, 150, 150, 0, 0, 2500, 0, 1, U::Zerg_Queens_Nest, {no, no, no}},
        {Up::Metasynaptic_Node, z, 150, 150, 0, 0, 2500, 0, 1, U::Zerg_Defiler_Mound, {no, no, no}},
        {Up::Chitinous_Plating, z, 150, 150, 0, 0, 2000, 0, 1, U::Zerg_Ultralisk_Cavern, {no, no, no}},
        {Up::Anabolic_Synthesis, z, 200, 200, 0, 0, 2000, 0, 1, U::Zerg_Ultralisk_Cavern, {no, no, no}},
        {Up::Singularity_Charge, p, 150, 150, 0, 0, 2500, 0, 1, U::Protoss_Cybernetics_Core, {no, no, no}},
        {Up::Leg_Enhancements, p, 150, 150, 0, 0, 2000, 0, 1, U::Protoss_Citadel_of_Adun, {no, no, no}},
        {Up::Scarab_Damage, p, 200, 200, 0, 0, 2500, 0, 1, U::Protoss_Robotics_Support_Bay, {no, no, no}},
        {Up::Reaver_Capacity, p, 200, 200, 0, 0, 2500, 0, 1, U::Protoss_Robotics_Support_Bay, {no, no, no}},
        {Up::Gravitic_Drive, p, 200, 200, 0, 0, 2500, 0, 1, U::Protoss_Robotics_Support_Bay, {no, no, no}},
        {Up::Sensor_Array, p, 150, 150, 0, 0, 2000, 0, 1, U::Protoss_Observatory, {no, no, no}},
        {Up::Gravitic_Boosters, p, 150, 150, 0, 0, 2000, 0, 1, U::Protoss_Observatory, {no, no, no}},
        {Up::Khaydarin_Amulet, p, 150, 150, 0, 0, 2500, 0, 1, U::Protoss_Templar_Archives, {no, no, no}},
        {Up::Argus_Talisman, p, 150, 150, 0, 0, 2500, 0, 1, U::Protoss_Templar_Archives, {no, no, no}},
        {Up::Apial_Sensors, p, 100, 100, 0, 0, 2500, 0, 1, U::Protoss_Fleet_Beacon, {no, no, no}},
        {Up::Gravitic_Thrusters, p, 200, 200, 0, 0, 2500, 0, 1, U::Protoss_Fleet_Beacon, {no, no, no}},
        {Up::Carrier_Capacity, p, 100, 100, 0, 0, 1500, 0, 1, U::Protoss_Fleet_Beacon, {no, no, no}},
        {Up::Argus_Jewel, p, 100, 100, 0, 0, 2500, 0, 1, U::Protoss_Fleet_Beacon, {no, no, no}},
        {Up::Khaydarin_Core, p, 150, 150, 0, 0, 2500, 0, 1, U::Protoss_Arbiter_Tribunal, {no, no, no}},
    };
    for (const Case& c : cases)
    {
        const UpgradeType u = c.upgrade;
        const std::string n = u.getName() + ": ";
        EXPECT_EQ(u.getRace(), c.race) << n << "race is " << u.getRace().getName();
        EXPECT_EQ(u.mineralPrice(), c.minerals) << n << "mineralPrice";
        EXPECT_EQ(u.gasPrice(), c.gas) << n << "gasPrice";
        EXPECT_EQ(u.mineralPriceFactor(), c.mineralFactor) << n << "mineralPriceFactor";
        EXPECT_EQ(u.gasPriceFactor(), c.gasFactor) << n << "gasPriceFactor";
        EXPECT_EQ(u.upgradeTime(), c.time) << n << "upgradeTime";
        EXPECT_EQ(u.upgradeTimeFactor(), c.timeFactor) << n << "upgradeTimeFactor";
        EXPECT_EQ(u.maxRepeats(), c.maxLevel) << n << "maxRepeats";
        EXPECT_EQ(u.whatUpgrades(), c.upgradedAt) << n << "whatUpgrades is " << u.whatUpgrades().getName();
        // Asks for all three levels even when the upgrade has only one, so a level that does not
        // exist must answer None and not repeat level 1. Charon_Boosters must give Terran_Armory,
        // None, None.
        for (int level = 1; level <= 3; ++level)
            EXPECT_EQ(u.whatsRequired(level), c.required[level - 1])
                << n << "whatsRequired(" << level << ") is " << u.whatsRequired(level).getName();
    }
}

// A level's price or time is the base plus the factor times (level - 1), so level 1 is the base
// alone. The bases and factors are those of the rows in the test above.
TEST(UpgradeTable, later_levels_add_the_factors)
{
    // The reference's example: level 3 of infantry armour costs 250/250 and takes 4960 frames.
    EXPECT_EQ(Up::Terran_Infantry_Armor.mineralPrice(3), 250);
    // 100 + 2 * 75 = 250.
    EXPECT_EQ(Up::Terran_Infantry_Armor.gasPrice(3), 250);
    // 4000 + 2 * 480 = 4960.
    EXPECT_EQ(Up::Terran_Infantry_Armor.upgradeTime(3), 4960);
    // Level 2 adds the factor once: 200 + 1 * 100 = 300.
    EXPECT_EQ(Up::Protoss_Plasma_Shields.mineralPrice(2), 300);
    // A different factor from the armour's, so a fixed step of 75 would fail: 100 + 2 * 50 = 200.
    EXPECT_EQ(Up::Zerg_Melee_Attacks.gasPrice(3), 200);
}

// The search library takes a tech's or an upgrade's gas price to be its mineral price, which is
// only right while the two are equal at level 1.
TEST(UpgradeTable, techs_and_upgrades_cost_as_much_gas_as_minerals)
{
    // Runs over the whole set, so a tech without a row in the price table is held to the same
    // rule.
    for (TechType t : T::allTechTypes())
        EXPECT_EQ(t.gasPrice(), t.mineralPrice()) << t.getName();
    // Only level 1 is compared. For the later levels, equality rests on the two price factors
    // being the same, as they are in each row of the upgrade table.
    for (UpgradeType u : Up::allUpgradeTypes())
        EXPECT_EQ(u.gasPrice(1), u.mineralPrice(1)) << u.getName();
}

// The counterpart of the tech test for unused ids: such an upgrade must have no building, no
// levels and no price.
TEST(UpgradeTable, nothing_to_upgrade_at_the_unused_ids)
{
    for (UpgradeType u : Up::allUpgradeTypes())
    {
        if (!u.getName().starts_with("Unused_") && u != Up::None && u != Up::Unknown) continue;
        EXPECT_EQ(u.whatUpgrades(), U::None) << u.getName();
        EXPECT_EQ(u.maxRepeats(), 0) << u.getName();
        EXPECT_EQ(u.mineralPrice(), 0) << u.getName();
    }
    // Burst_Lasers has a proper name, so the filter in the loop skips it. It needs its own check
    // that no building offers it.
    EXPECT_EQ(Up::Burst_Lasers.whatUpgrades(), U::None) << "the game offers Burst_Lasers nowhere";
}

namespace
{
// The expected pairing of a raw id with its exact name. Raw numbers are used so that a shifted id
// shows up, which comparing the named constants with each other would not reveal.
struct NamedId { int id; const char* name; };

// Each id has the name, the name finds the id, and a name that is not exact finds Unknown.
template <class Type>
void expectNames(std::initializer_list<NamedId> cases, Type (*fromName)(std::string_view), const char* notAName)
{
    // Type(c.id) builds the type from the number, and fromName goes the other way, so each row
    // tests both directions on its own. The comparison with c.name is by content, since getName
    // gives a string.
    for (const NamedId& c : cases)
    {
        EXPECT_EQ(Type(c.id).getName(), c.name) << "id " << c.id << ": getName";
        EXPECT_EQ(fromName(c.name).getID(), c.id) << c.name << ": fromName";
    }
    // An unmatched name must give the type's own Unknown id, which differs per type: 131 for
    // weapons, 46 for techs, 62 for upgrades and 190 for orders.
    EXPECT_EQ(fromName(notAName).getID(), Type::UnknownValue) << notAName << ": fromName";
}
}

// Each list takes the first id, None, Unknown and some ids between, so a gap or shift in the
// numbering is likely to hit one of them. The last argument is a near miss of a name in the same
// list: a space for the underscore, lower case, or an added underscore in Archon_Warp. Lookup must
// therefore be exact, with no trimming or case folding.
TEST(TypeNames, weapons_techs_upgrades_and_orders_look_up_both_ways)
{
    expectNames<WeaponType>({{0, "Gauss_Rifle"}, {27, "Arclite_Shock_Cannon"}, {116, "Subterranean_Spines"},
                             {118, "Warp_Blades"}, {130, "None"}, {131, "Unknown"}},
                            W::fromName, "Gauss Rifle");
    expectNames<TechType>({{0, "Stim_Packs"}, {32, "Lurker_Aspect"}, {34, "Healing"}, {44, "None"},
                           {45, "Nuclear_Strike"}, {46, "Unknown"}},
                          T::fromName, "stim_packs");
    expectNames<UpgradeType>({{0, "Terran_Infantry_Armor"}, {16, "U_238_Shells"}, {54, "Charon_Boosters"},
                              {61, "None"}, {62, "Unknown"}},
                             Up::fromName, "Charon Boosters");
    expectNames<Order>({{0, "Die"}, {98, "Sieging"}, {105, "ArchonWarp"}, {176, "MedicHeal"}, {189, "None"},
                        {190, "Unknown"}},
                       Orders::fromName, "Archon_Warp");
    // The lists above compare ids. These lines tie the names to the constants that the other tests
    // use.
    EXPECT_EQ(W::fromName("Gauss_Rifle"), W::Gauss_Rifle);
    EXPECT_EQ(T::fromName("Nuclear_Strike"), T::Nuclear_Strike);
    EXPECT_EQ(Up::fromName("U_238_Shells"), Up::U_238_Shells);
    EXPECT_EQ(Orders::fromName("CastScannerSweep"), Orders::CastScannerSweep);
}

// Checks that each set is complete and ordered. The tests that loop over whole sets rely on this:
// an id missing from a set would be passed over without a failure.
TEST(TypeIds, weapon_tech_and_upgrade_sets_hold_every_id_in_order)
{
    // count includes None and Unknown. Ids start at 0 and Unknown is the highest, so count is its
    // id plus one: 131 + 1 = 132 weapons and 46 + 1 = 47 techs.
    struct Case { std::string kind; std::vector<int> ids; int count; };
    // Generic because the four sets have different types. It keeps the order in which the set is
    // walked, which is what the test goes on to check.
    auto idsOf = [](const auto& set) {
        std::vector<int> ids;
        for (auto type : set) ids.push_back(type.getID());
        return ids;
    };
    for (const Case& c : {Case{"weapons", idsOf(W::allWeaponTypes()), 132}, Case{"techs", idsOf(T::allTechTypes()), 47},
                          Case{"upgrades", idsOf(Up::allUpgradeTypes()), 63}, Case{"orders", idsOf(Orders::allOrders()), 191}})
    {
        // An ASSERT and not an EXPECT, because the loop below indexes up to count and would read
        // past the end of a shorter vector. A wrong size ends the whole test, so the kinds after
        // it are not checked in that run.
        ASSERT_EQ(int(c.ids.size()), c.count) << c.kind;
        // With the size already right, having id i at position i rules out gaps, duplicates and
        // wrong order at once.
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(c.ids[std::size_t(i)], i) << c.kind;
    }
    // None is a regular member of the set, which is why the loops over whole sets have to filter
    // it out themselves.
    EXPECT_TRUE(W::allWeaponTypes().contains(W::None));
    EXPECT_EQ(W::None.maxRange(), 0);
}
