/*
 * Builds the explosion type from a single list, expanded into enumerators before the class and
 * into constants after it.
 */
#pragma once
#include <BWAPI/Type.h>

namespace BWAPI
{
/* Removing None or Unknown breaks the class below, which passes both to its base. */
#define BWAPI_EXPLOSION_TYPE_LIST(X)                                                                \
    X(None) X(Normal) X(Radial_Splash) X(Enemy_Splash) X(Lockdown) X(Nuclear_Missile) X(Parasite)   \
    X(Broodlings) X(EMP_Shockwave) X(Irradiate) X(Ensnare) X(Plague) X(Stasis_Field) X(Dark_Swarm)  \
    X(Consume) X(Yamato_Gun) X(Restoration) X(Disruption_Web) X(Corrosive_Acid) X(Mind_Control)     \
    X(Feedback) X(Optical_Flare) X(Maelstrom) X(Unused) X(Air_Splash) X(Unknown)

namespace ExplosionTypes
{
BWAPI_DECLARE_TYPE_LIST(BWAPI_EXPLOSION_TYPE_LIST)
}

class ExplosionType : public Type<ExplosionType, ExplosionTypes::Enum::None, ExplosionTypes::Enum::Unknown>
{
public:
    using Type::Type;
    const std::string& getName() const;
    const std::string& toString() const { return getName(); }
};

namespace ExplosionTypes
{
using TypeClass = ExplosionType;
/* This expansion has to follow the class and the TypeClass alias, which ties this namespace to
   ExplosionType. */
BWAPI_DECLARE_TYPE_CONSTANTS(BWAPI_EXPLOSION_TYPE_LIST)
const std::set<ExplosionType>& allExplosionTypes();
ExplosionType fromName(std::string_view name);
}
}
