/*
 * Computes a polygon's area by the shoelace formula; the absolute value makes the winding
 * irrelevant, and fewer than three corners give 0.
 */
#include <BWTA/Polygon.h>
#include <cmath>

namespace BWTA
{
double Polygon::getArea() const
{
    if (size() < 3) return 0;
    double twice = 0;
    for (std::size_t i = 0; i < size(); ++i)
    {
        const BWAPI::Position& a = (*this)[i];
        const BWAPI::Position& b = (*this)[(i + 1) % size()];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}
}
