/*
 * Walks the boundary of one labelled area corner by corner, notes the corners where the heading
 * changes, then thins that ring and scales it from walk tiles to pixels, 8 to a tile. traceOutline
 * does the walk and closes the ring; simplify marks the corners to keep by splitting the chain at
 * its farthest corner, with distanceToSegment as its measure.
 */
#include "Outline.h"
#include <algorithm>
#include <cmath>

namespace BWTA::detail
{
namespace
{
using Corner = BWAPI::Point<1>;

double distanceToSegment(Corner p, Corner a, Corner b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // The closed ring starts and ends at the same corner, so the first call of simplify measures
    // against a segment of length 0, which would divide by zero below.
    if (len2 == 0) return p.getDistance(a);
    // The clamp keeps the nearest point between a and b; without it the distance would be to the
    // endless line.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Douglas-Peucker on the open chain ring[from..to], keeping the ends.
void simplify(const std::vector<Corner>& ring, std::size_t from, std::size_t to, std::vector<bool>& keep)
{
    double worst = 0;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i)
    {
        const double d = distanceToSegment(ring[i], ring[from], ring[to]);
        if (d > worst) { worst = d; at = i; }
    }
    // Past this test `at` lies strictly between the two ends, so both halves are shorter and the
    // recursion ends.
    if (worst <= 1.0) return;
    keep[at] = true;
    simplify(ring, from, at, keep);
    simplify(ring, at, to, keep);
}
}

Polygon traceOutline(const std::vector<int>& labels, int width, int height, int label, int firstCell)
{
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && labels[std::size_t(y) * width + x] == label;
    };
    // Headings east, south, west, north (y grows downward); the area stays on the right.
    const int stepX[4] = {1, 0, -1, 0}, stepY[4] = {0, 1, 0, -1};
    // The cells ahead-right and ahead-left of a corner, per heading, as offsets from the corner.
    const int rightX[4] = {0, -1, -1, 0}, rightY[4] = {0, 0, -1, -1};
    const int leftX[4] = {0, 0, -1, -1}, leftY[4] = {-1, 0, 0, -1};

    // No tile of the area comes before the first cell in row order, so that cell's top left corner
    // lies on the outer edge and the walk can set out east along its top.
    const Corner start{firstCell % width, firstCell / width};
    std::vector<Corner> ring{start};
    Corner c = start;
    int heading = 0;
    do
    {
        c = {c.x + stepX[heading], c.y + stepY[heading]};
        int next = heading;
        // The right turn is tested first, so tiles that touch only at a corner are not joined. For
        // a single cell at (0, 0) the walk turns right at (1, 0), (1, 1) and (0, 1) and is back at
        // (0, 0) heading east, which ends the loop.
        if (!inside(c.x + rightX[heading], c.y + rightY[heading]))
            next = (heading + 1) % 4;
        else if (inside(c.x + leftX[heading], c.y + leftY[heading]))
            next = (heading + 3) % 4;
        if (next != heading && !(c == start)) ring.push_back(c);
        heading = next;
    } while (!(c == start && heading == 0));

    // One flag more than the corners found so far, for the start corner that is appended again
    // below; the last loop leaves that duplicate out.
    std::vector<bool> keep(ring.size() + 1, false);
    keep[0] = true;
    ring.push_back(start);   // close the chain for simplifying
    simplify(ring, 0, ring.size() - 1, keep);
    Polygon polygon;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i)
        if (keep[i]) polygon.push_back({ring[i].x * 8, ring[i].y * 8});
    return polygon;
}
}
