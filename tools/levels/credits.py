"""The credits: who made the game and the libraries it stands on, each with its licence."""
from kit import bind, c, canvas, focus, image, label, text_button
from screens import backdrop

MADE_BY = "the Rotorstorm developers"
LIBRARIES = [
    ("SDL2", "zlib License"),
    ("SDL_image", "zlib License"),
    ("SDL_ttf", "zlib License"),
    ("SDL_mixer", "zlib License"),
    ("Box2D", "MIT License"),
    ("SQLite", "Public Domain"),
    ("nlohmann-json", "MIT License"),
    ("CLI11", "BSD 3-Clause License"),
    ("fmt", "MIT License"),
    ("DejaVu fonts", "Bitstream Vera Fonts License"),
]
ROW_H = 34


def credits():
    rows = []
    for i, (name, licence) in enumerate(LIBRARIES):
        y = 126 - ROW_H * i
        rows.append(label("lib%d" % i, name, (0.5, 0.5), (-20, y), (400, ROW_H), 24, "#ffffff", "right", pivot=(1, 0.5)))
        rows.append(label("licence%d" % i, licence, (0.5, 0.5), (20, y), (440, ROW_H), 24, "#ffe27a", "left",
                          pivot=(0, 0.5)))
    back = text_button("creditsBack", "BACK", (0.5, 0.5), (0, -262), (220, 60),
                       click=[bind("creditsBack", "LoadScreen.loadScene")],
                       comps=[c("LoadScreen", sceneName="Tite_New", SFX_PressedButton="sfx_click")])
    ui = canvas("ui", [image("creditsPanel", "panel", (0.5, 0.5), (0, 0), (1000, 680)),
                       label("creditsTitle", "CREDITS", (0.5, 0.5), (0, 294), (600, 64), 52, "#ffe27a"),
                       label("madeBy", "Made by " + MADE_BY, (0.5, 0.5), (0, 238), (900, 36), 28),
                       label("standsOn", "Built on these libraries, each under its own licence:", (0.5, 0.5),
                             (0, 174), (900, 34), 22, "#bff3ff")]
                + rows + [back],
                comps=[focus(["creditsBack"], back="creditsBack")])
    return {"objects": backdrop() + [ui]}
