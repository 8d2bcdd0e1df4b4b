#!/usr/bin/env python3
"""Writes the game's maze files data/b1.qwe .. data/b50.qwe from levels.txt.

levels.txt holds each level as a header line "== N Name" and the 26 inner rows
of its maze, 20 cells each ('.' is a passage, 'X' a wall, S F E D A K as in the
game). The wall border is added here, passages are written as spaces, and every
line ends with CR LF. Nothing in the build runs this script: the .qwe files it
writes are committed. Run it after editing levels.txt:

    python3 tools/mazes/make_mazes.py          # check and write
    python3 tools/mazes/make_mazes.py --check  # check only, print the table
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parent.parent / "data"
ROWS, COLS = 28, 22
ENEMY, ITEMS, OPEN = "F", "EDAK", "SO "
KIND_LEVELS = 15  # levels on which no enemy may see the start down an open line


def parse(text):
    levels, cur = [], None
    for raw in text.splitlines():
        line = raw.rstrip()
        if line.startswith("=="):
            num, _, name = line[2:].strip().partition(" ")
            cur = (int(num), name.strip(), [])
            levels.append(cur)
        elif line and not line.startswith("#") and cur is not None:
            cur[2].append(line)
    return levels


def grid_of(inner):
    top = "X" * COLS
    return [top] + ["X" + r.replace(".", " ") + "X" for r in inner] + [top]


def is_open(c):
    return c in OPEN


def problems(num, name, inner):
    out = []
    if len(inner) != ROWS - 2:
        return [f"{len(inner)} rows"]
    for i, r in enumerate(inner, 2):
        if len(r) != COLS - 2:
            out.append(f"row {i} has {len(r)} cells")
        bad = set(r) - set("X.SFEDAK")
        if bad:
            out.append(f"row {i} has {''.join(sorted(bad))}")
    if out:
        return out
    g = grid_of(inner)
    cells = [(r, c) for r in range(ROWS) for c in range(COLS)]
    starts = [p for p in cells if g[p[0]][p[1]] == "S"]
    objs = [p for p in cells if g[p[0]][p[1]] in ENEMY + ITEMS]
    if len(starts) != 1:
        out.append(f"{len(starts)} starts")
        return out
    if len(objs) > 40:
        out.append(f"{len(objs)} objects")
    # Flood from the start; an object next to a reached cell opens.
    opened = {p for p in cells if is_open(g[p[0]][p[1]])}
    seen, todo = {starts[0]}, [starts[0]]
    left = set(objs)
    while True:
        while todo:
            r, c = todo.pop()
            for q in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)):
                if q in opened and q not in seen:
                    seen.add(q)
                    todo.append(q)
        reached = [p for p in left
                   if any(q in seen for q in ((p[0] - 1, p[1]), (p[0] + 1, p[1]),
                                              (p[0], p[1] - 1), (p[0], p[1] + 1)))]
        if not reached:
            break
        for p in reached:
            left.discard(p)
            opened.add(p)
            seen.add(p)
            todo.append(p)
    for p in sorted(left):
        out.append(f"{g[p[0]][p[1]]} at row {p[0] + 1} column {p[1] + 1} cannot be reached")
    if num <= KIND_LEVELS:
        for r, c in watchers(g, starts[0]):
            out.append(f"enemy at row {r + 1} column {c + 1} sees the start")
    # Room to move: open cells around the start before any object is touched.
    room, todo = {starts[0]}, [starts[0]]
    while todo:
        r, c = todo.pop()
        for q in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)):
            if g[q[0]][q[1]] in OPEN and q not in room:
                room.add(q)
                todo.append(q)
    if len(room) < 6:
        out.append(f"only {len(room)} cells of room at the start")
    return out


def watchers(g, start):
    """Enemies with an open straight line to the start."""
    found = []
    for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        r, c = start[0] + dr, start[1] + dc
        while g[r][c] in OPEN:
            r, c = r + dr, c + dc
        if g[r][c] == ENEMY:
            found.append((r, c))
    return found


def counts(inner):
    s = "".join(inner)
    return sum(s.count(c) for c in ENEMY), sum(s.count(c) for c in ITEMS)


def main():
    levels = parse((HERE / "levels.txt").read_text())
    bad = False
    nums = [n for n, _, _ in levels]
    if nums != list(range(1, 51)):
        print("levels out of order or missing:", nums)
        bad = True
    for num, name, inner in levels:
        f, i = counts(inner)
        p = problems(num, name, inner)
        seen = ""
        if not p:
            g = grid_of(inner)
            start = next((r, c) for r in range(ROWS) for c in range(COLS) if g[r][c] == "S")
            seen = f"  (start seen by {len(watchers(g, start))})" if watchers(g, start) else ""
        print(f"{num:2} {name:24} enemies {f:2} items {i:2}{seen}" + ("  !! " + "; ".join(p) if p else ""))
        bad = bad or bool(p)
    for b in range(0, len(levels), 10):
        block = [counts(inner) for _, _, inner in levels[b:b + 10]]
        print(f"levels {b + 1}-{b + 10}: enemies {sum(f for f, _ in block) / len(block):5.1f}"
              f"  items {sum(i for _, i in block) / len(block):5.1f}")
    if bad:
        sys.exit(1)
    if "--check" in sys.argv:
        return
    for num, name, inner in levels:
        lines = [f"Level {num} - {name}"] + grid_of(inner)
        (DATA / f"b{num}.qwe").write_bytes(("\r\n".join(lines) + "\r\n").encode("latin-1"))


if __name__ == "__main__":
    main()
