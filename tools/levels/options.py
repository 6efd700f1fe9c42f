"""The options panel: a template spawned over the title or the paused stage,
so closing it comes back to exactly where the player was. Every row works by
keys (up/down to move, left/right to change, Enter to press) and by the mouse.
"""
from kit import bind, button, c, canvas, focus, image, label, obj, rect, text_button

CLICK = "sfx_click"
ROW_W, ROW_H, ROW_GAP = 520, 40, 46
# The panel's own rule runs under the title; the rows start below it.
LEFT_X, TOP_Y = -290, 170

# (prefs key, caption, step, names of the values from the lowest up)
CHOICES = [
    ("musicVolume", "MUSIC VOLUME", 10, []),
    ("sfxVolume", "EFFECTS VOLUME", 10, []),
    ("Fullscreen", "FULLSCREEN", 1, ["OFF", "ON"]),
    ("vsync", "VSYNC", 1, ["OFF", "ON"]),
    ("reduceMotion", "REDUCE MOTION", 1, ["OFF", "ON"]),
    ("touchButtons", "TOUCH BUTTONS", 1, ["AUTO", "ALWAYS", "NEVER"]),
    ("AdsRemoved", "HOUSE ADS", 1, ["ON", "OFF"]),
    ("autoFire", "AUTO-FIRE", 1, ["OFF", "ON"]),
]
# The replays' own row, last of the settings: the best run of the stage flown alongside.
GHOST = ("ghost", "GHOST", 1, ["OFF", "ON"])

# How frames are drawn: auto takes the GPU, or SDL's software renderer where
# OpenGL itself runs on the CPU.
DRAWING_CHOICES = [
    ("renderer", "RENDERER", 1, ["AUTO", "SOFTWARE", "GPU"]),
]

ALL_CHOICES = CHOICES + DRAWING_CHOICES + [GHOST]
# The choice rows share the column above the name row, closer together as
# more are added.
NAME_FLOOR_Y = -198
CHOICE_GAP = min(ROW_GAP, (TOP_Y - NAME_FLOOR_Y) // len(ALL_CHOICES))
CHOICE_H = min(ROW_H, CHOICE_GAP - 4)

# (action, caption) in the order of the bindings table
ACTIONS = [("climb", "CLIMB"), ("dive", "DIVE"), ("fire", "FIRE"), ("bomb", "BOMB"), ("pause", "PAUSE"),
           ("exit", "EXIT ?")]
CELL_X = (225, 365, 505)
CELL_W = 130


def row_face(id, x, y, w, comps, children, click=None, left=None, right=None, h=ROW_H):
    b = c("Button")
    if click:
        b["onClick"] = click
    if left:
        b["onLeft"] = left
    if right:
        b["onRight"] = right
    return obj(id=id, comps=[rect((0.5, 0.5), (x, y), (w, h)), c("Image", color="#1b2a44d8"), b] + comps,
               children=children)


def choice_row(key, caption, step, names, y):
    id = "opt_" + key
    kids = [label(id + "Caption", caption, (0, 0.5), (18, 0), (300, CHOICE_H), 24, align="left", pivot=(0, 0.5)),
            label(id + "Value", "", (1, 0.5), (-18, 0), (180, CHOICE_H), 26, "#ffe27a", "right", pivot=(1, 0.5))]
    row = c("OptionRow", choice=key, step=step, TEXT_Value="#" + id + "Value", SFX_PressedButton=CLICK)
    if names:
        row["names"] = names
    return row_face(id, LEFT_X, y, ROW_W, [row], kids, click=[bind(id, "OptionRow.Next")],
                    left=[bind(id, "OptionRow.Less")], right=[bind(id, "OptionRow.More")], h=CHOICE_H)


def binding_cell(action, slot, y):
    id = "key_%s_%d" % (action, slot)
    kids = [label(id + "Value", "", (0.5, 0.5), (0, 0), (CELL_W, ROW_H), 22, "#ffffff")]
    cell = c("BindingRow", action=action, slot=slot, TEXT_Value="#" + id + "Value", options="#options")
    return row_face(id, CELL_X[slot], y, CELL_W, [cell], kids, click=[bind(id, "BindingRow.Capture")])


def panel():
    rows, items = [], []
    for i, (key, caption, step, names) in enumerate(ALL_CHOICES):
        rows.append(choice_row(key, caption, step, names, TOP_Y - CHOICE_GAP * i))
        items.append("opt_" + key)
    name_y = TOP_Y - CHOICE_GAP * len(ALL_CHOICES)
    rows.append(row_face("opt_playerName", LEFT_X, name_y, ROW_W,
                         [c("NameEntry", TEXT_Name="#opt_playerNameValue", SFX_PressedButton=CLICK)],
                         [label("opt_playerNameCaption", "PLAYER NAME", (0, 0.5), (18, 0), (240, ROW_H), 24,
                                align="left", pivot=(0, 0.5)),
                          label("opt_playerNameValue", "", (1, 0.5), (-18, 0), (280, ROW_H), 24, "#ffe27a", "right",
                                pivot=(1, 0.5))],
                         click=[bind("opt_playerName", "NameEntry.Edit")]))
    items.append("opt_playerName")
    heads = [label("keysHead%d" % i, text, (0.5, 0.5), (x, TOP_Y), (CELL_W, ROW_H), 20, "#bff3ff")
             for i, (text, x) in enumerate(zip(("KEY", "2ND KEY", "PAD"), CELL_X))]
    for i, (action, caption) in enumerate(ACTIONS):
        y = TOP_Y - ROW_GAP * (i + 1)
        rows.append(label("keysName_" + action, caption, (0.5, 0.5), (20, y), (130, ROW_H), 22, align="left",
                          pivot=(0, 0.5)))
        for slot in range(3):
            rows.append(binding_cell(action, slot, y))
            items.append("key_%s_%d" % (action, slot))
    reset = text_button("resetKeys", "RESET KEYS", (0.5, 0.5), (365, TOP_Y - ROW_GAP * 7), (280, 44),
                        click=[bind("options", "OptionsMenu.ResetKeys")])
    back = text_button("optionsBack", "BACK", (0.5, 0.5), (0, -274), (220, 46),
                       click=[bind("options", "OptionsMenu.Close")])
    # Under the keys, apart from them: the first flight's card, asked for again.
    card = text_button("flightCardAgain", "FLIGHT CARD", (0.5, 0.5), (365, TOP_Y - ROW_GAP * 8 + 1), (280, 44),
                       click=[bind("options", "OptionsMenu.ShowFlightCard")])
    items += ["resetKeys", "flightCardAgain", "optionsBack"]
    kids = [image("optionsDim", None, (0.5, 0.5), (0, 0), (1400, 800), color="#00000099"),
            image("optionsPanel", "panel", (0.5, 0.5), (0, 0), (1200, 690)),
            label("optionsTitle", "OPTIONS", (0.5, 0.5), (0, 262), (600, 60), 48, "#ffe27a")]
    kids += heads + rows + [reset, card, back,
                            label("optionsMessage", "Arrows move, Enter picks, Left/Right change, Escape goes back",
                                  (0.5, 0.5), (0, -234), (1100, 34), 22, "#bff3ff")]
    root = canvas("options", kids, order=20,
                  comps=[focus(items, back="optionsBack"),
                         c("OptionsMenu", TEXT_Message="#optionsMessage", SFX_PressedButton=CLICK)])
    return root


def open_button(id, anchor, offset, size, art=None, caption=None, text=None):
    """A button that brings the panel up over the screen it is on."""
    comps = [c("OpenOptions", Prf_Options="options", SFX_PressedButton=CLICK)]
    click = [bind(id, "OpenOptions.Open")]
    if text:
        return text_button(id, text, anchor, offset, size, click=click, comps=comps)
    kids = [label(id + "Caption", caption, (0.5, 0), (0, -22), (220, 34), 24)] if caption else None
    return button(id, art, anchor, offset, size, click=click, comps=comps, children=kids)
