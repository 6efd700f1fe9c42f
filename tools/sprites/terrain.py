"""Walls, cave rock and doors: everything solid. Deadly things carry red and
black warning stripes or spikes."""

from svg import OUTLINE, Sprite, circle, path, poly, rect, stripes


def wall():
    s = Sprite("wall", 128, 128)
    steel = s.linear([(0, "#90a4ae"), (1, "#455a64")], 0, 0, 1, 1)
    rivets = "".join(circle(x, y, 4, "#cfd8dc", sw=2.5) for x in (28, 100) for y in (40, 88))
    s.add(
        rect(2, 2, 124, 124, steel, sw=4),
        stripes(2, 2, 124, 18, 16),
        stripes(2, 108, 124, 18, 16),
        path("M2,20 L126,20 M2,108 L126,108", stroke=OUTLINE, sw=4),
        path("M14,64 L114,64 M64,24 L64,104", stroke="#37474f", sw=4),
        rivets,
        rect(2, 2, 124, 124, "none", sw=4),
    )
    return s


def wall_cave():
    s = Sprite("wall_cave", 128, 128)
    rock = s.linear([(0, "#8d6e63"), (1, "#3e2723")], 0, 0, 1, 1)
    s.add(
        path("M2,10 L20,2 L46,8 L70,0 L96,6 L126,2 L124,40 L128,70 L122,100 L126,126 "
             "L90,122 L60,128 L30,122 L0,126 L6,90 L0,60 L4,30 Z", rock, sw=4),
        path("M20,30 L40,44 L36,62 M84,20 L72,40 L92,56 M30,96 L52,84 L70,100 "
             "M96,80 L110,92", stroke="#2d1b16", sw=4),
        poly([(54, 60), (62, 44), (70, 60), (62, 74)], "#ea80fc", sw=3),
        poly([(92, 102), (98, 92), (104, 102), (98, 112)], "#ea80fc", sw=3),
        path("M12,14 L40,12", stroke="#bcaaa4", sw=4),
    )
    return s


def _spike_rock(name, down):
    # A stalactite (down=True) or stalagmite: a jagged cone of rock with bright
    # tips so the point reads as the dangerous end.
    s = Sprite(name, 128, 256)
    rock = s.linear([(0, "#6d4c41"), (1, "#3e2723")], 0, 0, 1, 0)
    outline = [(0, 0), (128, 0), (116, 40), (104, 70), (110, 100), (90, 140), (84, 176),
               (70, 214), (64, 254), (56, 210), (42, 180), (36, 140), (18, 104), (22, 70),
               (10, 38)]
    tip = [(70, 214), (64, 254), (56, 210), (64, 222)]
    cracks = "M40,20 L52,60 L46,96 M88,24 L78,70 L86,110 M60,130 L66,170"
    if not down:
        outline = [(x, 256 - y) for x, y in outline]
        tip = [(x, 256 - y) for x, y in tip]
        cracks = "M40,236 L52,196 L46,160 M88,232 L78,186 L86,146 M60,126 L66,86"
    s.add(
        poly(outline, rock, sw=4),
        path(cracks, stroke="#2d1b16", sw=4),
        poly(tip, "#ff5252", sw=3),
    )
    return s


def rock_top():
    return _spike_rock("rock_top", True)


def rock_bottom():
    return _spike_rock("rock_bottom", False)


def _door(name, top):
    # A door leaf: the edge that meets the other leaf carries stripes and teeth.
    s = Sprite(name, 64, 256)
    steel = s.linear([(0, "#b0bec5"), (0.5, "#78909c"), (1, "#455a64")], 0, 0, 1, 0)
    edge_y = 208 if top else 16
    teeth_y = 240 if top else 16
    tip = 254 if top else 2
    teeth = [poly([(x, teeth_y), (x + 8, tip), (x + 16, teeth_y)], "#eceff1", sw=3)
             for x in (0, 16, 32, 48)]
    panel_y = (24, 112) if top else (64, 152)
    s.add(
        rect(4, 0 if top else 16, 56, 240, steel, sw=4),
        stripes(4, edge_y, 56, 32, 12, ("#ffd600", OUTLINE)),
        rect(4, edge_y, 56, 32, "none", sw=4),
        *teeth,
        rect(14, panel_y[0], 36, 72, "none", stroke="#37474f", sw=4),
        rect(14, panel_y[1], 36, 72, "none", stroke="#37474f", sw=4),
        rect(4, 0 if top else 16, 56, 240, "none", sw=4),
    )
    return s


def door_top():
    return _door("door_top", True)


def door_bottom():
    return _door("door_bottom", False)


# The deadly tops of the stages: one tile of each, 240 x 78, laid edge to edge
# along the kill line, which is the tile's bottom edge (tips included).
CEILING_W, CEILING_H = 240, 78


def _fringe(step, top):
    # A row of teeth hanging from `top` down to the tile's bottom edge.
    pts = [(0, top)]
    for x in range(0, CEILING_W, step):
        pts += [(x + step / 2, CEILING_H - 1), (x + step, top)]
    return pts


def ceiling_sky():
    """Open skies: a low bank of thundercloud with lightning along its foot."""
    s = Sprite("ceiling_sky", CEILING_W, CEILING_H)
    cloud = s.linear([(0, "#2b333d"), (1, "#4a5566")], 0, 0, 0, 1)
    bumps = "M0,0 L240,0 L240,52 " + "".join(
        f"A20,16 0 0 1 {240 - 40 * (k + 1)},52 " for k in range(6)) + "Z"
    bolts = "".join(path(f"M{x},56 L{x + 8},66 L{x + 2},68 L{x + 10},77", stroke="#ffe27a", sw=4)
                    for x in (16, 96, 176))
    s.add(
        path(bumps, cloud, sw=4),
        path("M30,18 L70,14 M120,22 L170,16", stroke="#6b7788", sw=4),
        bolts,
    )
    return s


def ceiling_rock():
    """Caves: the rock roof, its stalactite fringe tipped in red."""
    s = Sprite("ceiling_rock", CEILING_W, CEILING_H)
    rock = s.linear([(0, "#3e2723"), (1, "#8d6e63")], 0, 0, 0, 1)
    s.add(
        poly([(0, 0), (CEILING_W, 0)] + list(reversed(_fringe(40, 40))), rock, sw=4),
        path("M20,14 L60,22 L90,12 M140,20 L180,12 L220,22", stroke="#2d1b16", sw=4),
        "".join(poly([(x + 12, 62), (x + 20, 77), (x + 28, 62)], "#ff5252", sw=3) for x in range(0, 240, 40)),
    )
    return s


def ceiling_steel():
    """Built places: a girder with warning stripes and a row of spikes below."""
    s = Sprite("ceiling_steel", CEILING_W, CEILING_H)
    steel = s.linear([(0, "#455a64"), (1, "#90a4ae")], 0, 0, 0, 1)
    s.add(
        rect(0, 2, 240, 40, steel, sw=4),
        stripes(0, 30, 240, 12, 16),
        "".join(circle(x, 16, 4, "#cfd8dc", sw=2.5) for x in range(20, 240, 50)),
        "".join(poly([(x, 44), (x + 10, 77), (x + 20, 44)], "#eceff1", sw=3) for x in range(0, 240, 20)),
    )
    return s


SPRITES = [wall, wall_cave, rock_top, rock_bottom, door_top, door_bottom, ceiling_sky, ceiling_rock, ceiling_steel]
