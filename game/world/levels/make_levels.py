#!/usr/bin/env python3
"""Writes the shipped level maps (assets/Level_N.txt) and the tutorial map (assets/tutorial.txt)
from the drawings below, and checks that each one is playable before writing it.

Drawings: one line per row, the top line is the highest row; odd rows are drawn half a cell to
the right, as on screen. The row of the fire is y = 0 and the fire's column is x = 0.

  .  ground          T  tree          O  oak           S  stump        ,  cleared ground
  ~  water           %  swamp         #  rock (rocky ground below, a rock on the obstacles map)
  c  camp            F  the fire (lit), always at the origin

Usage: make_levels.py [assets folder]   (default: the assets/ folder of the source tree)
"""
import collections
import json
import os
import sys

# Palette indices: the order of the scene's levelTileList. Never reorder.
GROUND, TREE, OAK, STUMP, WATER, SWAMP, CAMP, FIRE, FIRE_OUT, CLEARED, ROCKY, ROCK = range(12)
GROUND_KEY, OBSTACLES_KEY = "Ground", "Obstacles"

LEGEND = {".": GROUND, "T": TREE, "O": OAK, "S": STUMP, ",": CLEARED, "~": WATER, "%": SWAMP,
          "#": ROCKY, "c": CAMP, "F": FIRE}
BLOCKED = {WATER, SWAMP, ROCKY}
# The highest fire level at the default tuning: the rings round the fire that can become camp.
CAMP_MAX_LEVEL = 3

LEVELS = {
    # Lakeside: a lake to the north-west hides oaks behind it, a swamp belt to the south; pine
    # woods round the camp.
    "Level_1": ("""
  O . . ~ ~ ~ . . . . O . O
 . . ~ ~ ~ ~ ~ . T . . T .
  . T ~ ~ ~ ~ ~ ~ . # # . .
 . . . ~ ~ ~ ~ . T . # O .
  T . T T T ~ T T . . . . .
 . . T . T T T T T % % . T
  . # T T T T T T % % % . .
 . # . T T T S T T % T T .
  T T T T . c c . T T T . .
 ~ T T T T c F c T T T T T
  ~ ~ T T T c c T . T T . .
 ~ ~ ~ T T T T T T # . . .
  ~ ~ . . T T T T . # T . O
 ~ . T O T . T T T # . . .
  . . . . . % % . T T . T .
 . T . % % % % % % . . . .
  . . . % % % % % . . T . .
 O . . T . . . . . . . O .
  . . . . . . O . . . . . O
""", 0),
    # River: a river across the map with two fords; pines fill the camp's bank, the oaks wait on
    # the far one.
    "Level_2": ("""
  O . . T . . O . . T . . O
 . . . . . . . . . . . . .
  . T . # . . . T . . # . T
 . . . # T O . . . . # . .
  ~ ~ ~ ~ T ~ ~ ~ ~ ~ ~ . ~
 ~ ~ ~ ~ T ~ ~ ~ ~ ~ ~ . ~
  . . T T T T T T T . . . .
 . T . T T T T T T S T T .
  T T T T . c c . T T T T .
 . T T T T c F c T T T . T
  . T T T T c c T . T T T .
 . # # T T T T T T T . . .
  . . # . T T T T % % T . .
 . . T T T . T % % % . T .
  ~ ~ ~ ~ ~ T ~ ~ ~ ~ ~ ~ ~
 ~ ~ ~ ~ ~ . ~ ~ ~ ~ ~ ~ ~
  . . . . . . . . . . . . .
 . T . . O . . . T . . . O
  O . . . . . . O . . . T .
""", 1),
    # Marsh: swamp pools all round the camp, the way out winds between them through pines; the
    # fen closes in on the edges of the map, round two lakes, so the game of the day stays near.
    "Level_3": ("""
  % O . % % % T % % . % O %
 . . ~ ~ % % . % % % % . %
  T . ~ ~ % % . . % % % . T
 . . % % . # # . . % . . .
  % . T T . . # . T . % % .
 % % T T T T . . . T % % .
  . T T T T % % . T T T . .
 . O T T % % T T T T T . .
  T T T T T c c T T T T T .
 T T T T T c F c T T T T T
  T T T T T c c T T T T T T
 . . T T % % T T T % % T T
  . . T T T % % T T % % . O
 % % . T T . . T T T . . .
  % % % . T . # T T . % % .
 . . . . . . # # T . % % .
  . % . . % % . . . % % % .
 . % ~ ~ % O . % % % % . T
  O . ~ ~ % % . T % % . % %
""", 2),
    # Rocks: ridges of rock make corridors; a pond in the north-east; a pine wood in the middle.
    "Level_4": ("""
  O . . . . . . . . . T . O
 . . # # # # . . . ~ ~ . .
  . T . . . # . . ~ ~ ~ . T
 . . . . T # . . ~ ~ . . .
  # # # T T . T T . . . . .
 . . # . T T T . T # # # .
  . O # T T T T T T . . # .
 . . . T T T T T T T T # .
  T T T T . c c . T T T . .
 . T T T T c F c T T T . T
  . T T T T c c T . T T T .
 . # # # T T T T S T . # #
  . . . # T T T T T T T # O
 . T . # T % % T T . . # .
  . . . # . % % . T T . . .
 . . . . . . . T # # # # .
  . . T . . . . . . . . . .
 . # # # # . . T . . . O .
  O . . . . . . . . . . . T
""", 3),
}

# The tutorial: a small clearing in the woods. The three rings that the opening uncovers hold the
# trees it asks for, none of them on the rabbit's way (it comes from the north-east to the cell
# beside the camp); the pines west and south of the camp and the woods beyond them are for the
# days after it, near enough for more than one trip a day.
TUTORIAL = ("""
  O T T . T T . ~ ~
 T T T T . T T . ~
  T T T T . . . T T
 T T T . . . . T T
  T T T c c . . T T
 T T . c F c . . T
  T T O c c . T T T
 T T T T . . . T O
  T T T T T T T T .
 . T T O T T . T %
  T T . T T T T % %
""", 0)


def parse(drawing):
    rows = [r for r in drawing.strip("\n").split("\n") if r.strip()]
    cells = {}
    top = None
    grid = [r.split() for r in rows]
    # Find the fire to place the origin.
    for i, r in enumerate(grid):
        if "F" in r:
            fire_row, fire_col = i, r.index("F")
    for i, r in enumerate(grid):
        y = fire_row - i
        for j, ch in enumerate(r):
            x = j - fire_col
            if ch not in LEGEND:
                raise SystemExit(f"unknown cell {ch!r} at row {i}")
            cells[(x, y)] = LEGEND[ch]
    widths = {len(r) for r in grid}
    if len(widths) != 1:
        raise SystemExit("rows of different widths")
    return cells


def neighbours(x, y):
    if y % 2 == 0:
        d = [(0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, 0)]
    else:
        d = [(1, 1), (0, 1), (-1, 0), (0, -1), (1, -1), (1, 0)]
    return [(x + dx, y + dy) for dx, dy in d]


def distance(a, b):
    def cube(c):
        x, y = c
        q = y
        r = x - (y - (y & 1)) // 2
        return q, r, -q - r
    (aq, ar, as_), (bq, br, bs) = cube(a), cube(b)
    return (abs(aq - bq) + abs(ar - br) + abs(as_ - bs)) // 2


def check(name, cells, tutorial):
    assert cells.get((0, 0)) == FIRE, f"{name}: the fire is not at the origin"
    camp = {c for c, k in cells.items() if k == CAMP}
    assert camp == set(neighbours(0, 0)), f"{name}: the camp is not the ring around the fire: {sorted(camp)}"
    # The fire's levels paint up to three rings round it as camp, which the hero must be able to
    # reach: a camp tile turns swamp and water walkable, but a rock stays in the way.
    rocks = [c for c, k in cells.items() if k == ROCKY and distance(c, (0, 0)) <= CAMP_MAX_LEVEL]
    assert not rocks, f"{name}: rocks where the camp grows: {rocks}"
    walk = {c for c, k in cells.items() if k not in BLOCKED}
    steps = {(0, 0): 0}
    todo = collections.deque([(0, 0)])
    while todo:
        c = todo.popleft()
        for n in neighbours(*c):
            if n in walk and n not in steps:
                steps[n] = steps[c] + 1
                todo.append(n)
    work = [c for c, k in cells.items() if k in (TREE, OAK, STUMP)]
    lost = [c for c in work if c not in steps]
    assert not lost, f"{name}: unreachable trees {lost}"
    off_base = [c for c in steps if cells[c] not in (CAMP, FIRE)]
    assert len(off_base) > 20, f"{name}: little room off the base"
    dist = [distance(c, (0, 0)) for c in work if cells[c] in (TREE, OAK)]
    detours = [c for c in work if steps[c] > distance(c, (0, 0))]
    if tutorial:
        # The opening uncovers three rings: the trees it asks for are there, and the rabbit's way
        # (from the world point (3, 3) to the cell of (1, 1), next to the camp) is open ground.
        opened = [c for c in work if distance(c, (0, 0)) <= 3]
        assert len(opened) >= 2, f"{name}: {len(opened)} trees in the opened rings"
        rabbit = [(3, 4), (2, 3), (2, 2), (1, 1)]
        assert all(cells[c] == GROUND for c in rabbit), f"{name}: the rabbit's way is not open"
        # After it the game goes on here: at the start tuning a cell takes an hour, a tree 2 and
        # an oak 3, and a day from 8:00 to 20:00 has 12, from a camp cell and back to one. The
        # wood in such reach must feed the fire (24 a day at its first level) for 28 nights,
        # with a tenth more for the axe and the camp.
        hours = {TREE: 2, OAK: 3}
        reach = [c for c in work if cells[c] in hours and 2 * (steps[c] - 1) + hours[cells[c]] <= 12]
        assert 15 * len(reach) >= 1.1 * 28 * 24, f"{name}: {15 * len(reach)} wood within a day's reach"
        print(f"{name}: {15 * len(reach)} wood within a day's reach of the camp")
    else:
        assert min(dist) <= 3 and any(4 <= d <= 6 for d in dist) and max(dist) >= 7, f"{name}: distances {dist}"
        assert any(cells[c] == OAK for c in work), f"{name}: no oak"
        assert any(k == WATER for k in cells.values()) and any(k == SWAMP for k in cells.values())
        assert any(k == ROCKY for k in cells.values()), f"{name}: no obstacles"
        assert len(detours) >= 3, f"{name}: only {len(detours)} detours"
    print(f"{name}: {len(cells)} cells, {len(work)} workable, {len(off_base)} free off the base, "
          f"{len(detours)} reached by a detour")


def records(cells):
    ground, obstacles = [], []
    for (x, y) in sorted(cells):  # ascending x, then y: the order the game writes
        k = cells[(x, y)]
        ground.append({"id": k, "position": {"x": x, "y": y, "z": 0}})
        if k == ROCKY:
            obstacles.append({"id": ROCK, "position": {"x": x, "y": y, "z": 0}})
    return {"Items": [{"key": GROUND_KEY, "tiles": ground}, {"key": OBSTACLES_KEY, "tiles": obstacles}]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "assets")
    os.makedirs(out, exist_ok=True)
    maps = {n: (d, False) for n, (d, _) in LEVELS.items()}
    maps["tutorial"] = (TUTORIAL[0], True)
    for name, (drawing, tutorial) in maps.items():
        cells = parse(drawing)
        check(name, cells, tutorial)
        with open(os.path.join(out, name + ".txt"), "w", encoding="utf-8", newline="") as f:
            f.write(json.dumps(records(cells), separators=(",", ":")))


if __name__ == "__main__":
    main()
