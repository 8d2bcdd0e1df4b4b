#!/usr/bin/env python3
"""Pixel art of Tottle's 37 tiles, written out as 20 x 20 XPM files.

Each picture is a grid of characters, one per pixel; the palettes map the
characters to colours ('.' is transparent, the olive field shows through).
Run from anywhere:

    python3 tools/art/tiles.py          # write the pictures
    python3 tools/art/tiles.py --check  # only compare: exit 1 and name the files that differ

It writes assets/tiles/*.xpm, the small window icon assets/icon/wobbo16.xpm
and the resource list assets/art.qrc. They are committed, so building the game
does not need Python; the test command checks that they are what this script
makes.
"""
import os
import sys

BASE = {
    '.': None,
    'K': '#2a1a14',  # outline
    'S': '#ffd3b4', 's': '#eba985', 'h': '#fff0e2',   # skin
    'P': '#f78c9c', 'M': '#c23b52', 'E': '#1c2140',    # cheek, mouth, eye
    'W': '#ffffff', 'w': '#c9d3e6',                    # white, white shade
    'B': '#3b7de8', 'b': '#1f4daf', 'L': '#9acbff',    # blue
    'G': '#47c447', 'g': '#1f7a2b', 'l': '#b0f08c',    # green
    'U': '#a055e0', 'u': '#6a2aa3', 'V': '#dcb0ff',    # purple
    'R': '#ec4338', 'r': '#a3241f',                    # red
    'O': '#ff9a2e', 'o': '#c8661a',                    # orange
    'Y': '#ffd23f', 'y': '#c9921e',                    # yellow
    'N': '#a8683a', 'n': '#5e3315', 'T': '#e3a96e',    # browns, tan
    'F': '#c97b3c', 'f': '#5a3012', 'H': '#f2b673',    # frame wood
    'A': '#8a8f9c', 'a': '#4d5160',                    # greys
}


def grid(text):
    rows = [r for r in text.strip('\n').split('\n')]
    rows = [r.strip() for r in rows]
    return rows


def mirror(g):
    return [r[::-1] for r in g]


def swap(g, table):
    return [''.join(table.get(c, c) for c in r) for r in g]


def edit(g, changes):
    """changes: list of (x, y, char)"""
    rows = [list(r) for r in g]
    for x, y, c in changes:
        rows[y][x] = c
    return [''.join(r) for r in rows]


def framed(inner, backdrop):
    """A wall: a 16 x 16 picture in the common wooden frame."""
    inner = grid(inner)
    assert len(inner) == 16 and all(len(r) == 16 for r in inner), inner
    out = []
    for y in range(20):
        row = ''
        for x in range(20):
            if x in (0, 19) or y in (0, 19):
                row += 'f'
            elif x == 1 or y == 1:
                row += 'H' if not (x == 18 or y == 18) else 'F'
            elif x == 18 or y == 18:
                row += 'F'
            else:
                row += inner[y - 2][x - 2]
        out.append(row)
    # little gold corner studs
    for x, y in ((1, 1), (18, 1), (1, 18), (18, 18)):
        out = edit(out, [(x, y, 'Y')])
    return out, {'Z': backdrop}

TILES = {}
PALS = {}


def add(name, g, pal=None):
    if isinstance(g, str):
        g = grid(g)
    assert len(g) == 20, (name, len(g))
    for i, r in enumerate(g):
        assert len(r) == 20, (name, i, r, len(r))
    TILES[name] = g
    PALS[name] = dict(BASE, **(pal or {}))


# ---------------------------------------------------------------- drawing aids

class Canvas:
    def __init__(self, w=20, h=20, fill='.'):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else None

    def overlay(self, art, ox=0, oy=0, skip=','):
        for y, r in enumerate(grid(art) if isinstance(art, str) else art):
            for x, c in enumerate(r):
                if c != skip:
                    self.put(ox + x, oy + y, c)

    def blob(self, inside, fill, shade=None, hi=None, outline='K',
             light=(-0.6, -0.7), shade_at=0.45, hi_at=None):
        """Paints a shape given by inside(x, y) -> (dx, dy) or None, where
        (dx, dy) is the normalised position inside the shape."""
        mask = {}
        for y in range(self.h):
            for x in range(self.w):
                v = inside(x + 0.5, y + 0.5)
                if v is not None:
                    mask[(x, y)] = v
        if outline:
            for (x, y) in mask:
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if (nx, ny) not in mask:
                        self.put(nx, ny, outline)
        for (x, y), (dx, dy) in mask.items():
            c = fill
            if shade and -(dx * light[0] + dy * light[1]) > shade_at:
                c = shade
            if hi and hi_at and (dx - hi_at[0]) ** 2 + (dy - hi_at[1]) ** 2 < hi_at[2] ** 2:
                c = hi
            self.put(x, y, c)
        return mask

    def rows(self):
        return [''.join(r) for r in self.px]


def ellipse(cx, cy, rx, ry):
    def f(x, y):
        dx, dy = (x - cx) / rx, (y - cy) / ry
        return (dx, dy) if dx * dx + dy * dy <= 1.0 else None
    return f


# ---------------------------------------------------------------- the babies
# Drawn in the player's blue; the enemies are the same babies in green with a
# cheeky frown. Frame A and frame B swap the arms and legs.

BABY_DOWN = grid('''
.........KK.........
........KWWK........
......KKKWWKKK......
....KKBBBKKBBBKK....
...KBLLBBBBBBBBbK...
..KBLBBBBBBBBBBBbK..
..KLLLLLLLLLLLLLLK..
..KhSSSSSSSSSSSSsK..
..KSSSEESSSSEESSsK..
..KSSSEESSSSEESSsK..
..KSPPSSSSSSSSPPsK..
.KKKsSSSSMMSSSSsK...
KSSKKKsssssssKKK....
KSSKBBBBBBBBBBbK....
.KKBBLBBBBBBBBbbKK..
...KBBBBBBBBBBbKSSK.
...KWWWWWWWWWWwKSSK.
...KWWWWWKKWWWwKKK..
...KKSSSK..KSSKK....
...KSSSK....KKK.....
''')

BABY_UP = grid('''
.........KK.........
........KWWK........
......KKKWWKKK......
....KKBBBKKBBBKK....
...KBLLBBBBBBBBbK...
..KBLBBBBBBBBBBBbK..
..KBBBBBBBBBBBBBbK..
..KLLLLLLLLLLLLLLK..
.KSKhSSSSSSSSSSsKSK.
.KSKSSSSSSSSSSSsKsK.
..KKsSSSSSSSSSSsKK..
.KKKKsssssssssKKK...
KSSKKKKKKKKKKKKK....
KSSKBBBBBBBBBBbK....
.KKBBBBBBBBBBBbbKK..
...KBBBBBBBBBBbKSSK.
...KWWWWWWWWWWwKSSK.
...KWWWWWKKWWWwKKK..
...KKSSSK..KSSKK....
...KsssK....KKK.....
''')

BABY_RIGHT_A = grid('''
......KK............
.....KWWK...........
.....KWWKKKKK.......
....KKKBBBBBBKK.....
...KBBBBLLBBBBBK....
..KbBBBBBBLBBBBBK...
..KLLLLLLLLLLLLLLK..
..KShSSSSSSSSSSSSK..
..KSsSSSSSSSSSEESK..
..KSKsSSSSSSSSEESSK.
..KSsSSSSSSSSPPSSSK.
...KsSSSSSSSSSSSMK..
....KKssssssssssK...
.....KKBBBBBBBKK....
.....KBBLBBBBBBKSSK.
.....KBBBBBBBBBKKKK.
....KWWWWWWWWWwK....
....KWWWWWWWWWwK....
...KSSK....KSSSK....
..KKKK......KKKKK...
''')

BABY_RIGHT_B = grid('''
......KK............
.....KWWK...........
.....KWWKKKKK.......
....KKKBBBBBBKK.....
...KBBBBLLBBBBBK....
..KbBBBBBBLBBBBBK...
..KLLLLLLLLLLLLLLK..
..KShSSSSSSSSSSSSK..
..KSsSSSSSSSSSEESK..
..KSKsSSSSSSSSEESSK.
..KSsSSSSSSSSPPSSSK.
...KsSSSSSSSSSSSMK..
....KKssssssssssK...
.....KKBBBBBBBKK....
.....KBBLBBBBBBK....
.....KBBBBBBBSSK....
....KWWWWWWWWSSK....
....KWWWWWWWWWwK....
.......KSSSSK.......
.......KKKKKKK......
''')

ENEMY = {'B': 'G', 'b': 'g', 'L': 'l'}


def step(g, first_body_row):
    """The other walking frame of a front or back view: the head stays, the
    arms and legs swap sides."""
    return g[:first_body_row] + mirror(g[first_body_row:])


def baby_set(prefix, table, face_edits):
    down = edit(swap(BABY_DOWN, table), face_edits.get('down', []))
    up = edit(swap(BABY_UP, table), face_edits.get('up', []))
    right_a = edit(swap(BABY_RIGHT_A, table), face_edits.get('right', []))
    right_b = edit(swap(BABY_RIGHT_B, table), face_edits.get('right', []))
    add(prefix + '1', up)
    add(prefix + '2', right_a)
    add(prefix + '3', down)
    add(prefix + '4', mirror(right_a))
    add(prefix + '1b', step(up, 11))
    add(prefix + '2b', right_b)
    add(prefix + '3b', step(down, 11))
    add(prefix + '4b', mirror(right_b))


baby_set('b4', {}, {})
# The enemies frown and grin: eyebrows slanting down to the nose and a mouth
# full of mischief.
baby_set('b1', ENEMY, {
    'down': [(5, 7, 'K'), (6, 7, 'K'), (7, 8, 'K'), (14, 7, 'K'), (13, 7, 'K'), (12, 8, 'K'),
             (8, 11, 'M'), (9, 11, 'W'), (10, 11, 'W'), (11, 11, 'M')],
    'right': [(13, 7, 'K'), (14, 7, 'K'), (15, 8, 'K'), (15, 11, 'W'), (14, 11, 'M')],
})


# ---------------------------------------------------------------- balloons

def light(rows, fill, shade, hi):
    """Shades the pixels of colour fill as a round body lit from the upper
    left: a shaded rim at the lower right and a glint at the upper left."""
    inner = {(x, y) for y, r in enumerate(rows) for x, c in enumerate(r) if c == fill}
    xs = [x for x, y in inner]
    ys = [y for x, y in inner]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    w, h = (max(xs) - min(xs) + 1) / 2, (max(ys) - min(ys) + 1) / 2
    out = [list(r) for r in rows]
    for (x, y) in inner:
        c = fill
        nx, ny = (x - cx) / w, (y - cy) / h
        if ((x + 1, y) not in inner or ((x, y + 1) not in inner and nx > -0.3)
                or (nx * 0.7 + ny * 0.7 > 0.55
                    and ((x + 2, y) not in inner or (x, y + 2) not in inner))):
            c = shade
        one_in = (x - 1, y) in inner and (x, y - 1) in inner
        near_rim = ((x - 2, y) not in inner or (x, y - 2) not in inner
                    or (x - 1, y - 1) not in inner)
        if one_in and near_rim and nx < -0.15 and ny < -0.15 and abs(nx - ny) < 0.75:
            c = hi
        out[y][x] = c
    return [''.join(r) for r in out]


def turn(rows):
    """Turns a square picture a quarter to the right."""
    n = len(rows)
    return [''.join(rows[n - 1 - x][y] for x in range(n)) for y in range(n)]


# A balloon flying up, its knot (k) below and the string trailing down.
BALLOON_UP = grid('''
........KKKK........
......KKUUUUKK......
.....KUUUUUUUUK.....
.....KUUUUUUUUK.....
....KUUUUUUUUUUK....
....KUUUUUUUUUUK....
....KUUUUUUUUUUK....
....KUUUUUUUUUUK....
....KUUUUUUUUUUK....
.....KUUUUUUUUK.....
.....KUUUUUUUUK.....
......KUUUUUUK......
.......KKUUKK.......
........KkkK........
.......KkkkkK.......
........KKWK........
..........W.........
.........W..........
.........W..........
..........W.........
''')


def flying_balloon(direction, body, shade, hi):
    """direction 1 up, 2 right, 3 down, 4 left."""
    g = {1: BALLOON_UP,
         2: turn(BALLOON_UP),
         3: BALLOON_UP[::-1],
         4: mirror(turn(BALLOON_UP))}[direction]
    g = light(g, 'U', shade, hi)
    return swap(g, {'U': body, 'k': shade})


def purple(d):
    return flying_balloon(d, 'U', 'u', 'V')


def green(d):
    return flying_balloon(d, 'G', 'g', 'l')


add('b84', purple(1))
add('b82', purple(2))
add('b81', purple(3))
add('b83', purple(4))
add('b88', green(1))
add('b86', green(2))
add('b85', green(3))
add('b87', green(4))

# ---------------------------------------------------------------- items

add('b1', '''
.........KK.........
........KOOK........
........KOhK........
.......KOOOOK.......
......KKKKKKKK......
.....KBLBBBBBBK.....
.....KbbbbbbbbK.....
.....KKKKKKKKKK.....
.....KLLLLLLLwK.....
.....KhLLLLLLwK.....
.....KWWWWWWWwK.....
.....KhWWWWWBwK.....
.....KhWWWWWWwK.....
.....KhWWWWWBwK.....
.....KhWWWWWWwK.....
.....KhWWWWWBwK.....
.....KhWWWWWWwK.....
.....KWWWWWWWwK.....
......KKKKKKKK......
....................
''')

FLOWER = grid('''
,KK,KK,
KPPKPPK
KPPCPPK
,KCCCK,
KPPCPPK
KPPKPPK
,KK,KK,
''')


def flowers_in_bottle():
    c = Canvas()
    c.overlay('''
,,,,,,,,,,,,,,,,,,,,
,,,,,,,,,,,,,,,,,,,,
,,,,,,,,,,,,,,,,,,,,
,,,,,,,,,,,,,,,,,,,,
,,,,,,,,,,,G,,,,,,,,
,,,,,,,,,,,G,,,,,,,,
,,,,,,,,,,,G,,,,,,,,
,,,,G,,,,,,G,,,,G,,,
,,,,,G,,,KKG,,,G,,,,
,,,,,,G,KGGG,,G,KK,,
,,,,,,,G,KKG,G,KGGK,
,,,,,,,,G,,GGG,,KK,,
,,,,,,,,,GG,,,,,,,,,
''')
    c.overlay(swap(FLOWER, {'P': 'R', 'C': 'Y'}), 0, 1)
    c.overlay(swap(FLOWER, {'P': 'B', 'C': 'W'}), 13, 2)
    c.overlay('''
,KKK,
KYYYK
KYOYK
KYYYK
,KKK,
''', 9, 0)
    c.overlay('''
,,,,KLLK,,,,
,,,,KLLK,,,,
,,,KLLLLK,,,
,KKLLLLLLKK,
KLhLLLLLLLwK
KLhLLLLLLLwK
KLLLLLLLLLwK
,KwLLLLLLwK,
,,KKKKKKKK,,
''', 4, 11)
    return c.rows()


add('b5', flowers_in_bottle())


def banknotes():
    note = grid('''
KKKKKKKKKKKKKKKK
KqqqqqqqqqqqqqqK
KqmmmmmKKmmmmmqK
KqmQmmKmmKmmQmqK
KqmmmmKmmKmmmmqK
KqmQmmmKKmmmQmqK
KqmmmmmmmmmmmmqK
KqqqqqqqqqqqqqqK
KKKKKKKKKKKKKKKK
''')
    c = Canvas()
    c.overlay(note, 4, 2)
    c.overlay(note, 2, 6)
    c.overlay(note, 0, 10)
    return c.rows()


add('b9', banknotes(), {'m': '#d4f2bd', 'q': '#74c463', 'Q': '#2f7d32'})

SMALL_BALLOON = grid('''
,,KKKK,,
,KUUUUK,
KUUUUUUK
KUUUUUUK
KUUUUUUK
KUUUUUUK
,KUUUUK,
,,KUUK,,
,,,kk,,,
''')


def three_balloons():
    c = Canvas()
    c.overlay('''
,,,,W,,,,,,,,W,,
,,,,,W,,,,,,W,,,
,,,,,W,,,,,W,,,,
,,,,,,W,,,,W,,,,
,,,,,,,W,,W,,,,,
,,,,,,,W,,W,,,,,
,,,,,,,,WW,,,,,,
,,,,,,,KKKK,,,,,
,,,,,,KRRKRRK,,,
,,,,,,KRKKKRK,,,
,,,,,,,K,,,K,,,,
''', 2, 9)
    b = swap(light(SMALL_BALLOON, 'U', 'u', 'V'), {'k': 'u'})
    c.overlay(b, 0, 0)
    c.overlay(b, 12, 0)
    c.overlay(b, 6, 3)
    return c.rows()


add('b10', three_balloons())

# ---------------------------------------------------------------- walls

add('b21', *framed('''
ZZZZZZZZZZZZZZZZ
ZZKKKZZZZZZKKKZZ
ZKNTNKKKKKKNTNKZ
ZKNNNNNNNNNNNNKZ
ZZKNNNNNNNNNNKZZ
ZZKNNKNNNNKNNKZZ
ZZKNNNTTTTNNNKZZ
ZZKNNTTKKTTNNKZZ
ZZZKNNTTTTNNKZZZ
ZZKKKRRKKRRKKKZZ
ZKNNKNRRRRNKNNKZ
ZKNNKNTTTTNKNNKZ
ZZKKKTTTTTTKKKZZ
ZZZKNNNTTNNNKZZZ
ZZKTTNKKKKNTTKZZ
ZZKKKKZZZZKKKKZZ
''', '#cdeaff'))

add('b22', *framed('''
ZZZZZZZZZZZZZZZZ
ZZZKKZZZZZZZZZZZ
ZZKWnKKZZZZZZZZZ
ZKWWWnnKZZZZZZZZ
KWKWWWnnKZZZZZZZ
KWWWWWWnKZZZZZZZ
ZKKKKWWWnKKKKKKZ
ZZZZKWWWWRRRWWKK
ZZZZKWWWWRRRWWKn
ZZZZZKwWWWWWWwKn
ZZZZZKWKKKKKKWKZ
ZZZZZKWKZZZZKWKZ
ZZZZZKwKZZZZKwKZ
KKZZZKKKKKKKKKKK
ZKRRRRRRRRRRRRKZ
ZZKKKKKKKKKKKKZZ
''', '#ffe2ee'))

add('b23', *framed('''
ZZZZZZZZZZZZZZZZ
ZZZZZZZZZZZZZZZZ
ZZZKKKKKKKKKKZZZ
ZZKRRYRRRRYRRKZZ
ZKRRRYRRRRYRRRKZ
ZKrrrYrrrrYrrrKZ
KKKKKKKYYKKKKKKK
KRRRRYKYYKYRRRRK
KRRRRYRKKRYRRRRK
KRRRRYRRRRYRRRRK
KRRRRYRRRRYRRRRK
KrrrrYrrrrYrrrrK
KrrrrYrrrrYrrrrK
KKKKKKKKKKKKKKKK
ZKnKZZZZZZZZKnKZ
ZZZZZZZZZZZZZZZZ
''', '#dcf5d6'))

add('b24', *framed('''
ZZZZZZZZZZZZZZZZ
ZZZKKKKZZZZZZZKK
ZZKWLBLKZZZZZKZZ
ZKWLBLLLKZZZZKZZ
ZKLBLLBLLKZZKZZZ
KWLBLLBLLLKZKZZZ
KKKKKKKKKKKKKKKZ
KWWWWWWWWWWWWWKZ
KBBBBBBBBBBBBBKZ
ZKbBBBBBBBBBbKZZ
ZZKKKKKKKKKKKZZZ
ZZKKKZZZZZKKKZZZ
ZKAWAKZZZKAWAKZZ
ZKWKWKZZZKWKWKZZ
ZKAWAKZZZKAWAKZZ
ZZKKKZZZZZKKKZZZ
''', '#efe3ff'))


def footballs():
    c = Canvas(16, 16, 'Z')
    c.overlay('''
GGgGGGgGGGGgGGGg
ggGggGggGgGggGGg
''', 0, 14)
    c.overlay('''
,,KKKK,,
,KWKKWK,
KWWWWWWK
KKWKKWwK
KWWKKWwK
KWWWWwwK
,KKWwwK,
,,KKKK,,
''', 8, 1)
    c.overlay('''
,,,KKKKK,,,
,KKWKKKWKK,
,KWWWKWWWK,
KWWWWWWWWWK
KKWWWKWWWKK
KKWWKKKWWwK
KWWWKKKWWwK
KWWWWWWWWwK
,KWWWWWWwK,
,KKKWWwKKK,
,,,KKKKK,,,
''', 1, 5)
    return c.rows()


add('b25', *framed('\n'.join(footballs()), '#d9f1ff'))

add('b26', *framed('''
ZZZZZZZZZZZZZZZZ
ZZZZKKKKKKKKZZZZ
ZZKKTTTTTTTTKKZZ
ZKnnKTTTTTTKnnKZ
KnnnKTTTTTTKnnnK
KnnKTTKTTKTTKnnK
KnnKTTKTTKTTKnnK
KnnKTTTTTTTTKnnK
ZKKKTTWWWWTTKKKZ
ZZZKTWWKKWWTKZZZ
ZZZKTWWKKWWTKZZZ
ZZZZKWWWKWWKZZZZ
ZZZZZKWRRWKZZZZZ
ZZZZZZKRRKZZZZZZ
ZZZZZZZKKZZZZZZZ
ZZZZZZZZZZZZZZZZ
''', '#fff3c2'))


def balloon_bunch():
    c = Canvas(16, 16, 'Z')
    c.overlay('''
,,,,A,,,,,A,,,,
,,,,,A,,,A,,,,,
,,,,,,A,A,,,,,,
,,,,,,,A,,,,,,,
,,,,,,,A,,,,,,,
''', 0, 11)
    ball = light(SMALL_BALLOON, 'U', 'u', 'V')
    c.overlay(swap(ball, {'U': 'R', 'u': 'r', 'V': 'W', 'k': 'r'}), 0, 0)
    c.overlay(swap(ball, {'U': 'Y', 'u': 'y', 'V': 'W', 'k': 'y'}), 8, 0)
    c.overlay(swap(ball, {'U': 'B', 'u': 'b', 'V': 'W', 'k': 'b'}), 4, 3)
    return c.rows()


add('b27', *framed('\n'.join(balloon_bunch()), '#dff0ff'))


def fish_bowl():
    c = Canvas(16, 16, 'Z')
    c.blob(ellipse(8.0, 9.0, 7.2, 6.5), 'L', 'B', 'W', hi_at=(-0.55, -0.3, 0.18))
    c.overlay('''
,,KKKKKKKKKK,,
,KwwwwwwwwwwK,
''', 1, 1)
    c.overlay('''
,,,,,,,,,,,,,
,,,KOOO,,,,,,
,,KOOKOOK,KK,
,,KOOOOOOKOK,
,,,KOOOOK,KK,
''', 2, 6)
    c.overlay('''
,,,,,,,,,,,,
,,GG,,,,,,,,
,,,G,,YYYY,,
YYYGYYYYYYYY
''', 2, 11)
    return c.rows()


add('b28', *framed('\n'.join(fish_bowl()), '#ffe8d2'))

add('b29', *framed('''
ZZZZZZZZZZZZZZZZ
ZKKZZZZZZZZZZKKZ
ZKOKZZZZZZZZKOKZ
ZKOPKKKKKKKKPOKZ
ZKOOOOoOOoOOOOKZ
KOOOOOoOOoOOOOOK
KOOWWOOOOOOWWOOK
KOOEGOOOOOOEGOOK
KOOOOOOOOOOOOOOK
KWWWOOOPPOOOWWWK
ZKWWWOOKKOOWWWKZ
ZZKWWWKWWKWWWKZZ
ZZZKKWWWWWWKKZZZ
ZZZZZKKKKKKZZZZZ
ZZZZZZZZZZZZZZZZ
ZZZZZZZZZZZZZZZZ
''', '#e8e4ff'))


# ---------------------------------------------------------------- window icon
# Wobbo's face for the smallest window icons, where a drawing would blur.

ICON16 = grid('''
......KKKK......
......KWWK......
....KKKWWKKK....
...KBBLBBBBBK...
..KBLBBBBBBBbK..
.KBBBBBBBBBBBbK.
.KLLLLLLLLLLLLK.
KSKhSSSSSSSSsKSK
KSKSSEESSEESsKSK
.KKSSEESSEESsKK.
..KSPPSSSSPPsK..
..KSSSSMMSSSsK..
...KsSSSSSSsK...
....KKssssKK....
......KKKK......
................
''')


def xpm_text(name, g, pal):
    used = sorted(set(''.join(g)))
    lines = ['/* XPM */', 'static const char *%s[] = {' % name,
             '"%d %d %d 1",' % (len(g[0]), len(g), len(used))]
    for c in used:
        col = pal[c]
        lines.append('"%s c %s",' % (c, 'None' if col is None else col))
    for i, r in enumerate(g):
        lines.append('"%s"%s' % (r, ',' if i < len(g) - 1 else ''))
    lines.append('};')
    return '\n'.join(lines) + '\n'


def qrc_text(names):
    lines = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/">']
    lines += ['    <file>%s</file>' % n for n in names]
    lines += ['</qresource>', '</RCC>']
    return '\n'.join(lines) + '\n'


def outputs():
    """Every file the script makes, by its path under assets/, and its text."""
    files = {}
    for name, g in TILES.items():
        files['tiles/%s.xpm' % name] = xpm_text(name, g, PALS[name])
    files['icon/wobbo16.xpm'] = xpm_text('wobbo16', ICON16, BASE)
    names = ['tiles/%s.xpm' % n for n in sorted(TILES, key=lambda n: (len(n), n))]
    files['art.qrc'] = qrc_text(names + ['icon/wobbo16.xpm'])
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = os.path.normpath(os.path.join(here, '..', '..', 'assets'))
    files = outputs()
    if '--check' in sys.argv[1:]:
        differ = []
        for rel, text in sorted(files.items()):
            path = os.path.join(assets, rel)
            try:
                with open(path, newline='') as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                differ.append(rel)
        for folder in ('tiles', 'icon'):
            folder_path = os.path.join(assets, folder)
            for name in sorted(os.listdir(folder_path) if os.path.isdir(folder_path) else []):
                rel = folder + '/' + name
                if name.endswith('.xpm') and rel not in files:
                    differ.append(rel + ' (not made by the script)')
        if differ:
            print('tiles.py: these files in assets/ differ from what the script makes '
                  '(run python3 tools/art/tiles.py to write them):')
            for rel in differ:
                print('  assets/' + rel)
            sys.exit(1)
        print('tiles.py: the %d files in assets/ are as the script makes them' % len(files))
        return
    for rel, text in files.items():
        path = os.path.join(assets, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', newline='') as f:
            f.write(text)


if __name__ == '__main__':
    main()
