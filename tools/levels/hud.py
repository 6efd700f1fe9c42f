"""The canvas every stage carries: score and best, lives, the extra-life meter,
the fire gauge, the pause button and its two dialogs, the on-screen controls,
the stage-clear text with its accuracy bonus and the game-over panel.
"""
from kit import bind, button, c, canvas, focus, image, label, obj, text_button, widget
from options import open_button


def dialog(id, title, buttons, back, active=False, first=0):
    kids = [label(id + "Title", title, (0.5, 1), (0, -60), (520, 60), font_size=40 if len(title) < 14 else 30)]
    kids += buttons
    return image(id, "panel", (0.5, 0.5), (0, 0), (560, 320), children=kids, active=active,
                 comps=[focus([b["id"] for b in buttons], back=back, first=first)])


def flight_card():
    """The first flight's card, right of the craft so it hides nothing near it:
    the keys bound now for the four things a pilot does, and what HEAT is."""
    rows = [("climb", "climb  (let go: hold height)"), ("dive", "dive"), ("fire", "fire"), ("bomb", "bomb")]
    kids = [label("flightCardTitle", "FIRST FLIGHT", (0.5, 1), (0, -36), (560, 44), 34, "#ffe27a")]
    for i, (action, caption) in enumerate(rows):
        id = "flightCard_" + action
        kids.append(label(id, "", (0, 1), (40, -98 - 32 * i), (540, 32), 24, align="left", pivot=(0, 0.5),
                          comps=[c("KeysHint", actions=[action], captions=[caption], TEXT_Keys="#" + id)]))
    kids += [label("flightCardHeat", "HEAT shows how hot the gun runs:", (0, 1), (40, -236), (540, 28), 20,
                   "#ffb86b", "left", pivot=(0, 0.5)),
             label("flightCardHeat2", "each shot warms it, and it cools by itself", (0, 1), (40, -262), (540, 28),
                   20, "#ffb86b", "left", pivot=(0, 0.5)),
             label("flightCardPad", "", (0.5, 0), (0, 64), (580, 26), 17, "#ffe27a",
                   comps=[c("KeysHint", actions=["climb", "dive", "fire", "bomb"], TEXT_Pad="#flightCardPad")]),
             label("flightCardAny", "Press any key to fly", (0.5, 0), (0, 34), (560, 28), 20, "#bff3ff")]
    return button("flightCard", "panel", (0.5, 0.5), (220, 60), (620, 370), children=kids,
                  click=[bind("flightCard", "FlightCard.Dismiss")], comps=[c("FlightCard")])


def hud(retry, bonus=True, card=False):
    """bonus: the clear text carries the accuracy bonus (every stage but the demo);
    card: the first-flight card shows the first time the stage starts."""
    top_left = dict(pivot=(0, 1))
    w = []
    # A solid strip under the score, lives and meters: no cloud or bright sky
    # shows in it, so the labels always read. One row, so the craft's flight
    # band (up to the sky's lid) stays below it.
    w.append(image("hudBack", None, (0, 1), (8, -4), (1050, 50), color="#0c1828ff", **top_left))
    row = -12
    w.append(label("scoreCaption", "SCORE", (0, 1), (20, row), (100, 30), 22, align="left", **top_left))
    w.append(label("score", "000000", (0, 1), (108, row - 1), (130, 32), 26, "#ffe27a", "left", **top_left))
    w.append(label("bestCaption", "BEST", (0, 1), (250, row), (80, 30), 22, align="left", **top_left))
    w.append(label("best", "000000", (0, 1), (318, row - 1), (130, 32), 26, "#bff3ff", "left", **top_left))
    for i in range(3):
        w.append(image("life%d" % i, "life", (0, 1), (462 + 40 * i, -11), (34, 34), **top_left))
    w.append(label("meterCaption", "1UP", (0, 1), (590, row), (60, 30), 22, align="left", **top_left))
    w.append(widget("meter", (0, 1), (640, -20), (160, 16),
                    [c("Slider", minValue=0, maxValue=300, fillColor="#ff6161ff"),
                     c("LifeRefillMgr", thisSlder="#meter", Prf_Txt_ExLfe="txt_exlife")], **top_left))
    w.append(label("gaugeCaption", "HEAT", (0, 1), (822, row), (70, 30), 22, align="left", **top_left))
    w.append(widget("gauge", (0, 1), (892, -20), (150, 16),
                    [c("Slider", minValue=0, maxValue=1, fillColor="#ffb86bff"), c("FreLimt", thsSlder="#gauge"),
                     c("HeatCue", thsSlder="#gauge", TEXT_Caption="#gaugeCaption", explain="#heatExplain",
                       SFX_Overheat="sfx_overheat")],
                    **top_left))
    # Said once, the first time the gauge fills, just under the strip.
    w.append(label("heatExplain", "HEAT shows how hard you fire: ease off and it cools", (0, 1), (330, -104),
                   (620, 32), 22, "#ffb86b", "left", active=False, **top_left))
    w.append(obj(id="scoreboard", comps=[c("UI_TextManager", TEXT_presentScore="#score", TEXT_bestScore="#best")]))
    # Under the strip, clear of the craft's column: a practice run says so.
    w.append(label("practiceSign", "PRACTICE", (0.5, 1), (0, -70), (300, 34), 26, "#ff8ad8",
                   comps=[c("PracticeSign")]))
    # The power-ups in force and their seconds left, along the bottom edge:
    # the strip is full, and the top is the craft's to fly in.
    w.append(label("powerUps", "", (0.5, 0), (0, 22), (620, 36), 24, "#7ee8ff",
                   comps=[c("PowerUpHud", TEXT_PowerUps="#powerUps")]))

    pause_press = [bind("pause", "GamePaused.ButtonPressed")]
    w.append(button("pauseButton", None, (1, 1), (-20, -20), (76, 76), click=pause_press, pivot=(1, 1), hotkey="pause",
                    children=[
        image("pauseIcon", "btn_pause", (0.5, 0.5), (0, 0), (76, 76)),
        image("resumeIcon", "btn_play", (0.5, 0.5), (0, 0), (76, 76), active=False)]))

    tint = "#ffffffc0"
    release = [bind("controls", "CtrlButtons.ForceOff")]
    w.append(button("btnUp", "btn_up", (0, 0), (30, 170), (120, 120), pivot=(0, 0),
                    press=[bind("controls", "CtrlButtons.ForceUp")], release=release))
    w.append(button("btnDown", "btn_down", (0, 0), (30, 30), (120, 120), pivot=(0, 0),
                    press=[bind("controls", "CtrlButtons.ForceDwn")], release=release))
    w.append(button("btnShoot", "btn_shoot", (1, 0), (-30, 30), (140, 140), pivot=(1, 0),
                    press=[bind("controls", "CtrlButtons.Shot")]))
    w.append(button("btnBomb", "btn_bomb", (1, 0), (-190, 30), (110, 110), pivot=(1, 0),
                    press=[bind("controls", "CtrlButtons.Bomb")]))
    for b in w[-4:]:
        b["components"][1]["color"] = tint
        b["components"][2]["touchControl"] = True

    clear = label("clearText", "STAGE CLEAR", (0.5, 0.5), (0, 80), (900, 90), 72, "#ffe27a", active=False,
                  children=([label("bonusText", "", (0.5, 0.5), (0, -90), (900, 50), 36,
                                   comps=[c("StgBns", Text01="#bonusText")]),
                             label("newBestText", "", (0.5, 0.5), (0, -140), (900, 44), 34, "#ff8ad8")]
                            if bonus else [])
                  + [obj(comps=[c("AudioSource", clip="stage_clear", volume=0.8)])])
    clear["components"].append(c("Effect_Throb", throbAmou=1.06, throbTime=0.5, scaleX=False, scaleY=False,
                                   scaleAll=True, delay=0.0))
    w.append(clear)

    w.append(dialog("pauseDialog", "PAUSED", [
        text_button("resumeButton", "RESUME", (0.5, 0.5), (-130, 0), (220, 76), click=pause_press),
        text_button("leaveButton", "TITLE", (0.5, 0.5), (130, 0), (220, 76),
                    click=[bind("pause", "GamePaused.AskExit")]),
        open_button("pauseOptions", (0.5, 0.5), (0, -90), (220, 64), text="OPTIONS")], back="resumeButton"))
    # Over the pause dialog when its TITLE asks: drawn later, so on top, and the same size.
    w.append(dialog("exitDialog", "LEAVE FOR THE TITLE?", [
        text_button("exitYes", "YES", (0.5, 0.5), (-130, -40), (220, 80),
                    click=[bind("pause", "GamePaused.ExitPressed")]),
        text_button("exitNo", "NO", (0.5, 0.5), (130, -40), (220, 80),
                    click=[bind("pause", "GamePaused.NotExitPressed")])], back="exitNo",
                    # NO first: Space both fires and activates, so a stray Escape must not end the run.
                    first=1))

    def loader(id, text, offset, scene):
        return text_button(id, text, (0.5, 0.5), offset, (180, 76),
                           click=[bind(id, "LoadScreen.loadScene")],
                           comps=[c("LoadScreen", sceneName=scene, SFX_PressedButton="sfx_click")])

    # The first run that scores asks for the name on the board (typed; Enter keeps it).
    # The caption ends and the name starts where the score lines split, so the three line up.
    name_prompt = widget("namePrompt", (0.5, 0.5), (0, -58), (600, 40), active=False, children=[
        label("namePromptCaption", "NAME FOR THE BOARD:", (0, 0.5), (0, 0), (290, 40), 24, "#bff3ff", "right",
              pivot=(0, 0.5)),
        label("namePromptName", "", (0, 0.5), (310, 0), (290, 40), 26, "#ffe27a", "left", pivot=(0, 0.5))])
    w.append(image("gameOver", "panel", (0.5, 0.5), (0, 0), (640, 440), active=False,
                   comps=[focus(["retryButton", "titleButton", "boardButton"], back="titleButton"),
                          c("NameEntry", TEXT_Name="#namePromptName", prompt="#namePrompt", askAtStart=True,
                            SFX_PressedButton="sfx_click")], children=[
        name_prompt,
        label("gameOverTitle", "GAME OVER", (0.5, 1), (0, -70), (600, 80), 60, "#ff6161"),
        label("goScore", "Score : 000", (0.5, 0.5), (0, 40), (600, 50), 34, column=0.5),
        label("goBest", "Best : 000000", (0.5, 0.5), (0, -6), (600, 50), 34, "#bff3ff", column=0.5),
        loader("retryButton", "RETRY", (-200, -120), retry),
        loader("titleButton", "TITLE", (0, -120), "Tite_New"),
        text_button("boardButton", "BOARD", (0.5, 0.5), (200, -120), (180, 76),
                    click=[bind("board", "Leaderboard_Google.OnShowLeaderBoard")]),
        obj(comps=[c("AudioSource", clip="game_over", volume=0.8)])]))
    if card:
        w.append(flight_card())
    return canvas("ui", w)
