"""Buttons, panel, life icon, logos and the app icon."""

from actors import chopper
from svg import OUTLINE, Sprite, circle, group, path, poly, rect, star, text

BUTTON_COLOURS = {
    "up": ("#64b5f6", "#1565c0"), "down": ("#64b5f6", "#1565c0"),
    "shoot": ("#ff8a80", "#c62828"), "bomb": ("#ffcc80", "#ef6c00"),
    "pause": ("#b0bec5", "#455a64"), "play": ("#b9f6ca", "#2e7d32"),
    "board": ("#fff59d", "#f9a825"), "rate": ("#e1bee7", "#7b1fa2"),
    "quit": ("#ff8a80", "#b71c1c"), "music_on": ("#84ffff", "#00838f"),
    "music_off": ("#b0bec5", "#546e7a"), "retry": ("#b9f6ca", "#2e7d32"),
    "title": ("#90caf9", "#283593"), "options": ("#cfd8dc", "#37474f"),
}


def _mark(d, sw=10):
    """A white line with a dark edge, the way every button icon is drawn."""
    return path(d, stroke=OUTLINE, sw=sw * 2) + path(d, stroke="#ffffff", sw=sw)


def _note():
    return (path("M50,88 L50,40 L86,32 L86,80", stroke=OUTLINE, sw=9)
            + circle(42, 88, 10, "#ffffff", sw=5) + circle(78, 80, 10, "#ffffff", sw=5)
            + path("M50,88 L50,40 L86,32 L86,80", stroke="#ffffff", sw=4))


ICONS = {
    "up": lambda: poly([(64, 32), (96, 80), (32, 80)], "#ffffff", sw=6),
    "down": lambda: poly([(64, 96), (96, 48), (32, 48)], "#ffffff", sw=6),
    "shoot": lambda: (circle(64, 64, 28, "none", stroke=OUTLINE, sw=16)
                      + circle(64, 64, 28, "none", stroke="#ffffff", sw=8)
                      + _mark("M64,24 L64,44 M64,84 L64,104 M24,64 L44,64 M84,64 L104,64", 8)
                      + circle(64, 64, 7, "#ffffff", sw=4)),
    "bomb": lambda: (circle(60, 70, 28, "#263238", sw=5) + path("M76,48 C84,36 92,34 98,38",
                     stroke=OUTLINE, sw=6) + poly(star(100, 34, 12, 5, 5), "#ffd600", sw=3)
                     + path("M48,60 C52,54 58,52 62,52", stroke="#cfd8dc", sw=5)),
    "pause": lambda: rect(40, 34, 18, 60, "#ffffff", sw=6, r=4) + rect(70, 34, 18, 60, "#ffffff", sw=6, r=4),
    "play": lambda: poly([(46, 32), (96, 64), (46, 96)], "#ffffff", sw=6),
    "board": lambda: (rect(26, 64, 26, 36, "#ffffff", sw=5) + rect(51, 40, 26, 60, "#ffffff", sw=5)
                      + rect(76, 76, 26, 24, "#ffffff", sw=5)
                      + path("M61,56 L66,52 L66,74", stroke=OUTLINE, sw=5)),
    "rate": lambda: poly(star(64, 68, 38, 16, 5), "#ffd600", sw=6),
    "quit": lambda: _mark("M44,44 C28,60 32,92 64,96 C96,92 100,60 84,44 M64,28 L64,62", 10),
    "music_on": _note,
    "music_off": lambda: _note() + _mark("M30,30 L98,98", 8) + path("M30,30 L98,98", stroke="#ff1744", sw=8),
    "retry": lambda: (_mark("M90,51 A30,30 0 1 1 69,36.5", 10)
                      + poly([(64, 20), (90, 36), (66, 54)], "#ffffff", sw=5)),
    "title": lambda: poly([(64, 30), (100, 62), (90, 62), (90, 96), (38, 96), (38, 62), (28, 62)],
                          "#ffffff", sw=6) + rect(56, 72, 16, 24, "#1565c0", sw=4),
    "options": lambda: poly(star(64, 64, 40, 29, 8), "#ffffff", sw=6) + circle(64, 64, 12, "#546e7a", sw=5),
}

BUTTON_FILES = {"up": "btn_up", "down": "btn_down", "shoot": "btn_shoot", "bomb": "btn_bomb",
                "pause": "btn_pause", "play": "btn_play", "board": "btn_board", "rate": "btn_rate",
                "quit": "btn_quit", "music_on": "btn_music_on", "music_off": "btn_music_off",
                "retry": "btn_retry", "title": "btn_title", "options": "btn_options"}


def button(kind):
    def make():
        light, dark = BUTTON_COLOURS[kind]
        s = Sprite(BUTTON_FILES[kind], 128, 128)
        face = s.linear([(0, light), (1, dark)])
        s.add(
            circle(64, 68, 58, OUTLINE, None, opacity=0.35),
            circle(64, 64, 58, face, sw=6),
            path("M24,46 C32,24 52,14 72,14", stroke="#ffffff", sw=6, opacity=0.6),
            ICONS[kind](),
        )
        return s
    make.__name__ = BUTTON_FILES[kind]
    return make


def life():
    s = Sprite("life", 64, 64)
    s.add(
        path("M10,26 L28,30 L28,38 L10,36 Z", "#1e88e5", sw=3),
        rect(4, 18, 8, 18, "#ffca28", sw=3, r=2),
        path("M24,26 C30,18 48,18 54,26 C60,34 58,46 50,48 L30,48 C22,48 20,32 24,26 Z",
             "#1e88e5", sw=3.5),
        path("M42,24 C50,24 54,30 56,36 L42,36 Z", "#e0f7fa", sw=2.5),
        path("M26,56 L58,56 M32,48 L30,56 M50,48 L52,56", stroke=OUTLINE, sw=3.5),
        rect(16, 8, 48, 6, "#90a4ae", sw=3, r=3),
        rect(36, 12, 6, 8, "#546e7a", sw=2.5),
    )
    return s


def panel():
    s = Sprite("panel", 512, 384)
    face = s.linear([(0, "#2b3a7a"), (1, "#141a3a")])
    s.add(
        rect(8, 14, 496, 362, OUTLINE, None, r=36, opacity=0.4),
        rect(6, 6, 500, 366, face, sw=8, r=36),
        rect(22, 22, 468, 334, "none", stroke="#7986cb", sw=4, r=26),
        rect(22, 22, 468, 56, "#3949ab", None, r=26),
        rect(22, 50, 468, 28, "#3949ab", None),
        path("M22,78 L490,78", stroke="#ffd600", sw=5),
    )
    return s


def _word(s, colour, cx, top, size, shadow):
    return text(s, cx + shadow, top + shadow, size, OUTLINE, OUTLINE) + text(s, cx, top, size, colour)


def logo():
    s = Sprite("logo", 1024, 256)
    s.add(
        path("M120,64 C300,20 720,20 904,64", stroke=OUTLINE, sw=22),
        path("M120,64 C300,20 720,20 904,64", stroke="#cfd8dc", sw=10),
        rect(496, 38, 32, 22, "#546e7a", sw=5, r=4),
        _word("ROTOR", "#ffd600", 284, 96, 112, 8),
        _word("STORM", "#ff7043", 740, 96, 112, 8),
        poly([(500, 216), (540, 172), (522, 172), (546, 140), (500, 182), (520, 182)], "#fff176", sw=5),
    )
    return s


def _emblem(s, size):
    face = s.radial([(0, "#3f51b5"), (1, "#0d1440")], 0.5, 0.4, 0.7)
    c, r = size / 2, size / 2 - 12
    body = chopper().body
    k = size / 300
    ox, oy = c - 128 * k, c - 58 * k
    hub = ox + 154 * k
    return (circle(c, c, r, face, sw=10) + circle(c, c, r - 16, "none", stroke="#ffd600", sw=8)
            + group(f"translate({ox} {oy}) scale({k})", *body)
            + rect(hub - 110 * k, oy + 10 * k, 220 * k, 10 * k, "#90a4ae", sw=5, r=5))


def splash_logo():
    s = Sprite("splash_logo", 512, 512)
    chop = chopper()
    s.defs.extend(chop.defs)
    s.add(_emblem(s, 512))
    return s


def icon():
    s = Sprite("icon", 256, 256)
    chop = chopper()
    s.defs.extend(chop.defs)
    sky = s.linear([(0, "#4fc3f7"), (1, "#1a237e")])
    k = 0.9
    s.add(
        rect(4, 4, 248, 248, sky, sw=8, r=48),
        poly(star(200, 60, 26, 10, 4), "#fff176", sw=4),
        group(f"translate({128 - 128 * k} {150 - 70 * k}) scale({k})", *chop.body),
        rect(128 + 26 * k - 90, 150 - 62 * k, 180, 9, "#90a4ae", sw=5, r=4),
        path("M24,228 C80,208 176,208 232,228", stroke="#00e5ff", sw=8),
    )
    return s


SPRITES = [button(k) for k in BUTTON_FILES] + [life, panel, logo, splash_logo, icon]
