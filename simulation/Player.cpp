/*
 * Turns a side and a model number into a newly allocated player, handed out as a shared pointer to
 * the common Player type. One switch picks the class, so a new model needs its own case here.
 */
#include "Player.h"

#include "Enumerations.h"
#include "Player_AttackClosest.h"
#include "Player_AttackDPS.h"
#include "Player_AttackWeakest.h"
#include "Player_Cluster.h"
#include "Player_Kiter.h"
#include "Player_KiterDPS.h"
#include "Player_Kiter_NOKDPS.h"
#include "Player_NOKDPS.h"
#include "Player_Random.h"

namespace Clashmere
{
std::shared_ptr<Player> makePlayer(int side, int model, std::uint32_t seed)
{
    const auto id = std::uint8_t(side);
    switch (model)
    {
    case PlayerModels::AttackClosest: return std::make_shared<Player_AttackClosest>(id);
    case PlayerModels::Kiter: return std::make_shared<Player_Kiter>(id);
    // Only this player receives the seed; with another model its value changes nothing.
    case PlayerModels::Random: return std::make_shared<Player_Random>(id, seed);
    case PlayerModels::AttackWeakest: return std::make_shared<Player_AttackWeakest>(id);
    case PlayerModels::AttackDPS: return std::make_shared<Player_AttackDPS>(id);
    case PlayerModels::KiterDPS: return std::make_shared<Player_KiterDPS>(id);
    case PlayerModels::Kiter_NOKDPS: return std::make_shared<Player_Kiter_NOKDPS>(id);
    case PlayerModels::Cluster: return std::make_shared<Player_Cluster>(id);
    // A model without a case above, even an unknown number, ends up here, so callers get a player
    // and not null.
    default: return std::make_shared<Player_NOKDPS>(id);
    }
}
}
