"""The stage editor's pictures: cursor, frames and outlines (stretched to any
box, so their lines are thin), the grid tile, markers, and its title button."""

from svg import OUTLINE, Sprite, circle, path, poly, rect


def ed_cursor():
    s = Sprite("ed_cursor", 64, 64)
    cross = "M32,4 L32,24 M32,40 L32,60 M4,32 L24,32 M40,32 L60,32"
    s.add(path(cross, stroke=OUTLINE, sw=8), path(cross, stroke="#ffffff", sw=4),
          circle(32, 32, 6, "none", stroke="#ffea00", sw=3))
    return s


def ed_frame():
    # The game's view, 10 units tall and 16:9, drawn at 10 pixels a unit.
    s = Sprite("ed_frame", 178, 100)
    s.add(rect(1, 1, 176, 98, "none", stroke="#ffffff", sw=1.2, opacity=0.8),
          path("M1,1 L12,1 M1,1 L1,12 M177,99 L166,99 M177,99 L177,88", stroke="#ffea00", sw=2))
    return s


def ed_select():
    s = Sprite("ed_select", 100, 100)
    s.add(rect(2, 2, 96, 96, "#ffea00", stroke="#ffea00", sw=3, opacity=0.25),
          rect(2, 2, 96, 96, "none", stroke="#ffea00", sw=3))
    return s


def ed_grid():
    # 10 units a tile, a line every half unit, a stronger one every 5.
    s = Sprite("ed_grid", 400, 400)
    minor = " ".join(f"M{k * 20},0 L{k * 20},400 M0,{k * 20} L400,{k * 20}" for k in range(1, 20) if k != 10)
    s.add(path(minor, stroke="#ffffff", sw=0.6, opacity=0.25),
          path("M200,0 L200,400 M0,200 L400,200 M0,0 L400,0 L400,400 L0,400 Z", stroke="#ffffff", sw=1.4,
               opacity=0.45))
    return s


def ed_marker():
    s = Sprite("ed_marker", 64, 64)
    s.add(poly([(32, 4), (60, 32), (32, 60), (4, 32)], "#40c4ff", sw=4, opacity=0.85),
          circle(32, 32, 6, "#ffffff", sw=3))
    return s


def ed_missing():
    s = Sprite("ed_missing", 64, 64)
    s.add(rect(4, 4, 56, 56, "#ff1744", sw=4, r=6, opacity=0.8),
          path("M18,18 L46,46 M46,18 L18,46", stroke="#ffffff", sw=7))
    return s


def btn_editor():
    s = Sprite("btn_editor", 128, 128)
    face = s.linear([(0, "#ffe082"), (1, "#ff6f00")])
    s.add(circle(64, 68, 58, OUTLINE, None, opacity=0.35),
          circle(64, 64, 58, face, sw=6),
          path("M24,46 C32,24 52,14 72,14", stroke="#ffffff", sw=6, opacity=0.6),
          poly([(40, 96), (44, 78), (82, 40), (96, 54), (58, 92)], "#ffffff", sw=6),
          path("M76,46 L90,60", stroke=OUTLINE, sw=4))
    return s


def btn_custom():
    s = Sprite("btn_custom", 128, 128)
    face = s.linear([(0, "#80deea"), (1, "#00695c")])
    s.add(circle(64, 68, 58, OUTLINE, None, opacity=0.35),
          circle(64, 64, 58, face, sw=6),
          path("M24,46 C32,24 52,14 72,14", stroke="#ffffff", sw=6, opacity=0.6),
          path("M44,100 L44,28", stroke=OUTLINE, sw=10), path("M44,100 L44,28", stroke="#ffffff", sw=5),
          poly([(46, 30), (94, 42), (46, 62)], "#ffffff", sw=5))
    return s


SPRITES = [ed_cursor, ed_frame, ed_select, ed_grid, ed_marker, ed_missing, btn_editor, btn_custom]
