#!/usr/bin/env python3
"""Rough drafts for levels.txt: labyrinths, spirals and rings in the 20 x 26
inside of a maze, optionally with enemies and items scattered over them. The
drafts are a starting point that is then finished by hand in levels.txt.

    python3 tools/mazes/sketch.py labyrinth SEED [BRAID] [--fill ROW COLUMN ENEMIES ITEMS]
    python3 tools/mazes/sketch.py lattice SEED
    python3 tools/mazes/sketch.py spiral | rings

ROW and COLUMN place the start on the board (rows 2-27, columns 2-21).
"""
import random
import sys

W, H = 20, 26


def blank(ch):
    return [[ch] * W for _ in range(H)]


def spiral(w=W, h=H):
    """A one-wide corridor winding from the top left corner to the middle."""
    g = [["X"] * w for _ in range(h)]
    r = c = d = turns = 0
    steps = [(0, 1), (1, 0), (0, -1), (-1, 0)]
    g[0][0] = "."
    while turns < 2:
        dr, dc = steps[d]
        r1, c1, r2, c2 = r + dr, c + dc, r + 2 * dr, c + 2 * dc
        inside2 = 0 <= r2 < h and 0 <= c2 < w
        if 0 <= r1 < h and 0 <= c1 < w and g[r1][c1] == "X" and not (inside2 and g[r2][c2] == "."):
            r, c, turns = r1, c1, 0
            g[r][c] = "."
        else:
            d, turns = (d + 1) % 4, turns + 1
    return g


def labyrinth(seed, braid=0.0):
    """A labyrinth grown by a random walk; braid is the share of dead ends
    knocked through to make loops. The spare right column stays wall."""
    rnd = random.Random(seed)
    g = blank("X")
    stack = [(0, 0)]
    g[0][0] = "."
    while stack:
        r, c = stack[-1]
        nxt = [(r + dr, c + dc, dr, dc) for dr, dc in ((0, 2), (2, 0), (0, -2), (-2, 0))
               if 0 <= r + dr < H - 1 and 0 <= c + dc < W - 1 and g[r + dr][c + dc] == "X"]
        if not nxt:
            stack.pop()
            continue
        r2, c2, dr, dc = rnd.choice(nxt)
        g[r + dr // 2][c + dc // 2] = "."
        g[r2][c2] = "."
        stack.append((r2, c2))
    for r in range(0, H - 1, 2):
        for c in range(0, W - 1, 2):
            if len(open_around(g, r, c)) == 1 and rnd.random() < braid:
                walls = [(r + dr, c + dc) for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0))
                         if 0 <= r + 2 * dr < H - 1 and 0 <= c + 2 * dc < W - 1
                         and g[r + dr][c + dc] == "X"]
                if walls:
                    wr, wc = rnd.choice(walls)
                    g[wr][wc] = "."
    g[H - 1] = ["."] * W  # the spare bottom row becomes a corridor
    return g


def rings():
    """Rings around the middle, each with two gaps."""
    g = blank(".")
    for k in range(1, 7):
        top, left, bottom, right = 2 * k - 1, 2 * k - 1, H - 2 * k, W - 2 * k
        if top >= bottom or left >= right:
            break
        for c in range(left, right + 1):
            g[top][c] = g[bottom][c] = "X"
        for r in range(top, bottom + 1):
            g[r][left] = g[r][right] = "X"
        if k % 2:
            g[top][(left + right) // 2] = g[bottom][(left + right) // 2 + 1] = "."
        else:
            g[(top + bottom) // 2][left] = g[(top + bottom) // 2 + 1][right] = "."
    return g


def lattice(seed, period=8):
    """Diagonal walls crossing into diamond rooms, knocked through at random
    until every room can be reached."""
    rnd = random.Random(seed)
    g = [["X" if (r + c) % period == 0 or (r - c) % period == 0 else "." for c in range(W)]
         for r in range(H)]
    walls = [(r, c) for r in range(H) for c in range(W) if g[r][c] == "X"]
    rnd.shuffle(walls)
    for r, c in walls:
        rooms = regions(g)
        if len(set(rooms.values())) == 1:
            break
        if len({rooms[q] for q in open_around(g, r, c)}) >= 2:
            g[r][c] = "."
    return g


def regions(g):
    """Each open cell's region number."""
    label, count = {}, 0
    for start in ((r, c) for r in range(H) for c in range(W) if g[r][c] != "X"):
        if start in label:
            continue
        label[start], count = count, count + 1
        todo = [start]
        while todo:
            p = todo.pop()
            for q in open_around(g, *p):
                if q not in label:
                    label[q] = label[start]
                    todo.append(q)
    return label


def open_around(g, r, c):
    return [(r + dr, c + dc) for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0))
            if 0 <= r + dr < H and 0 <= c + dc < W and g[r + dr][c + dc] != "X"]


def fill(g, start, enemies, items, seed):
    """Puts the start, items in dead ends first, and enemies on open cells away
    from the start."""
    rnd = random.Random(seed)
    sr, sc = start
    g[sr][sc] = "S"
    free = [(r, c) for r in range(H) for c in range(W) if g[r][c] == "."]
    dead = [p for p in free if len(open_around(g, *p)) == 1 and abs(p[0] - sr) + abs(p[1] - sc) > 3]
    rnd.shuffle(dead)
    for r, c in dead[:items]:
        g[r][c] = rnd.choice("EEDAK")
    far = [p for p in free if g[p[0]][p[1]] == "." and abs(p[0] - sr) + abs(p[1] - sc) > 8
           and p[0] != sr and p[1] != sc and len(open_around(g, *p)) >= 2]
    rnd.shuffle(far)
    chosen = []
    for p in far:
        if len(chosen) == enemies:
            break
        if all(abs(p[0] - q[0]) + abs(p[1] - q[1]) > 3 for q in chosen):
            chosen.append(p)
    for r, c in chosen:
        g[r][c] = "F"
    return g


def main():
    kind = sys.argv[1]
    args = sys.argv[2:]
    extra = []
    if "--fill" in args:
        i = args.index("--fill")
        extra, args = [int(a) for a in args[i + 1:i + 5]], args[:i]
    if kind == "labyrinth":
        g = labyrinth(int(args[0]), float(args[1]) if len(args) > 1 else 0.0)
    elif kind == "lattice":
        g = lattice(int(args[0]))
    else:
        g = {"spiral": spiral, "rings": rings}[kind]()
    if extra:
        g = fill(g, (extra[0] - 2, extra[1] - 2), extra[2], extra[3], 1)
    for row in g:
        print("".join(row))


if __name__ == "__main__":
    main()
