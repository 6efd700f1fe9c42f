"""Parallax layers, three per stage: far (opaque sky), mid and near (clear
above their silhouettes). Every layer is 1024 x 512 and tiles horizontally:
ridges are sums of sines with whole periods across the width, and anything
that crosses an edge is drawn again one width over."""

import math
import random

from svg import OUTLINE, Sprite, circle, ellipse, path, poly, rect

W, H = 1024, 512


def ridge(base, waves, step=8):
    """Points of a periodic skyline: waves are (amplitude, cycles, phase)."""
    return [(x, base + sum(a * math.sin(2 * math.pi * k * x / W + p) for a, k, p in waves))
            for x in range(0, W + 1, step)]


def ground(points, fill, sw=5, down=True):
    """Close a skyline to the bottom (or to the top when down is False)."""
    # The closing edges run outside the picture so no outline shows at the seams.
    edge = H + 8 if down else -8
    (x0, y0), (x1, y1) = points[0], points[-1]
    return poly([(x0 - 8, y0)] + points + [(x1 + 8, y1), (x1 + 8, edge), (x0 - 8, edge)],
                fill, OUTLINE, sw)


def tiled(draw, x, reach):
    """Draw something centred near x, and again a width over if it reaches
    past an edge."""
    out = draw(x)
    if x + reach > W:
        out += draw(x - W)
    if x - reach < 0:
        out += draw(x + W)
    return out


def _y_at(points, x):
    step = points[1][0] - points[0][0]
    i = min(int(x // step), len(points) - 2)
    (x0, y0), (x1, y1) = points[i], points[i + 1]
    return y0 + (y1 - y0) * (x - x0) / step


def _sky(s, top, bottom):
    return rect(0, 0, W, H, s.linear([(0, top), (1, bottom)]), None)


def _cloud(x, y, r, fill, opacity=None):
    return (circle(x, y, r, fill, OUTLINE, 4, opacity) + circle(x + r, y - r * 0.5, r * 1.2, fill, OUTLINE, 4, opacity)
            + circle(x + r * 2.2, y, r, fill, OUTLINE, 4, opacity)
            + rect(x, y - r * 0.2, r * 2.2, r, fill, None, opacity=opacity))


# --- coast -------------------------------------------------------------------

def coast_far(name="bg_coast_far"):
    s = Sprite(name, W, H)
    sun = s.radial([(0, "#fff9c4"), (0.5, "#ffee58", 0.8), (1, "#ffee58", 0)])
    hills = ridge(380, [(24, 2, 0.3), (12, 5, 1.1)])
    s.add(_sky(s, "#5ec4ff", "#e3f6ff"), circle(780, 120, 110, sun, None),
          circle(780, 120, 46, "#fff59d", OUTLINE, 4))
    for x, y, r in ((90, 110, 26), (420, 70, 20), (620, 160, 18)):
        s.add(_cloud(x, y, r, "#ffffff"))
    s.add(ground(hills, "#9ec9e8", 4))
    return s


def coast_dusk():
    """The coast's sky at sunset, for the ending."""
    return coast_far("bg_coast_dusk").dimmed("#ffd8b8")


def coast_mid():
    s = Sprite("bg_coast_mid", W, H)
    hills = ridge(340, [(40, 3, 0.0), (14, 7, 2.0)])
    s.add(ground(hills, s.linear([(0, "#7cd67f"), (1, "#2e7d32")])))

    def palm(x):
        y = _y_at(hills, x % W) + 6
        return (path(f"M{x},{y} C{x + 6},{y - 40} {x + 2},{y - 70} {x + 12},{y - 96}",
                     stroke=OUTLINE, sw=12)
                + path(f"M{x},{y} C{x + 6},{y - 40} {x + 2},{y - 70} {x + 12},{y - 96}",
                       stroke="#8d6e63", sw=6)
                + "".join(path(f"M{x + 12},{y - 96} Q{x + 12 + dx * 0.6},{y - 126} {x + 12 + dx},{y - 96 + dy}",
                               "none", OUTLINE, 8) +
                          path(f"M{x + 12},{y - 96} Q{x + 12 + dx * 0.6},{y - 126} {x + 12 + dx},{y - 96 + dy}",
                               "none", "#43a047", 4)
                          for dx, dy in ((-44, 10), (44, 10), (-30, 30), (30, 30))))
    for x in (150, 520, 860):
        s.add(tiled(palm, x, 60))
    return s


def coast_near():
    s = Sprite("bg_coast_near", W, H)
    dunes = ridge(450, [(18, 2, 1.5), (8, 9, 0.4)])
    s.add(ground(dunes, s.linear([(0, "#ffe0a3"), (1, "#d9a55f")])))
    for x in (80, 300, 610, 900):
        y = _y_at(dunes, x) + 4
        s.add(path(f"M{x},{y} L{x - 10},{y - 30} M{x},{y} L{x},{y - 38} M{x},{y} L{x + 10},{y - 28}",
                   stroke="#558b2f", sw=5))
    for x, y in ((200, 480), (720, 476)):
        s.add(ellipse(x, y, 34, 16, "#8d8d8d", OUTLINE, 4))
    return s


# Where the terrain fills the view, the middle and near layers are darker, so
# they are not taken for something solid.
CAVES_DIM, FORTRESS_DIM, BASE_DIM = "#b8b0c0", "#a8aab8", "#8a9098"


# --- caves -------------------------------------------------------------------

def caves_far():
    s = Sprite("bg_caves_far", W, H)
    s.add(_sky(s, "#2a1540", "#140a24"))
    rnd = random.Random(7)
    for x in range(0, W, 128):
        s.add(rect(x + 30, 0, 44, H, "#341d4e", None))
    for _ in range(26):
        x, y = rnd.randrange(20, W - 20), rnd.randrange(60, H - 60)
        s.add(circle(x, y, rnd.choice((3, 4, 6)), "#ce93d8", None, opacity=0.7))
    return s


def caves_mid():
    s = Sprite("bg_caves_mid", W, H)
    rock = "#5d3d6b"
    roof = ridge(70, [(20, 3, 0.6), (10, 8, 0.0)])
    floor = ridge(450, [(22, 2, 2.2), (10, 6, 1.0)])
    s.add(ground(roof, rock, down=False), ground(floor, rock))
    for x in range(40, W, 128):
        y = _y_at(roof, x) - 4
        s.add(poly([(x - 26, y), (x, y + 90), (x + 26, y)], rock, OUTLINE, 5))
        y = _y_at(floor, x + 64) + 4
        s.add(poly([(x + 64 - 22, y), (x + 64, y - 70), (x + 64 + 22, y)], rock, OUTLINE, 5))
    return s.dimmed(CAVES_DIM)


def caves_near():
    s = Sprite("bg_caves_near", W, H)
    rock = "#2b1a2e"
    roof = ridge(30, [(14, 4, 1.3), (8, 11, 0.2)])
    floor = ridge(486, [(12, 3, 0.1), (6, 10, 2.0)])
    s.add(ground(roof, rock, down=False), ground(floor, rock))
    for x in (100, 360, 700, 930):
        y = _y_at(floor, x) + 2
        s.add(tiled(lambda x: poly([(x - 10, y), (x, y - 40), (x + 10, y)], "#ea80fc", OUTLINE, 4), x, 12))
    return s.dimmed(CAVES_DIM)


# --- city at night -----------------------------------------------------------

def city_far():
    s = Sprite("bg_city_far", W, H)
    rnd = random.Random(3)
    s.add(_sky(s, "#0b1033", "#33307a"), circle(210, 110, 50, "#fff8e1", OUTLINE, 4),
          circle(232, 96, 40, "#ede7c6", None, opacity=0.5))
    for _ in range(60):
        x, y = rnd.randrange(8, W - 8), rnd.randrange(8, 380)
        s.add(circle(x, y, rnd.choice((1.5, 2.0, 3.0)), "#ffffff", None, opacity=0.9))
    return s


def _skyline(s, seed, top, spread, fill, window, sw):
    rnd = random.Random(seed)
    x = 0
    widths = []
    while x < W:
        w = min(rnd.choice((64, 80, 96, 112)), W - x)
        widths.append((x, w))
        x += w
    out = []
    for x, w in widths:
        y = top + rnd.randrange(0, spread)
        out.append(rect(x, y, w, H - y + 4, fill, OUTLINE, sw))
        for wy in range(y + 18, H - 20, 30):
            for wx in range(x + 12, x + w - 16, 22):
                if rnd.random() < 0.45:
                    out.append(rect(wx, wy, 10, 14, window, None))
    return "".join(out)


def city_mid():
    s = Sprite("bg_city_mid", W, H)
    s.add(_skyline(s, 11, 200, 140, "#2c3566", "#ffe082", 4))
    return s


def city_near():
    s = Sprite("bg_city_near", W, H)
    s.add(_skyline(s, 5, 370, 80, "#141a3a", "#ffca28", 5))
    for x in (150, 600):
        s.add(rect(x, 300, 6, 80, "#37474f", OUTLINE, 3), circle(x + 3, 300, 7, "#ff1744", OUTLINE, 3))
    return s


# --- fortress ----------------------------------------------------------------

def fortress_far():
    s = Sprite("bg_fortress_far", W, H)
    peaks = [(x, 200 + 320 * abs(((x / 256.0) % 1) - 0.5)) for x in range(0, W + 1, 32)]
    s.add(_sky(s, "#4a148c", "#ff8a65"), circle(512, 360, 90, "#ffcc80", None, opacity=0.8),
          ground(peaks, "#5e3a6e", 4))
    return s


def fortress_mid():
    s = Sprite("bg_fortress_mid", W, H)
    stone = s.linear([(0, "#a1a1b5"), (1, "#5c5c70")])
    wall_top = 320
    outline = [(0, wall_top)]
    for x in range(0, W, 64):
        outline += [(x + 32, wall_top), (x + 32, wall_top - 24), (x + 64, wall_top - 24), (x + 64, wall_top)]
    s.add(ground(outline, stone))
    for x in range(0, W, 256):
        def tower(x):
            t = 200
            pts = [(x + 40, H), (x + 40, t), (x + 52, t), (x + 52, t - 20), (x + 72, t - 20),
                   (x + 72, t), (x + 88, t), (x + 88, t - 20), (x + 108, t - 20), (x + 108, t),
                   (x + 120, t), (x + 120, H)]
            return (poly(pts, stone, OUTLINE, 5)
                    + rect(x + 72, 250, 16, 30, "#1b1530", None, r=8)
                    + rect(x + 79, 130, 4, 50, OUTLINE, None)
                    + poly([(x + 83, 132), (x + 110, 142), (x + 83, 152)], "#e8262b", OUTLINE, 3))
        s.add(tower(x))
    for y in range(350, H, 36):
        off = 0 if (y // 36) % 2 else 32
        s.add("".join(path(f"M{x},{y} L{x},{y + 36}", stroke="#4a4a5c", sw=3)
                      for x in range(off, W + 1, 64)),
              path(f"M0,{y} L{W},{y}", stroke="#4a4a5c", sw=3))
    return s.dimmed(FORTRESS_DIM)


def fortress_near():
    s = Sprite("bg_fortress_near", W, H)
    for i, x in enumerate(range(0, W, 32)):
        top = 410 + 18 * math.sin(2 * math.pi * 3 * x / W) + (10 if i % 2 else 0)
        s.add(poly([(x + 2, H), (x + 2, top + 14), (x + 16, top), (x + 30, top + 14), (x + 30, H)],
                   "#6d4c41", OUTLINE, 4))
    s.add(rect(0, 462, W, 20, "#e8262b", None))
    s.add("".join(poly([(x, 482), (x + 20, 462), (x + 40, 462), (x + 20, 482)], OUTLINE, None)
                  for x in range(0, W, 40) if x + 40 <= W))
    s.add(path(f"M0,462 L{W},462 M0,482 L{W},482", stroke=OUTLINE, sw=4))
    return s.dimmed(FORTRESS_DIM)


# --- storm -------------------------------------------------------------------

def storm_far():
    s = Sprite("bg_storm_far", W, H)
    s.add(_sky(s, "#1c262b", "#58707a"))
    for x in (260, 760):
        bolt = [(x, 0), (x - 30, 140), (x + 10, 140), (x - 40, 300), (x + 40, 120), (x, 120), (x + 30, 0)]
        s.add(poly(bolt, "#fff176", OUTLINE, 4, opacity=0.9))
    return s


def storm_mid():
    s = Sprite("bg_storm_mid", W, H)
    base = ridge(120, [(26, 4, 0.5), (12, 9, 1.7)])
    bumps = "".join(tiled(lambda x: circle(x, _y_at(base, x % W), 46, "#37474f", OUTLINE, 5), x, 46)
                    for x in range(0, W, 96))
    s.add(bumps, ground(base, "#37474f", 5, down=False),
          rect(0, 0, W, 60, "#37474f", None))
    return s


def storm_near():
    s = Sprite("bg_storm_near", W, H)
    rnd = random.Random(9)
    streaks = []
    for _ in range(70):
        x, y = rnd.randrange(0, W), rnd.randrange(0, H - 60)
        streaks.append(tiled(lambda x: path(f"M{x},{y} L{x - 18},{y + 56}", stroke="#b3e5fc", sw=3,
                                            opacity=0.55), x, 18))
    s.add("".join(streaks))
    return s


# --- enemy base --------------------------------------------------------------

def base_far():
    s = Sprite("bg_base_far", W, H)
    s.add(_sky(s, "#0f2a2e", "#1f4d52"))
    s.add("".join(path(f"M{x},0 L{x},{H}", stroke="#2b6168", sw=3) for x in range(0, W + 1, 64)))
    s.add("".join(path(f"M0,{y} L{W},{y}", stroke="#2b6168", sw=3) for y in range(0, H, 64)))
    for x, y in ((128, 128), (448, 256), (768, 64), (896, 320)):
        s.add(rect(x + 8, y + 8, 48, 48, "#26c6da", None, opacity=0.35))
    return s


def base_mid():
    s = Sprite("bg_base_mid", W, H)
    metal = s.linear([(0, "#5f8d96"), (1, "#2f4f56")], 0, 0, 1, 0)
    for x in (60, 330, 620, 860):
        h = 220 + (x * 7) % 120
        s.add(rect(x, H - h, 90, h + 4, metal, OUTLINE, 5),
              rect(x + 20, H - h + 20, 50, 14, "#ff1744", OUTLINE, 3),
              circle(x + 45, H - h - 16, 14, "#90a4ae", OUTLINE, 4))
    s.add(rect(0, 360, W, 26, "#78909c", OUTLINE, 5))
    s.add("".join(rect(x, 354, 14, 38, "#546e7a", OUTLINE, 3) for x in range(40, W, 128)))
    return s.dimmed(BASE_DIM)


def base_near():
    s = Sprite("bg_base_near", W, H)
    truss = "".join(path(f"M{x},440 L{x + 64},500 M{x + 64},440 L{x + 128},500 M{x + 64},440 L{x + 64},500",
                         stroke=OUTLINE, sw=8) +
                    path(f"M{x},440 L{x + 64},500 M{x + 64},440 L{x + 128},500 M{x + 64},440 L{x + 64},500",
                         stroke="#ffa000", sw=4)
                    for x in range(0, W, 128))
    s.add(truss)
    s.add(rect(-4, 428, W + 8, 16, "#ffd600", OUTLINE, 4), rect(-4, 496, W + 8, 20, "#ffd600", OUTLINE, 4))
    s.add("".join(poly([(x, 444), (x + 12, 428), (x + 24, 428), (x + 12, 444)], OUTLINE, None)
                  for x in range(0, W, 24)))
    for x in (200, 712):
        s.add(poly([(x - 20, 428), (x, 392), (x + 20, 428)], "#ffd600", OUTLINE, 4),
              rect(x - 2, 404, 4, 12, OUTLINE, None), circle(x, 421, 2.5, OUTLINE, None))
    return s.dimmed(BASE_DIM)


SPRITES = [coast_far, coast_dusk, coast_mid, coast_near, caves_far, caves_mid, caves_near,
           city_far, city_mid, city_near, fortress_far, fortress_mid, fortress_near,
           storm_far, storm_mid, storm_near, base_far, base_mid, base_near]
