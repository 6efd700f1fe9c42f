"""Pick-ups, bonus points, the shield bubble and short-lived effects.

Pick-ups and bonuses are round glowing tokens with a big letter or number;
bonus coins have a notched rim, power-ups a plain rim with sparkles."""

import math

from svg import OUTLINE, Sprite, circle, path, poly, rect, star, text

BONUS_COLOURS = {
    5: ("#ffcc80", "#e65100"),
    10: ("#e1f5fe", "#4f83cc"),
    20: ("#fff59d", "#f9a825"),
    30: ("#b9f6ca", "#00a152"),
    50: ("#f8bbd0", "#c2185b"),
}

PICKUPS = {
    "mfire": ("M", "#ff8a65", "#d84315"),
    "qfire": ("Q", "#84ffff", "#0091ea"),
    "shield": ("S", "#b9f6ca", "#00c853"),
    "mbomb": ("B", "#e1bee7", "#7b1fa2"),
}


def _glow(s, colour):
    halo = s.radial([(0, colour, 0.9), (0.6, colour, 0.45), (1, colour, 0)])
    return circle(64, 64, 63, halo, None)


def bonus(value):
    def make():
        light, dark = BONUS_COLOURS[value]
        s = Sprite(f"bonus_{value}", 128, 128)
        face = s.radial([(0, light), (1, dark)], 0.4, 0.35, 0.75)
        notches = "".join(
            rect(64 + 44 * math.cos(a) - 4, 64 + 44 * math.sin(a) - 4, 8, 8, OUTLINE, None)
            for a in (i * math.pi / 8 for i in range(16)))
        digits = str(value)
        size = 44 if len(digits) == 2 else 52
        s.add(
            _glow(s, light),
            circle(64, 64, 48, dark, sw=5),
            notches,
            circle(64, 64, 38, face, sw=4),
            text(digits, 64, 64 - size / 2, size, "#ffffff", weight=0.18),
        )
        return s
    make.__name__ = f"bonus_{value}"
    return make


def pickup(kind):
    def make():
        letter, light, dark = PICKUPS[kind]
        s = Sprite(f"pickup_{kind}", 128, 128)
        face = s.radial([(0, "#ffffff"), (0.35, light), (1, dark)], 0.38, 0.32, 0.75)
        s.add(
            _glow(s, light),
            circle(64, 64, 46, face, sw=5),
            circle(64, 64, 38, "none", stroke="#ffffff", sw=4, opacity=0.8),
            text(letter, 64, 36, 56, "#ffffff", weight=0.2),
            poly(star(100, 26, 12, 3, 4), "#ffffff", sw=2),
            poly(star(26, 100, 8, 2, 4), "#ffffff", sw=2),
        )
        return s
    make.__name__ = f"pickup_{kind}"
    return make


def shield():
    s = Sprite("shield", 256, 256)
    bubble = s.radial([(0, "#80d8ff", 0.05), (0.7, "#40c4ff", 0.25), (1, "#00b0ff", 0.7)])
    s.add(
        circle(128, 128, 122, bubble, stroke="#01579b", sw=6, opacity=0.9),
        circle(128, 128, 112, "none", stroke="#e1f5fe", sw=4, opacity=0.6),
        path("M56,80 C70,52 98,36 128,34", stroke="#ffffff", sw=12, opacity=0.8),
        circle(196, 178, 8, "#ffffff", None, opacity=0.7),
    )
    return s


def _burst(radius, points, colours, inner):
    out = []
    for i, c in enumerate(colours):
        r = radius * (1 - 0.28 * i)
        out.append(poly(star(64, 64, r, r * inner, points, rot=-90 + 11 * i), c,
                        OUTLINE if i == 0 else None, 4))
    return "".join(out)


def explode(frame):
    def make():
        s = Sprite(f"explode_{frame}", 128, 128)
        if frame == 0:
            s.add(_burst(34, 8, ["#fff176", "#ffffff"], 0.5))
        elif frame == 1:
            s.add(_burst(56, 10, ["#ff6d00", "#ffca28", "#fffde7"], 0.55))
        elif frame == 2:
            s.add(
                circle(38, 44, 22, "#9e9e9e", sw=4),
                circle(90, 40, 20, "#9e9e9e", sw=4),
                circle(84, 90, 24, "#9e9e9e", sw=4),
                _burst(60, 12, ["#d50000", "#ff6d00", "#ffd54f"], 0.62),
            )
        else:
            s.add(
                circle(40, 50, 24, "#bdbdbd", stroke="#616161", sw=4, opacity=0.8),
                circle(84, 42, 22, "#bdbdbd", stroke="#616161", sw=4, opacity=0.8),
                circle(70, 84, 28, "#9e9e9e", stroke="#616161", sw=4, opacity=0.8),
                circle(30, 92, 6, "#ff6d00", None),
                circle(104, 80, 5, "#ffca28", None),
                circle(60, 24, 4, "#ff6d00", None),
            )
        return s
    make.__name__ = f"explode_{frame}"
    return make


def sea(frame):
    # 1024 wide, waves of 128 so the strip tiles; frame 1 is half a wave on
    def make():
        s = Sprite(f"sea_{frame}", 1024, 128)
        water = s.linear([(0, "#29b6f6"), (0.5, "#0277bd"), (1, "#01335e")])
        phase = math.pi * frame
        top = [(x, 26 + 9 * math.sin(2 * math.pi * x / 128 + phase)) for x in range(0, 1025, 8)]
        body = [(-8, top[0][1])] + top + [(1032, top[-1][1]), (1032, 136), (-8, 136)]
        crest = "M" + " L".join(f"{x},{y:.1f}" for x, y in top)
        glints = "".join(
            path(f"M{x0},{y} L{x0 + 36},{y}", stroke="#b3e5fc", sw=4, opacity=0.7)
            for i in range(8)
            for x0, y in [((i * 128 + 40 + 64 * frame) % 1024, 62 + 20 * (i % 2))]
            if x0 + 36 <= 1024)
        s.add(
            poly(body, water, None),
            glints,
            path(crest, stroke=OUTLINE, sw=8),
            path(crest, stroke="#e1f5fe", sw=4),
        )
        return s
    make.__name__ = f"sea_{frame}"
    return make


def puff():
    # nearly white so colour cycling can tint it
    s = Sprite("puff", 64, 64)
    s.add(
        circle(24, 36, 16, "#f5f5f5", stroke="#9e9e9e", sw=3),
        circle(40, 26, 16, "#ffffff", stroke="#9e9e9e", sw=3),
        circle(42, 42, 13, "#eeeeee", stroke="#9e9e9e", sw=3),
    )
    return s


def goal():
    s = Sprite("goal", 128, 256)
    cells = "".join(rect(24 + 16 * c, 20 + 16 * r, 16, 16, OUTLINE, None)
                    for r in range(4) for c in range(6) if (r + c) % 2)
    s.add(
        rect(14, 12, 8, 226, "#cfd8dc", r=3, sw=3),
        rect(24, 20, 96, 64, "#ffffff", None),
        cells,
        rect(24, 20, 96, 64, "none", sw=4),
        circle(18, 12, 8, "#ffd600", sw=3),
        rect(2, 234, 124, 18, "#ffd600", r=6, sw=4),
        path("M10,243 L118,243", stroke=OUTLINE, sw=3),
    )
    return s


def checkpoint():
    s = Sprite("checkpoint", 64, 128)
    s.add(
        rect(8, 10, 6, 110, "#cfd8dc", r=2, sw=3),
        path("M14,14 L58,24 L14,50 Z", "#00e676", sw=4),
        path("M22,30 L28,36 L40,24", stroke="#ffffff", sw=4),
        circle(11, 10, 6, "#ffd600", sw=3),
        rect(0, 116, 28, 10, "#546e7a", r=3, sw=3),
    )
    return s


SPRITES = ([bonus(v) for v in (5, 10, 20, 30, 50)]
           + [pickup(k) for k in PICKUPS]
           + [shield] + [explode(i) for i in range(4)] + [sea(0), sea(1), puff, goal, checkpoint])
