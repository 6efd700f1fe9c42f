"""The stage list "Stages", opened from the title: every stage with its
picture, best points and best accuracy; a stage a run has reached starts a
practice run there."""
from kit import bind, button, c, canvas, focus, image, label, text_button
from screens import backdrop

COLUMNS = (-400, 0, 400)
ROWS = (150, -110)
CARD_W, CARD_H = 340, 170


def card(number, stage, theme):
    id = "stage%d" % number
    # The stage's own background layers, far to near, make its picture.
    layers = [image("%sLayer%d" % (id, k), "bg_%s_%s" % (theme, depth), (0.5, 0.5), (0, 0), (CARD_W, CARD_H))
              for k, depth in enumerate(("mid", "near"))]
    kids = layers + [label(id + "Name", "%d  %s" % (number, theme.upper()), (0.5, 1), (0, -22), (CARD_W, 40), 30),
            label(id + "Best", "", (0.5, 0), (0, -22), (CARD_W, 30), 24, "#ffe27a"),
            label(id + "Bonus", "", (0.5, 0), (0, -50), (CARD_W, 28), 20, "#bff3ff")]
    x = COLUMNS[(number - 1) % len(COLUMNS)]
    y = ROWS[(number - 1) // len(COLUMNS)]
    return button(id, "bg_%s_far" % theme, (0.5, 0.5), (x, y), (CARD_W, CARD_H),
                  click=[bind(id, "StagePractice.Practice")], children=kids,
                  comps=[c("StagePractice", sceneName=stage, alwaysOpen=number == 1, TEXT_Best="#" + id + "Best",
                           TEXT_Bonus="#" + id + "Bonus", picture=["#" + id] + ["#" + l["id"] for l in layers],
                           SFX_PressedButton="sfx_click")])


def stage_list(stages):
    """stages: (scene name, theme name) in the order they are flown."""
    cards = [card(i + 1, stage, theme) for i, (stage, theme) in enumerate(stages)]
    back = text_button("stagesBack", "BACK", (0, 1), (120, -46), (200, 54),
                       click=[bind("stagesBack", "LoadScreen.loadScene")],
                       comps=[c("LoadScreen", sceneName="Tite_New", SFX_PressedButton="sfx_click")])
    ui = canvas("ui", [image("stagesDim", None, (0.5, 0.5), (0, 0), (1400, 800), color="#0c1828b0"),
                       label("stagesTitle", "STAGES", (0.5, 1), (0, -40), (600, 60), 48, "#ffe27a"),
                       label("stagesHint", "PRACTICE a stage you have reached: the same rules, but no best score "
                                           "and no board", (0.5, 1), (0, -84), (1200, 30), 20, "#bff3ff")]
                + cards + [back],
                comps=[focus([b["id"] for b in cards] + ["stagesBack"], back="stagesBack")])
    return {"objects": backdrop() + [ui]}
