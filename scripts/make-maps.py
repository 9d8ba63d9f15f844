#!/usr/bin/env python3
"""Writes the arena's shipped maps (maps/*.txt) in the arena's text map format.

Every map is 128 x 128 tiles, built from one corner quadrant mirrored into the four corners. A
corner holds a main on a plateau (height 4) with one ramp down to its natural (height 2), which
opens through a choke onto the low ground; below the main lies a further base with gas, and out on
the low ground a mineral-only base. The middle of the map is a walled block with an island base on
top. Corners without a player hold an expansion instead of a start (with its ramp) or an island
plateau (without it). Run from anywhere: python3 scripts/make-maps.py
"""
import os

SIZE = 128
DEPOT_W, DEPOT_H, GAP = 4, 3, 3
FOOT = {"mineral": (2, 1), "geyser": (4, 2)}

# Mineral fields as real maps lay them: an arc round one side of the depot, 3 or 4 tiles from its
# edge (3 is the game's least), wrapping round its corners, so that the trips differ from field to
# field as they do there (about 112 pixels from edge to edge on average). Offsets of each field's
# top-left tile from the depot's top-left tile, for the corner at the top left.
ARC_LEFT = [(-4, -4), (-5, -3), (-5, -1), (-6, 0), (-6, 1), (-5, 2), (-5, 3), (-5, 5)]
ARC_TOP = [(-5, -2), (-4, -4), (-2, -4), (0, -5), (2, -4), (4, -5), (6, -4)]
ARC_RIGHT = [(7, -1), (8, 0), (8, 1), (8, 2), (8, 3), (7, 4)]


class MapBuilder:
    def __init__(self, name, title):
        self.name, self.title = name, title
        self.terrain = [["#"] * SIZE for _ in range(SIZE)]
        self.height = [[0] * SIZE for _ in range(SIZE)]
        self.units = []    # (kind, x, y, amount)
        self.starts = []

    def rect(self, x0, y0, x1, y1, ch, h=0):
        """Fills the inclusive rectangle: '.' buildable ground, ',' walkable only, '#' wall."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.terrain[y][x] = ch
                self.height[y][x] = h

    def depot_legal(self, x, y):
        if any(self.terrain[y + j][x + i] != "." for j in range(DEPOT_H) for i in range(DEPOT_W)):
            return False
        for kind, ux, uy, _ in self.units:
            w, h = FOOT[kind]
            gap_x = max(0, ux - (x + DEPOT_W), x - (ux + w))
            gap_y = max(0, uy - (y + DEPOT_H), y - (uy + h))
            if max(gap_x, gap_y) < GAP:
                return False
        return True

    def write(self, folder):
        lines = [f"# {self.title}: {len(self.starts)} players, {SIZE} x {SIZE}, written by scripts/make-maps.py",
                 f"map {SIZE} {SIZE}", f"title {self.title}", "terrain"]
        lines += ["".join(row) for row in self.terrain]
        lines.append("height")
        lines += ["".join(str(h) for h in row) for row in self.height]
        lines += [f"{kind} {x} {y} {amount}" for kind, x, y, amount in self.units]
        lines += [f"start {x} {y}" for x, y in self.starts]
        with open(os.path.join(folder, self.name), "w") as f:
            f.write("\n".join(lines) + "\n")

    def overview(self):
        """One character per 4 x 4 tiles: S start, m minerals, g gas, # wall, , ramp, . ground."""
        marks = {}
        for kind, x, y, _ in self.units:
            marks.setdefault((x // 4, y // 4), "g" if kind == "geyser" else "m")
        for x, y in self.starts:
            marks[((x + 2) // 4, (y + 1) // 4)] = "S"
        rows = []
        for cy in range(SIZE // 4):
            row = ""
            for cx in range(SIZE // 4):
                if (cx, cy) in marks:
                    row += marks[(cx, cy)]
                    continue
                cells = [self.terrain[cy * 4 + j][cx * 4 + i] for j in range(4) for i in range(4)]
                row += "#" if cells.count("#") >= 6 else ("," if "," in cells else ".")
            rows.append(row)
        return rows


class Corner:
    """Draws into one corner: coordinates are those of the top-left corner, mirrored as needed."""

    def __init__(self, m, flip_x, flip_y):
        self.m, self.fx, self.fy = m, flip_x, flip_y

    def _x(self, x, w=1):
        return SIZE - x - w if self.fx else x

    def _y(self, y, h=1):
        return SIZE - y - h if self.fy else y

    def rect(self, x0, y0, x1, y1, ch, h=0):
        xa, xb = sorted((self._x(x0), self._x(x1)))
        ya, yb = sorted((self._y(y0), self._y(y1)))
        self.m.rect(xa, ya, xb, yb, ch, h)

    def unit(self, kind, x, y, amount):
        w, h = FOOT[kind]
        self.m.units.append((kind, self._x(x, w), self._y(y, h), amount))

    def start(self, x, y):
        tile = (self._x(x, DEPOT_W), self._y(y, DEPOT_H))
        assert self.m.depot_legal(*tile), f"{self.m.name}: start {tile} is not a legal depot site"
        self.m.starts.append(tile)

    def arc(self, depot, offsets, amount=1500):
        """Mineral fields round the depot site at `depot` (its top-left tile, unmirrored)."""
        for dx, dy in offsets:
            self.unit("mineral", depot[0] + dx, depot[1] + dy, amount)

    def draw(self, role):
        """role: 'main' (start, ramp), 'expansion' (ramp, no start) or 'island' (no ramp, no start)."""
        self.rect(1, 1, 63, 63, ".", 0)                 # low ground
        self.rect(56, 56, 63, 63, "#")                  # the middle block
        self.rect(1, 1, 24, 22, ".", 4)                 # the main's plateau
        self.rect(1, 23, 27, 25, "#")                   # its cliffs
        self.rect(25, 1, 27, 25, "#")
        if role != "island":
            self.rect(25, 13, 27, 16, ",", 3)           # the main's ramp
        self.rect(28, 1, 45, 25, ".", 2)                # the natural
        self.rect(46, 1, 48, 28, "#")
        self.rect(25, 26, 48, 28, "#")
        self.rect(33, 26, 38, 28, ",", 1)               # the natural's choke

        self.arc((7, 7), ARC_LEFT)                      # main
        self.unit("geyser", 7, 2, 5000)
        if role == "main":
            self.start(7, 7)
        self.arc((34, 6), ARC_TOP)                      # natural
        self.unit("geyser", 41, 6, 5000)
        self.arc((7, 41), ARC_LEFT[1:])                 # the base below the main
        self.unit("geyser", 7, 36, 5000)
        self.rect(41, 43, 44, 50, "#")                  # mineral-only base against a rock
        self.arc((31, 45), ARC_RIGHT, 1000)


def island_in_the_middle(m):
    m.rect(58, 58, 69, 69, ".", 2)
    for dx, dy in ARC_LEFT:
        m.units.append(("mineral", 64 + dx, 63 + dy, 1500))
    m.units.append(("geyser", 64, 58, 5000))


def build(name, title, roles):
    m = MapBuilder(name, title)
    for (fx, fy), role in zip([(False, False), (True, False), (False, True), (True, True)], roles):
        Corner(m, fx, fy).draw(role)
    island_in_the_middle(m)
    return m


MAPS = [
    build("(2)Saltmarsh.txt", "Saltmarsh", ["main", "island", "island", "main"]),
    build("(3)Thornfield.txt", "Thornfield", ["main", "main", "main", "expansion"]),
    build("(4)Hollowmere.txt", "Hollowmere", ["main", "main", "main", "main"]),
]

if __name__ == "__main__":
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "maps")
    os.makedirs(folder, exist_ok=True)
    for m in MAPS:
        m.write(folder)
        print(f"{m.name}")
        print("\n".join("    " + row for row in m.overview()))
