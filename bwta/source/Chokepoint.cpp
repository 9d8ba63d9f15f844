/*
 * Measures a chokepoint's width as the distance between its two sides.
 */
#include <BWTA/Chokepoint.h>

namespace BWTA
{
double Chokepoint::getWidth() const { return sides.first.getDistance(sides.second); }
}
