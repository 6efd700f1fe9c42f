"""The craft, the enemies and everything that flies: side views, the player
facing right, enemies facing left with angry eyes."""

from svg import (OUTLINE, Sprite, angry_eye, circle, ellipse, group, path, poly, rect,
                 star, stripes)


def chopper():
    s = Sprite("chopper", 256, 128)
    body = s.linear([(0, "#4fc3ff"), (0.55, "#1e88e5"), (1, "#0d47a1")])
    glass = s.linear([(0, "#e8fbff"), (1, "#5fd3f3")], 0, 0, 1, 1)
    s.add(
        # skids behind the body
        path("M112,98 L104,114 M196,98 L204,114", sw=7),
        path("M84,114 L226,114 C236,114 240,108 242,104", sw=7),
        # tail boom and fin
        poly([(118, 52), (34, 58), (30, 70), (118, 78)], body),
        poly([(22, 24), (44, 24), (54, 62), (28, 70)], "#ffca28"),
        circle(32, 46, 15, "#90a4ae", sw=4, opacity=0.85),
        path("M32,31 L32,61 M17,46 L47,46", stroke=OUTLINE, sw=4),
        # mast under the rotor
        rect(146, 18, 16, 22, "#546e7a", r=3),
        # cabin
        path("M112,46 C132,32 196,30 214,44 C238,60 240,90 214,98 L124,100 "
             "C100,100 94,58 112,46 Z", body, sw=5),
        path("M104,76 C150,80 200,80 236,74 L234,86 C200,92 150,92 106,88 Z",
             "#ffca28", None),
        path("M172,44 C196,40 216,52 224,70 L176,72 Z", glass, sw=4),
        path("M182,50 C194,50 204,56 210,64", stroke="#ffffff", sw=4),
        # nose gun
        rect(222, 80, 24, 9, "#37474f", r=3, sw=3),
        # door window and highlight
        rect(130, 50, 30, 18, glass, r=5, sw=3),
        path("M122,44 C146,36 176,34 196,38", stroke="#bfeaff", sw=4),
    )
    return s


def rotor():
    s = Sprite("rotor", 256, 32)
    blade = s.linear([(0, "#cfd8dc"), (1, "#607d8b")])
    s.add(
        path("M8,13 C8,9 120,9 128,10 C136,9 248,9 248,13 L248,19 C248,23 136,23 128,22 "
             "C120,23 8,23 8,19 Z", blade, sw=4),
        rect(8, 10, 18, 12, "#ff7043", None),
        rect(230, 10, 18, 12, "#ff7043", None),
        path("M8,13 C8,9 120,9 128,10 C136,9 248,9 248,13 L248,19 C248,23 136,23 128,22 "
             "C120,23 8,23 8,19 Z", sw=4),
        ellipse(128, 16, 16, 12, "#455a64", sw=4),
    )
    return s


def enemy0():
    # small dart drone
    s = Sprite("enemy0", 128, 128)
    hull = s.linear([(0, "#ff8a80"), (1, "#c62828")])
    s.add(
        poly([(112, 64), (126, 54), (126, 74)], "#ffb300", sw=3),
        poly([(86, 44), (112, 24), (106, 54)], "#7f0000"),
        poly([(86, 84), (112, 104), (106, 74)], "#7f0000"),
        path("M6,64 L44,40 C70,32 104,38 112,52 L112,76 C104,90 70,96 44,88 Z", hull, sw=5),
        poly([(6, 64), (22, 56), (22, 72)], "#37474f", sw=3),
        angry_eye(58, 60, 13),
    )
    return s


def enemy1():
    # rival chopper, mirrored: nose to the left
    s = Sprite("enemy1", 256, 128)
    body = s.linear([(0, "#ff7b5c"), (1, "#b71c1c")])
    s.add(
        path("M144,98 L152,114 M60,98 L52,114", sw=7),
        path("M172,114 L30,114 C20,114 16,108 14,104", sw=7),
        poly([(138, 52), (222, 58), (226, 70), (138, 78)], body),
        poly([(234, 24), (212, 24), (202, 62), (228, 70)], OUTLINE),
        poly([(230, 30), (216, 30), (208, 58), (224, 62)], "#ffd54f", None),
        rect(94, 18, 16, 22, "#3e2723", r=3),
        rect(16, 14, 224, 8, "#5d4037", r=4, sw=3),
        path("M144,46 C124,32 60,30 42,44 C18,60 16,90 42,98 L132,100 "
             "C156,100 162,58 144,46 Z", body, sw=5),
        path("M152,76 C106,80 56,80 20,74 L22,86 C56,92 106,92 150,88 Z", OUTLINE, None),
        path("M84,44 C60,40 40,52 32,72 L84,72 Z", "#ffe082", sw=4),
        angry_eye(62, 60, 10),
        rect(10, 80, 24, 9, "#212121", r=3, sw=3),
    )
    return s


def enemy2():
    # spiked bat gunship
    s = Sprite("enemy2", 128, 128)
    skin = s.radial([(0, "#ce93d8"), (1, "#6a1b9a")], 0.4, 0.35, 0.7)
    wing = "#4a148c"
    s.add(
        path("M60,58 C70,30 96,14 122,16 C110,26 112,36 118,44 C104,42 96,50 94,60 Z", wing),
        path("M60,70 C70,98 96,114 122,112 C110,102 112,92 118,84 C104,86 96,78 94,68 Z", wing),
        poly(star(56, 64, 44, 30, 10), "#ffd600", sw=4),
        circle(56, 64, 32, skin, sw=5),
        angry_eye(42, 56, 10),
        angry_eye(66, 56, 9, brow_left_high=False),
        path("M36,80 L44,74 L50,82 L56,74 L62,82 L68,74 L74,80", stroke=OUTLINE, sw=4),
    )
    return s


def enemy3():
    # armoured saucer with a spiked rim
    s = Sprite("enemy3", 128, 128)
    dome = s.linear([(0, "#b9f6ca"), (1, "#00c853")])
    shell = s.linear([(0, "#69f0ae"), (1, "#1b5e20")])
    spikes = [poly([(x - 7, 80), (x, 100), (x + 7, 80)], "#eceff1", sw=3)
              for x in (24, 44, 64, 84, 104)]
    s.add(*spikes)
    s.add(
        path("M20,52 C20,20 108,20 108,52 Z", dome, sw=5),
        path("M4,70 C4,52 124,52 124,70 C124,88 4,88 4,70 Z", shell, sw=5),
        stripes(18, 64, 92, 10, 12),
        rect(18, 64, 92, 10, "none", sw=3),
        angry_eye(50, 40, 10),
        angry_eye(76, 40, 10, brow_left_high=False),
    )
    return s


def enemy4():
    # homing missile: warning stripes and teeth
    s = Sprite("enemy4", 128, 64)
    s.add(
        poly([(106, 32), (126, 22), (120, 32), (126, 42)], "#ffab00", sw=3),
        poly([(92, 20), (110, 4), (112, 22)], OUTLINE),
        poly([(92, 44), (110, 60), (112, 42)], OUTLINE),
        path("M30,16 L104,16 L104,48 L30,48 Z", "#e8262b", sw=4),
        stripes(58, 18, 44, 28, 10),
        path("M30,16 C12,16 2,26 2,32 C2,38 12,48 30,48 Z", "#eceff1", sw=4),
        path("M6,36 L12,40 L16,35 L21,41 L26,36 L30,42", stroke=OUTLINE, sw=3),
        angry_eye(22, 26, 6),
        path("M30,16 L104,16 L104,48 L30,48 Z", sw=4),
    )
    return s


def wanderer():
    # floating sea mine
    s = Sprite("wanderer", 128, 128)
    shell = s.radial([(0, "#78909c"), (1, "#263238")], 0.38, 0.35, 0.7)
    s.add(
        poly(star(64, 64, 60, 36, 12), "#e8262b", sw=4),
        circle(64, 64, 40, shell, sw=5),
        path("M40,38 C48,30 58,28 66,28", stroke="#b0bec5", sw=5),
        angry_eye(50, 62, 11),
        angry_eye(78, 62, 11, brow_left_high=False),
        path("M48,86 C56,80 72,80 80,86", stroke="#ff5252", sw=5),
    )
    return s


def hopper():
    # spring-legged robot frog
    s = Sprite("hopper", 128, 128)
    body = s.linear([(0, "#ffb74d"), (1, "#e65100")])
    s.add(
        path("M34,84 L18,104 L34,122 M94,84 L110,104 L94,122", stroke=OUTLINE, sw=12),
        path("M34,84 L18,104 L34,122 M94,84 L110,104 L94,122", stroke="#bdbdbd", sw=6),
        rect(20, 116, 28, 8, "#424242", r=3, sw=3),
        rect(80, 116, 28, 8, "#424242", r=3, sw=3),
        path("M14,70 C14,34 114,34 114,70 C114,96 14,96 14,70 Z", body, sw=5),
        circle(42, 34, 18, "#ff9800"),
        circle(86, 34, 18, "#ff9800"),
        angry_eye(42, 34, 11),
        angry_eye(86, 34, 11, brow_left_high=False),
        path("M34,72 L44,64 L54,72 L64,64 L74,72 L84,64 L94,72", stroke=OUTLINE, sw=5),
    )
    return s


def turret():
    # rotating gun head; the barrel points left, towards the player
    s = Sprite("turret", 128, 128)
    dome = s.radial([(0, "#ef9a9a"), (1, "#8e0000")], 0.4, 0.3, 0.7)
    s.add(
        rect(4, 50, 62, 20, "#455a64", r=4, sw=4),
        rect(0, 46, 14, 28, "#263238", r=3, sw=4),
        path("M28,96 C28,46 100,46 100,96 Z", dome, sw=5),
        angry_eye(64, 76, 10),
        rect(20, 92, 88, 12, "#263238", r=4, sw=4),
    )
    return s


def turret_base():
    s = Sprite("turret_base", 128, 64)
    s.add(
        poly([(8, 62), (24, 4), (104, 4), (120, 62)], "#546e7a", sw=4),
        stripes(22, 14, 84, 18, 12),
        rect(22, 14, 84, 18, "none", sw=3),
        circle(36, 46, 5, "#cfd8dc", sw=3),
        circle(92, 46, 5, "#cfd8dc", sw=3),
    )
    return s


def enemy_shot():
    s = Sprite("enemy_shot", 64, 64)
    core = s.radial([(0, "#fff59d"), (0.45, "#ff5722"), (1, "#b71c1c")])
    s.add(
        poly(star(32, 32, 30, 16, 8), "#ff1744", sw=3),
        circle(32, 32, 16, core, sw=3),
    )
    return s


def enemy_shot_new():
    # energy bolt flying left
    s = Sprite("enemy_shot_new", 64, 32)
    glow = s.linear([(0, "#f8bbd0"), (1, "#aa00ff")], 0, 0, 1, 0)
    s.add(
        path("M4,16 L20,4 L60,10 L50,16 L60,22 L20,28 Z", glow, sw=3),
        path("M12,16 L24,10 L40,13 L34,16 L40,19 L24,22 Z", "#ffffff", None),
    )
    return s


def shot():
    s = Sprite("shot", 64, 32)
    s.add(
        path("M2,16 L20,10 L20,22 Z", "#ffe082", None, opacity=0.7),
        path("M16,8 L46,8 C58,8 62,12 62,16 C62,20 58,24 46,24 L16,24 Z", "#ffd600", sw=3),
        path("M22,12 L44,12", stroke="#ffffff", sw=3),
    )
    return s


def shot_multi():
    s = Sprite("shot_multi", 64, 32)
    glow = s.radial([(0, "#ffffff"), (0.5, "#76ff03"), (1, "#1b5e20")])
    s.add(
        path("M2,16 L26,8 L26,24 Z", "#b2ff59", None, opacity=0.6),
        ellipse(40, 16, 22, 12, glow, sw=3),
    )
    return s


def shot_quick():
    s = Sprite("shot_quick", 64, 16)
    beam = s.linear([(0, "#00e5ff", 0.2), (0.6, "#00e5ff"), (1, "#e0f7fa")], 0, 0, 1, 0)
    s.add(
        path("M2,8 L10,3 L54,3 C62,3 62,13 54,13 L10,13 Z", beam, sw=2.5),
        path("M20,8 L54,8", stroke="#ffffff", sw=2.5),
    )
    return s


def bomb():
    # falls nose first, slanting down and forward
    s = Sprite("bomb", 64, 64)
    shell = s.linear([(0, "#78909c"), (1, "#263238")])
    s.add(group(
        "rotate(40 32 32)",
        poly([(6, 22), (16, 26), (16, 38), (6, 42)], "#ffca28", sw=3),
        path("M14,24 L40,22 C54,22 62,28 62,32 C62,36 54,42 40,42 L14,40 Z", shell, sw=4),
        rect(30, 22, 6, 20, "#e8262b", None),
        path("M14,24 L40,22 C54,22 62,28 62,32 C62,36 54,42 40,42 L14,40 Z", sw=4),
        path("M24,27 L44,26", stroke="#cfd8dc", sw=3),
    ))
    return s


SPRITES = [chopper, rotor, enemy0, enemy1, enemy2, enemy3, enemy4, wanderer, hopper,
           turret, turret_base, enemy_shot, enemy_shot_new, shot, shot_multi,
           shot_quick, bomb]
