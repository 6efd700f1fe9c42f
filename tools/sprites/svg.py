"""Small SVG building blocks shared by every sprite.

The game's SVG loader understands only plain shapes, paths and gradients, so
everything here is emitted as presentation attributes: no text, no CSS, no
filters, no <use>. Letters and digits come from a stroke font drawn as paths.
"""

import math
import re

OUTLINE = "#1b1530"


class Sprite:
    """One SVG document; gradient ids are prefixed with the sprite name so
    several sprites can sit in one contact sheet without clashing."""

    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.defs, self.body = [], []
        self._grad = 0
        self.dim = None

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = f"{self.name}_g{self._grad}"
        self._grad += 1
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{_pc(x1)}" y1="{_pc(y1)}" x2="{_pc(x2)}" y2="{_pc(y2)}">'
            + _stops(stops) + "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = f"{self.name}_g{self._grad}"
        self._grad += 1
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{_pc(cx)}" cy="{_pc(cy)}" r="{_pc(r)}" fx="{_pc(cx)}" fy="{_pc(cy)}">'
            + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    def dimmed(self, colour):
        """Every colour multiplied by `colour` ("#rrggbb"), as the game's tint
        would: the picture then needs no tint, which a software renderer pays
        for per pixel."""
        self.dim = colour
        return self

    def render(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{defs}' + "".join(self.body) + "</svg>\n")
        if self.dim:
            k = [int(self.dim[i:i + 2], 16) for i in (1, 3, 5)]
            text = re.sub(r"#([0-9a-fA-F]{6})\b", lambda m: "#" + "".join(
                f"{int(m.group(1)[2 * i:2 * i + 2], 16) * k[i] // 255:02x}" for i in range(3)), text)
        return text


def _pc(v):
    # Bounding-box gradient coordinates as percentages: the game's loader reads
    # bare numbers as pixels.
    return f"{v * 100:g}%"


def group(transform, *parts):
    return f'<g transform="{transform}">' + "".join(parts) + "</g>"


def _stops(stops):
    out = []
    for off, colour, *alpha in stops:
        op = f' stop-opacity="{alpha[0]}"' if alpha else ""
        out.append(f'<stop offset="{off}" stop-color="{colour}"{op}/>')
    return "".join(out)


def _paint(fill, stroke, sw, extra=""):
    s = f' fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"'
    return s + extra


def path(d, fill="none", stroke=OUTLINE, sw=4, opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}"{_paint(fill, stroke, sw, op)}/>'


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=4, opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{_n(cx)}" cy="{_n(cy)}" r="{_n(r)}"{_paint(fill, stroke, sw, op)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=4, opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<ellipse cx="{_n(cx)}" cy="{_n(cy)}" rx="{_n(rx)}" ry="{_n(ry)}"'
            f'{_paint(fill, stroke, sw, op)}/>')


def rect(x, y, w, h, fill, stroke=OUTLINE, sw=4, r=0, opacity=None):
    op = f' opacity="{opacity}"' if opacity is not None else ""
    rr = f' rx="{_n(r)}" ry="{_n(r)}"' if r else ""
    return (f'<rect x="{_n(x)}" y="{_n(y)}" width="{_n(w)}" height="{_n(h)}"{rr}'
            f'{_paint(fill, stroke, sw, op)}/>')


def poly(points, fill, stroke=OUTLINE, sw=4, closed=True, opacity=None):
    d = "M" + " L".join(f"{_n(x)},{_n(y)}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, opacity)


def _n(v):
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def star(cx, cy, r_out, r_in, points, rot=-90.0):
    """Corner list of a star, for spikes, bursts and rating stars."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def angry_eye(cx, cy, r, look=-1, brow_left_high=True):
    """A white eye with a pupil looking sideways and a slanted brow: the
    mark of every hostile thing in the game."""
    px = cx + look * r * 0.35
    sl = -1 if brow_left_high else 1
    brow = (f"M{_n(cx - r * 1.2)},{_n(cy - r * (1.0 - 0.5 * sl))} "
            f"L{_n(cx + r * 1.2)},{_n(cy - r * (1.0 + 0.5 * sl))}")
    return (ellipse(cx, cy, r, r * 0.9, "#ffffff", sw=max(2, r * 0.3))
            + circle(px, cy + r * 0.15, r * 0.45, OUTLINE, None)
            + path(brow, stroke=OUTLINE, sw=max(3, r * 0.55)))


def stripes(x, y, w, h, band, colours=("#e8262b", OUTLINE), slant=True):
    """Warning stripes filling a rectangle; diagonal bands clipped by hand
    (the loader has no clip paths)."""
    out = [rect(x, y, w, h, colours[0], None)]
    if not slant:
        i = 0
        while i * band < w:
            if i % 2:
                out.append(rect(x + i * band, y, min(band, w - i * band), h, colours[1], None))
            i += 1
        return "".join(out)
    k = -h
    i = 0
    while k < w:
        if i % 2:
            pts = _clip_band(x, y, w, h, k, band)
            if pts:
                out.append(poly(pts, colours[1], None))
        k += band
        i += 1
    return "".join(out)


def _clip_band(x, y, w, h, k, band):
    # A band leaning right, cut to the rectangle (the loader has no clip paths).
    shape = [(x + k, y + h), (x + k + band, y + h), (x + k + band + h, y), (x + k + h, y)]
    return clip_rect(shape, x, y, x + w, y + h)


def clip_rect(pts, x0, y0, x1, y1):
    """Sutherland-Hodgman clip of a convex polygon to an axis-aligned box."""
    edges = [(lambda p: p[0] >= x0, lambda a, b: _cut_x(a, b, x0)),
             (lambda p: p[0] <= x1, lambda a, b: _cut_x(a, b, x1)),
             (lambda p: p[1] >= y0, lambda a, b: _cut_y(a, b, y0)),
             (lambda p: p[1] <= y1, lambda a, b: _cut_y(a, b, y1))]
    for inside, cut in edges:
        out = []
        for i, cur in enumerate(pts):
            prev = pts[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cut(prev, cur))
        pts = out
        if not pts:
            return []
    return pts


def _cut_x(a, b, x):
    t = (x - a[0]) / (b[0] - a[0])
    return (x, a[1] + t * (b[1] - a[1]))


def _cut_y(a, b, y):
    t = (y - a[1]) / (b[1] - a[1])
    return (a[0] + t * (b[0] - a[0]), y)


# Stroke font: glyphs on a 6 x 10 grid, y down. Each glyph is one path.
GLYPHS = {
    "0": "M3,0 C6.6,0 6.6,10 3,10 C-0.6,10 -0.6,0 3,0 Z",
    "1": "M1.2,2.2 L3.6,0 L3.6,10 M1.2,10 L6,10",
    "2": "M0.5,2.4 C0.8,-0.7 5.6,-0.7 5.6,2.6 C5.6,5.2 0.4,7.2 0.4,10 L5.8,10",
    "3": "M0.5,1.1 C2.4,-0.6 5.8,0 5.6,2.6 C5.4,4.4 3.8,4.9 2.4,4.9 "
         "C4.4,4.9 6,5.8 5.8,7.6 C5.4,10.6 1.6,10.6 0.3,8.8",
    "4": "M4.3,10 L4.3,0 L0.2,7 L6,7",
    "5": "M5.4,0 L1,0 L0.6,4.6 C3,3.2 5.9,4.1 5.9,6.9 C5.9,10.6 1.6,10.7 0.3,9",
    "6": "M5.2,0.8 C2.2,-0.8 0.3,2.4 0.3,6.3 C0.3,10.6 5.8,10.6 5.8,7.1 "
         "C5.8,3.7 1.4,3.7 0.5,6.4",
    "7": "M0.2,0 L5.8,0 L2.2,10",
    "8": "M3,0 C-0.2,0 -0.2,4.7 3,4.7 C6.2,4.7 6.2,0 3,0 Z "
         "M3,4.7 C-0.6,4.7 -0.6,10 3,10 C6.6,10 6.6,4.7 3,4.7 Z",
    "9": "M0.8,9.2 C3.8,10.8 5.7,7.6 5.7,3.7 C5.7,-0.6 0.2,-0.6 0.2,2.9 "
         "C0.2,6.3 4.6,6.3 5.5,3.6",
    "M": "M0.2,10 L0.2,0 L3,6.2 L5.8,0 L5.8,10",
    "Q": "M3,0 C6.6,0 6.6,10 3,10 C-0.6,10 -0.6,0 3,0 Z M3.6,7 L6.2,10.4",
    "S": "M5.5,1.3 C4.2,-0.5 0.5,-0.4 0.5,2.5 C0.5,5.1 5.7,4.8 5.7,7.5 "
         "C5.7,10.6 1.5,10.7 0.3,8.8",
    "B": "M0.6,5 L3.2,5 C5.8,5 5.8,0 3,0 L0.6,0 L0.6,10 L3.4,10 C6.4,10 6.4,5 3.2,5",
    "R": "M0.6,10 L0.6,0 L3.2,0 C6,0 6,5.2 3.2,5.2 L0.6,5.2 M3.1,5.2 L5.8,10",
    "O": "M3,0 C6.8,0 6.8,10 3,10 C-0.8,10 -0.8,0 3,0 Z",
    "T": "M0,0 L6,0 M3,0 L3,10",
    "+": "M3,2 L3,8 M0,5 L6,5",
}


def glyph_path(ch, x, y, size):
    """Path data of one glyph placed with its top-left at (x, y), `size` high."""
    s = size / 10.0
    out, nums, tok = [], [], ""
    for c in GLYPHS[ch] + " ":
        if c.isalpha():
            out.append(c)
        elif c in " ,":
            if tok:
                nums.append(float(tok))
                tok = ""
                if len(nums) == 2:
                    out.append(f"{_n(x + nums[0] * s)},{_n(y + nums[1] * s)}")
                    nums = []
        else:
            tok += c
    return " ".join(out)


def text(s, cx, top, size, fill="#ffffff", outline=OUTLINE, weight=0.2, gap=1.8):
    """A word in the stroke font, centred on cx: a thick dark stroke under a
    thinner bright one reads as outlined lettering at any size."""
    adv = size * (6 + gap) / 10.0
    width = adv * len(s) - size * gap / 10.0
    x = cx - width / 2
    under, over = [], []
    for ch in s:
        if ch != " ":
            d = glyph_path(ch, x, top, size)
            under.append(path(d, stroke=outline, sw=size * weight * 1.9))
            over.append(path(d, stroke=fill, sw=size * weight))
        x += adv
    return "".join(under + over)
