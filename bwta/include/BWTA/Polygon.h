#pragma once
// A polygon: the outline of a region as a closed ring of pixel positions, clockwise on the screen
// (y grows downward), the last point joined back to the first. Points lie on walk-tile corners.
#include <BWAPI/Position.h>
#include <vector>

namespace BWTA
{
class Polygon : public std::vector<BWAPI::Position>
{
public:
    // The enclosed area in square pixels (shoelace formula); 0 for fewer than three points.
    double getArea() const;
};
}
