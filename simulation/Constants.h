#pragma once
// Fixed capacities of the combat simulator. Every container of a fight is sized by these at
// construction, so a running simulation allocates nothing.

namespace Clashmere::Constants
{
inline constexpr int Max_Units = 100;        // units per side
inline constexpr int Num_Directions = 4;     // the unit steps a MOVE can take
}
