"""The scenes around the stages: the splash, the title "Tite_New", the ending and the REPLAYS screen."""
from kit import (L_CRAFT, L_FAR, L_FX, L_MID, L_NEAR, L_POPUP, L_TERRAIN, bind, button, c, canvas, focus, image,
                 label, obj, text_button, widget)
from hud import dialog
from options import open_button
import editor
from stage import LEADERBOARD

FIRST_STAGE = "Stage01"


def still_camera(background):
    return obj(id="cam", tag="MainCamera", pos=(0, 0, -27), comps=[c("Camera", size=5, background=background)])


def board(splash=False):
    return obj(id="board", comps=[c("Leaderboard_Google", leaderBoard=LEADERBOARD, isSplashScreen=splash)])


def splash():
    curtain = image("curtain", None, (0.5, 0.5), (0, 0), (1400, 800), color="#000000ff",
                    comps=[c("MyFaScript", disappearTime=1.0, dly=0.2, isSplsh=False)])
    # The studio mark fades away, then returns with the loading text.
    logo = image("studioLogo", "splash_logo", (0.5, 0.5), (0, 40), (380, 380),
                 comps=[c("MyFaScript", disappearTime=0.8, dly=3.2, isSplsh=True)])
    loading = label("loading", "LOADING...", (0.5, 0), (0, 70), (600, 50), 34, "#bff3ff")
    sign_in = label("signIn", "Signing in to the games service", (0.5, 0), (0, 24), (700, 30), 20, "#7f8fb0")
    ui = canvas("ui", [logo, loading, sign_in, curtain])
    return {"objects": [
        still_camera("#0b1020"),
        obj(id="screen", comps=[c("ScreenMang", time=7.0, sceneString="Tite_New", TEXT_Loading="#loading"),
                                c("SkipScreen", sceneName="Tite_New")]),
        board(splash=True),
        ui,
    ]}


def sea_strip(y=-4.9, width=20.0, tiles=3):
    return [obj(pos=(-width + width * k, y),
                comps=[c("SpriteView", sprite="sea_0", size=[width * 1.01, 1.25], layer=L_TERRAIN + 1),
                       c("SeaAnim", SeaSpr_0="sea_0", SeaSpr_1="sea_1", chgeIntr=0.5)])
            for k in range(tiles)]


def chopper_prop(pos, size=3.2, comps=()):
    """The craft as a picture, with its spinning rotor and a trail of puffs."""
    w, h = size, size / 2
    kids = [obj(name="rotor", pos=(0.03 * w, 0.25 * w), comps=[c("SpriteView", sprite="rotor", size=[w * 1.06, h * 0.27],
                                                                   layer=L_CRAFT, order=2),
                                                                 c("Rotor", roteTme=0.12)]),
            obj(name="trail", pos=(-0.5 * w, 0.03 * w),
                comps=[c("TrailEffect", Prf_TrailObject="puff", color0="#ffffffff", color1="#d8e8ffff",
                         color2="#fff2c8ff", minSpnTme=0.03, maxSpnTme=0.06)])]
    return obj(name="chopper", pos=pos, comps=[c("SpriteView", sprite="chopper", size=[w, h], layer=L_CRAFT)]
               + list(comps), children=kids)


def drifting_layer(art, layer, copies, y=0.0):
    # Drifts 100 units left over 40 seconds, so the copies cover 120 units.
    return [obj(pos=(-20 + 20 * k, y), comps=[c("SpriteView", sprite=art, size=[20.0, 10.0], layer=layer),
                                               c("BGmve")])
            for k in range(copies)]


def menu_button(id, art, offset, call_target, call, comps=(), size=(150, 150), caption=None):
    kids = [label(id + "Caption", caption, (0.5, 0), (0, -22), (220, 34), 24)] if caption else None
    return button(id, art, (0.5, 0), offset, size, click=[bind(call_target, call)], comps=comps, children=kids)


def keys_hint(id, offset, lead, actions, captions, size=(1240, 24), font_size=19):
    """A line naming the keys bound now, and under it the pad's buttons while a pad is plugged in."""
    x, y = offset
    back = image(id + "Back", None, (0.5, 0), (x, y - 11), (1280, 46), color="#0c182899")
    keys = label(id, "", (0.5, 0), (x, y), size, font_size, "#ffffff",
                 comps=[c("KeysHint", lead=lead, actions=actions, captions=captions, TEXT_Keys="#" + id,
                          TEXT_Pad="#" + id + "Pad")])
    pad = label(id + "Pad", "", (0.5, 0), (x, y - 21), size, font_size, "#ffe27a")
    return [back, keys, pad]


def backdrop():
    """The title's coast: sky, drifting hills and the sea (also behind the screens it opens)."""
    world = [still_camera("#7ec8ff"),
             obj(pos=(0, 0), comps=[c("SpriteView", sprite="bg_coast_far", size=[20.0, 10.0], layer=L_FAR)])]
    world += drifting_layer("bg_coast_mid", L_MID, 7)
    world += [obj(pos=(-10 + 20 * k, 0), comps=[c("SpriteView", sprite="bg_coast_near", size=[20.0, 10.0],
                                                     layer=L_NEAR),
                                                  c("My_AutoMve", XmveAmnt=-1.5, YmveAmnt=0.0, Loope=True, tme=6.0,
                                                    dly=0.0)])
              for k in range(2)]
    return world + sea_strip()


def screen_buttons():
    """A column at the title's top left: the screens a player opens from the
    title besides play. More fit below (each button's id goes in the focus)."""
    def opener(id, text, y, scene):
        return text_button(id, text, (0, 1), (120, y), (200, 54), click=[bind(id, "LoadScreen.loadScene")],
                           comps=[c("LoadScreen", sceneName=scene, SFX_PressedButton="sfx_click")])
    return [opener("stagesButton", "STAGES", -46, "Stages"), opener("replaysButton", "REPLAYS", -108, "Replays"),
            opener("creditsButton", "CREDITS", -170, "Credits")]


def title():
    world = backdrop()
    world.append(obj(id="titleSpot", pos=(0, 2.7)))
    world.append(obj(id="titleText", pos=(0, 9.0),
                     comps=[c("SpriteView", sprite="logo", size=[9.6, 2.4], layer=L_POPUP),
                            c("TitleTxtMve", mveToPosit="#titleSpot", tme=1.2, shdRote=True, dly=0.3, dontShk=False),
                            c("Effect_Throb", throbAmou=1.04, throbTime=0.9, scaleX=False, scaleY=False,
                              scaleAll=True, delay=3.5)]))
    world.append(chopper_prop((-5.0, -1.0), comps=[c("Tite_Chopp")]))
    world.append(obj(id="music", comps=[c("StageMusic", changTrack=True, plyWhMusic="music_title")]))
    world.append(obj(id="musicControl", comps=[c("MusicTitle", thisSwi="#musicSwitch")]))
    world.append(board())
    world.append(obj(id="quitter", comps=[c("LeaveApp", question="#quitDialog", SFX_PressedButton="sfx_click")]))
    world.append(obj(id="attract", comps=[c("AttractMode", idleTme=20.0, demoScene="Demo")]))

    play = menu_button("playButton", "btn_play", (0, 205), "playButton", "LoadScreen.loadScene",
                       comps=[c("LoadScreen", sceneName=FIRST_STAGE, SFX_PressedButton="sfx_click"),
                              c("ColorLp", col0="#ffffffff", col1="#ffe27aff", isNotUI=False, isTxtMesh=False)],
                       size=(170, 170), caption="PLAY")
    leader = menu_button("boardButton", "btn_board", (-420, 150), "board", "Leaderboard_Google.OnShowLeaderBoard",
                         caption="SCORES", size=(120, 120))
    rate = menu_button("rateButton", "btn_rate", (-230, 150), "rateButton", "RateButton.buttonPress",
                       comps=[c("RateButton", Audio_Button="sfx_click", TEXT_Message="#rateMessage")], caption="RATE",
                       size=(120, 120))
    rate_message = label("rateMessage", "", (0.5, 0.5), (0, 60), (1240, 32), 18, "#ffe27a")
    quit_ = menu_button("quitButton", "btn_quit", (500, 150), "quitter", "LeaveApp.Ask", caption="QUIT",
                        size=(120, 120))
    # NO first, as over a stage: Enter twice must not close the game.
    ask_quit = dialog("quitDialog", "QUIT THE GAME?", [
        text_button("quitYes", "YES", (0.5, 0.5), (-130, -40), (220, 80), click=[bind("quitter", "LeaveApp.leave")]),
        text_button("quitNo", "NO", (0.5, 0.5), (130, -40), (220, 80), click=[bind("quitter", "LeaveApp.Stay")])],
        back="quitNo", first=1)
    settings = open_button("optionsButton", (0.5, 0), (350, 150), (110, 110), art="btn_options", caption="OPTIONS")
    switch = widget("musicSwitch", (0.5, 0), (205, 130), (110, 26),
                    [c("Slider", minValue=0, maxValue=1, value=1, wholeNumbers=True, interactable=True,
                       fillColor="#9dffb0ff", backColor="#1b2a4480", onValueChanged=[bind("musicControl", "MusicTitle.switched")]),
                     c("MusicSwitchFace", thisSwi="#musicSwitch", TEXT_State="#musicCaption", icon="#musicIcon",
                       spr_On="btn_music_on", spr_Off="btn_music_off")],
                    children=[image("musicIcon", "btn_music_on", (0.5, 1), (0, 42), (70, 70)),
                              label("musicCaption", "MUSIC ON", (0.5, 0), (0, -30), (200, 34), 24)])
    best = [label("bestCaption", "BEST", (1, 1), (-250, -40), (160, 40), 30, "#bff3ff", "right", pivot=(1, 1)),
            widget("bestScore", (1, 1), (-40, -40), (200, 40),
                   [c("TextLabel", text="0", fontSize=34, color="#ffe27a", align="left"), c("TitleTopScoreText")],
                   pivot=(1, 1))]
    hint = keys_hint("keysHint", (0, 33), lead="ARROWS + ENTER menus",
                     actions=["climb", "dive", "fire", "bomb", "pause", "exit"],
                     captions=["climb", "dive", "fire", "bomb", "pause", "leave"])
    screens = screen_buttons()
    # The stage editor and the player's own stages, in the top-right corner.
    corner, corner_focus, corner_lister = editor.title_corner()
    world.append(corner_lister)
    # The question last: drawn over every button, and its menu on top while shown.
    ui = canvas("ui", [play, leader, rate, quit_, settings, switch] + screens + corner + hint + [rate_message] + best
                + [ask_quit],
                comps=[focus(["boardButton", "rateButton", "playButton", "musicSwitch", "optionsButton", "quitButton"]
                             + [b["id"] for b in screens] + corner_focus,
                             first=2,
                             back="quitButton", back_focuses=True)])
    return {"objects": world + [ui]}


REPLAY_ROWS = 8


def replays():
    """The kept runs, newest first: a press shows one as a replay, BACK goes to the title."""
    world = [still_camera("#1b2a44"),
             obj(pos=(0, 0), comps=[c("SpriteView", sprite="bg_coast_far", size=[20.0, 10.0], layer=L_FAR,
                                      color="#ffffff66")])]
    rows = []
    for i in range(REPLAY_ROWS):
        id = "replay%d" % i
        rows.append(button(id, "panel", (0.5, 0.5), (0, 200 - 52 * i), (1040, 46),
                           click=[bind(id, "ReplayRow.Watch")],
                           comps=[c("ReplayRow", index=i, TEXT_Run="#" + id + "Text", SFX_PressedButton="sfx_click")],
                           children=[label(id + "Text", "", (0.5, 0.5), (0, 0), (1000, 46), 24, align="left")]))
    back = text_button("replaysBack", "BACK", (0.5, 0.5), (0, -270), (220, 50),
                       click=[bind("replaysBack", "LoadScreen.loadScene")],
                       comps=[c("LoadScreen", sceneName="Tite_New", SFX_PressedButton="sfx_click")])
    heads = [label("replaysTitle", "REPLAYS", (0.5, 0.5), (0, 290), (600, 60), 48, "#ffe27a"),
             label("replaysHint", "Enter watches: Space pause, Right/Left speed, N next stage, 0-9 seek, T take over",
                   (0.5, 0.5), (0, -215), (1200, 34), 22, "#bff3ff")]
    ui = canvas("ui", heads + rows + [back],
                comps=[focus(["replay%d" % i for i in range(REPLAY_ROWS)] + ["replaysBack"], back="replaysBack")])
    return {"objects": world + [ui]}


def ending():
    world = [still_camera("#ffcf9e"),
             obj(pos=(0, 0), comps=[c("SpriteView", sprite="bg_coast_dusk", size=[20.0, 10.0], layer=L_FAR)])]
    world += drifting_layer("bg_coast_mid", L_MID, 7)
    world += sea_strip()
    world.append(chopper_prop((-12.0, 0.6), size=2.4,
                              comps=[c("My_AutoMve", XmveAmnt=24.0, YmveAmnt=0.6, Loope=False, tme=14.0, dly=0.5)]))
    for i, (x, y, t) in enumerate(((-7.2, 3.4, 0.08), (7.4, 3.0, 0.1), (-2.5, 4.1, 0.07), (3.0, 4.2, 0.09))):
        world.append(obj(name="firework%d" % i, pos=(x, y),
                         comps=[c("SpriteView", sprite="explode_0", size=[1.8, 1.8], layer=L_FX),
                                c("MyExplode", spr_0="explode_0", spr_1="explode_1", spr_2="explode_2",
                                  spr_3="explode_3", sprChgeTme=t),
                                c("ColorLp", col0="#ffe27aff", col1="#ff8ad8ff", isNotUI=True, isTxtMesh=False)]))
    world.append(obj(id="headline", pos=(0, 2.6),
                     comps=[c("TextMesh", text="MISSION COMPLETE", color="#ffffff", height=1.0, layer=L_POPUP,
                              bold=True),
                            c("ColorLp", col0="#ffffffff", col1="#ffe27aff", isNotUI=True, isTxtMesh=True),
                            c("Effect_Throb", throbAmou=1.06, throbTime=0.6, scaleX=False, scaleY=False,
                              scaleAll=True, delay=0.0)]))
    world.append(obj(id="music", comps=[c("StageMusic", changTrack=True, plyWhMusic="music_ending")]))
    world.append(board())
    world.append(obj(id="screen", comps=[c("ScreenMang", time=25.0, sceneString="Tite_New",
                                           TEXT_Loading="#backSoon")]))
    ui = canvas("ui", [
        image("scorePanel", "panel", (0.5, 0.5), (0, -84), (760, 250)),
        label("thanks", "The enemy base has fallen. Thank you for flying!", (0.5, 0.5), (0, -4), (720, 40), 28),
        label("finalCaption", "FINAL SCORE", (0.5, 0.5), (-160, -74), (300, 50), 36, "#ffffff", "right"),
        label("finalScore", "000000", (0.5, 0.5), (140, -74), (260, 50), 44, "#ffe27a", "left"),
        label("bestCaption", "BEST", (0.5, 0.5), (-160, -129), (300, 40), 28, "#bff3ff", "right"),
        label("bestScore", "000000", (0.5, 0.5), (140, -129), (260, 40), 32, "#bff3ff", "left"),
        obj(id="scoreboard", comps=[c("UI_TextManager", TEXT_presentScore="#finalScore",
                                      TEXT_bestScore="#bestScore")]),
        obj(id="endFocus", comps=[focus(["titleButton"], back="titleButton")]),
        text_button("titleButton", "TITLE", (0.5, 0), (0, 104), (220, 76),
                    click=[bind("titleButton", "LoadScreen.loadScene")],
                    comps=[c("LoadScreen", sceneName="Tite_New", SFX_PressedButton="sfx_click")]),
        label("backSoon", "Back to the title soon...", (0.5, 0), (0, 18), (600, 30), 22),
    ])
    return {"objects": world + [ui]}
