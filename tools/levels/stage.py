"""One stage scene built from a compact description: what every stage has
(manager, camera and zones, HUD, controls, dialogs, music, parallax, the start
checkpoint and the goal) plus the terrain, enemies and pick-ups of the level.
"""
from kit import (L_FAR, L_ITEM, L_MID, L_NEAR, L_TERRAIN, L_ENEMY, bind, body, box, button, c, canvas, image,
                 inst, label, obj, push_factor, ref, sprite, text_button, widget)
from prefabs import TURRET_SCALE

LEADERBOARD = "rotorstorm_high_scores"
VIEW_HALF_W = 8.9  # a 16:9 view 10 units tall
CAMERA_LEAD = 3.0  # the camera stands this far right of the craft
CEILING_Y = 5.7
FLOOR_Y = -5.7


class Stage:
    def __init__(self, name, theme, length, music, next_scene, first=False, craft="craft", respawn=None,
                 show_ad=False, background="#7ec8ff", terrain_sprite="rock_bottom", ceiling_sprite="rock_top",
                 terrain_color=None):
        self.name, self.theme, self.length = name, theme, length
        self.music, self.next_scene, self.first = music, next_scene, first
        self.craft, self.respawn = craft, respawn or craft + "_respawn"
        self.show_ad, self.background = show_ad, background
        self.terrain_sprite, self.ceiling_sprite, self.terrain_color = terrain_sprite, ceiling_sprite, terrain_color
        self.objects = []
        self.counts = {}
        self.solid_targets = False  # the solid-contact craft rams solid things
        self.markers = 0

    def uid(self, base):
        n = self.counts.get(base, 0)
        self.counts[base] = n + 1
        return "%s%d" % (base, n)

    def add(self, o):
        self.objects.append(o)
        return o

    # Terrain --------------------------------------------------------------

    def block(self, x0, x1, y0, y1, sprite_name=None, color=None, tag="Block"):
        w, h = x1 - x0, y1 - y0
        comps = [box(w, h)]
        if sprite_name:
            comps.insert(0, sprite(sprite_name, w, h, layer=L_TERRAIN, color=color or self.terrain_color))
        return self.add(obj(tag=tag, pos=((x0 + x1) / 2, (y0 + y1) / 2), comps=comps))

    def cave(self, knots, piece=4.0):
        """knots: (x, floor_top, ceiling_bottom); the passage steps between them.
        None for either leaves that side open to the stage's own edge."""
        for (xa, fa, ca), (xb, fb, cb) in zip(knots, knots[1:]):
            x = xa
            while x < xb - 1e-6:
                x1 = min(x + piece, xb)
                t = ((x + x1) / 2 - xa) / (xb - xa)
                if fa is not None:
                    f = fa + (fb - fa) * t
                    self.block(x, x1, FLOOR_Y - 0.6, f, self.terrain_sprite)
                if ca is not None:
                    cl = ca + (cb - ca) * t
                    self.block(x, x1, cl, CEILING_Y + 0.6, self.ceiling_sprite)
                x = x1

    def pillar(self, x, y0, y1, w=1.2, sprite_name=None, color=None):
        return self.block(x - w / 2, x + w / 2, y0, y1, sprite_name or self.terrain_sprite, color)

    def sea(self, x0, x1, tile=10.0):
        x = x0
        while x < x1:
            self.add(obj(tag="Block", pos=(x + tile / 2, -5.0),
                         comps=[sprite("sea_0", tile, 1.6, layer=L_TERRAIN + 1),
                                c("SeaAnim", SeaSpr_0="sea_0", SeaSpr_1="sea_1", chgeIntr=0.45),
                                box(tile, 1.2)]))
            x += tile

    # Enemies and hazards --------------------------------------------------

    def flyer(self, x, y, tag="Enemy1", art=None, speed=3.0, diagonal=False, shot=None, second=None):
        s = {"EnemyCtrlLeft": {"sped": push_factor(speed, 2.0), "isUpDownMve": diagonal,
                               "isFre": shot is not None, "isDbleFre": second is not None}}
        if shot:
            s["EnemyCtrlLeft"]["Prf_Bult"] = shot
        if second:
            s["EnemyCtrlLeft"]["Prf_Bult0"] = second
        s["SpriteView"] = {"sprite": art or {"Enemy0": "enemy0", "Enemy1": "enemy1", "Enemy2": "enemy2",
                                             "Enemy3": "enemy3", "Enemy4": "enemy4"}[tag]}
        if self.solid_targets:
            s["BoxCollider"] = {"isTrigger": False}
        return self.add(inst("flyer", (x, y), tag=tag, set=s))

    def wave(self, x, ys, dx=1.6, **kw):
        for i, y in enumerate(ys):
            self.flyer(x + i * dx, y, **kw)

    def turret(self, x, y, double=False, ceiling=False, shot=None):
        s = {}
        if shot:
            s["EnmyTurrt"] = {"prf_EnmyFre": shot}
        if self.solid_targets:
            s["BoxCollider"] = {"isTrigger": False}
        extra = {"rotation": [0, 0, 180]} if ceiling else {}
        return self.add(inst("turret_double" if double else "turret", (x, y), set=s or None, **extra))

    def hopper(self, points, fast=False, tag="Enemy1", art="hopper"):
        hid = self.uid("hopper")
        ids = []
        for i, p in enumerate(points):
            wid = "%sw%d" % (hid, i)
            ids.append(wid)
            self.add(obj(id=wid, pos=p))
        collider = box(0.8, 0.8, trigger=not self.solid_targets)
        self.add(obj(id=hid, tag=tag, pos=points[0],
                     comps=[sprite(art, 0.9, 0.9, layer=L_ENEMY), collider,
                            c("Enemy3Mve", Posi0=ref(ids[0]), Posi1=ref(ids[1]), Posi2=ref(ids[2]),
                              Posi3=ref(ids[3]), isFstMve=fast)]))

    def wanderers(self, x0, x1, y0, y1, count=2, speed=1.5, tag="Enemy2"):
        t = 0.3
        for zone, (a, b, cc, d) in (("EnemyZone_Left", (x0 - t, x0, y0, y1)), ("EnemyZone_Right", (x1, x1 + t, y0, y1)),
                                    ("EnemyZone_Bottom", (x0, x1, y0 - t, y0)), ("EnemyZone_Top", (x0, x1, y1, y1 + t))):
            self.add(obj(tag=zone, pos=((a + b) / 2, (cc + d) / 2), comps=[box(b - a, d - cc, trigger=False)]))
        for i in range(count):
            px = x0 + (x1 - x0) * (i + 1) / (count + 1)
            py = (y0 + y1) / 2 + (0.8 if i % 2 else -0.8)
            self.add(obj(tag=tag, pos=(px, py),
                         comps=[sprite("wanderer", 0.9, 0.9, layer=L_ENEMY), body(mass=1.0), box(0.8, 0.8, trigger=False),
                                c("EnmyCtrler", Enemy_L="wanderer", Enemy_R="wanderer_r", spd=speed / 2.0)]))

    def door(self, x, y0, y1):
        """A door filling the passage from y0 to y1; shooting or ramming bursts it open."""
        did = self.uid("door")
        h = y1 - y0
        mid = (y0 + y1) / 2
        top, bottom = did + "Top", did + "Bottom"
        self.add(obj(id=top, tag="Block", pos=(x, mid + h / 4),
                     comps=[sprite("door_top", 1.0, h / 2, layer=L_TERRAIN), box(0.9, h / 2)]))
        self.add(obj(id=bottom, tag="Block", pos=(x, mid - h / 4),
                     comps=[sprite("door_bottom", 1.0, h / 2, layer=L_TERRAIN), box(0.9, h / 2)]))
        # The barrier is solid so shots and the craft raise collision entries,
        # and carries a trigger too so a shot that opens it is also spent.
        self.add(obj(id=did, tag="Block", pos=(x - 0.1, mid),
                     comps=[box(0.8, h, trigger=False), c("CircleCollider", isTrigger=True, radius=0.4),
                            c("DoorObjManager", tpDoor=ref(top), bmDoor=ref(bottom), Explo_Yellow="explo_yellow",
                              mveTme=0.8, SFX_DrOpen="sfx_door_open")]))

    # Pick-ups ---------------------------------------------------------------

    def item(self, prefab, x, y):
        s = {"CircleCollider": {"isTrigger": False}} if self.solid_targets else None
        return self.add(inst(prefab, (x, y), set=s))

    def marker(self, x, y):
        self.markers += 1
        self.add(obj(tag="BnsPtPosi", pos=(x, y)))

    def selector(self, x, y):
        self.add(obj(pos=(x, y), comps=[c("BnsPtSelec", **bonus_templates())]))

    def checkpoint(self, x, y):
        self.add(obj(id=self.uid("checkpoint"), pos=(x, y),
                     comps=[sprite("checkpoint", 0.9, 0.9, layer=L_ITEM - 1, color="#ffffffb0"), box(0.6, 11.0),
                            c("ReSpnPoint")]))

    # Whole scene ------------------------------------------------------------

    def build(self, extra_objects=()):
        L = self.length
        fixed = [camera(self.background), manager(self), *parallax(self.theme)]
        fixed.append(obj(id="spawn", pos=(0, -2)))
        # Before any checkpoint a death would use the last stage's point: pass one at once.
        self.checkpoint(1.0, 0.0)
        fixed.append(obj(tag="StopCamFollow", pos=(L - 12, 0), comps=[box(0.5, 12.0)]))
        fixed.append(obj(tag="GoalColl", pos=(L - 4, 0), comps=[box(1.0, 12.0)]))
        fixed.append(obj(tag="GoalPosit", pos=(L - 1, 0),
                         comps=[sprite("goal", 1.6, 1.6, layer=L_ITEM - 1),
                                c("ColorLp", col0="#ffffffff", col1="#ffe27aff", isNotUI=True, isTxtMesh=False)]))
        fixed.append(self.block(-30, L + 30, CEILING_Y - 0.5, CEILING_Y + 0.5))
        self.objects.pop()  # the ceiling is kept in `fixed` so it stays near the top of the file
        if self.markers:
            fixed.append(obj(id="bonusPlaces", comps=[c("BnsPtsMagr", BnsPtPosiList=[], **bonus_templates())]))
        fixed.append(obj(id="music", comps=[c("StageMusic", changTrack=True, plyWhMusic=self.music)]))
        fixed.append(obj(id="board", comps=[c("Leaderboard_Google", leaderBoard=LEADERBOARD, isSplashScreen=False)]))
        fixed.append(obj(id="controls", comps=[c("CtrlButtons")]))
        fixed.append(obj(id="pause", comps=[c("GamePaused", PausIcn="#pauseIcon", RmeIcon="#resumeIcon",
                                                SFX_ButtonPress="sfx_click", backButton="#exitDialog",
                                                pausDia="#pauseDialog")]))
        fixed.append(hud(self))
        return {"objects": fixed + self.objects + list(extra_objects)}


def bonus_templates():
    return {"Prf_BnsPtObjec_5": "bonus_5", "Prf_BnsPtObjec_10": "bonus_10", "Prf_BnsPtObjec_20": "bonus_20",
            "Prf_BnsPtObjec_30": "bonus_30"}


def camera(background):
    zones = [
        obj(tag="EnemySwitchOn", pos=(VIEW_HALF_W - 0.3, 0, 27), comps=[box(0.4, 12.0)]),
        obj(tag="EnemySweep", pos=(-VIEW_HALF_W - 0.8, 0, 27), comps=[box(0.4, 12.0)]),
    ]
    return obj(id="cam", tag="MainCamera", pos=(CAMERA_LEAD, 0, -27),
               comps=[c("Camera", size=5, background=background)], children=zones)


def manager(st):
    return obj(id="mgr", comps=[c("AppManager", isFstStg=st.first, nxtStgNme=st.next_scene, prf_Chopper=st.craft,
                                  prf_reSpnChopper=st.respawn, spnPos="#spawn", Tx_Cler="#clearText",
                                  Lfe_0="#life0", Lfe_1="#life1", Lfe_2="#life2",
                                  GAMEOVERTEXT_presentScore="#goScore", GAMEOVERTEXT_bestScore="#goBest",
                                  GmeOvrObj="#gameOver", shwAd=st.show_ad)])


def parallax(theme):
    out = []
    for depth, factor, h, y, layer in (("far", 0.9, 10.0, 0.0, L_FAR), ("mid", 0.7, 7.0, -1.5, L_MID),
                                       ("near", 0.4, 4.0, -3.0, L_NEAR)):
        for k in range(3):
            out.append(obj(pos=(-20 + 20 * k, y, 5),
                           comps=[sprite("bg_%s_%s" % (theme, depth), 20.2, h, layer=layer),
                                  c("ParaScroll", camer="#cam", paraFx=factor, restLenth=3)]))
    return out


def dialog(id, title, buttons, active=False):
    kids = [label(id + "Title", title, (0.5, 1), (0, -60), (520, 60), font_size=40)]
    kids += buttons
    return image(id, "panel", (0.5, 0.5), (0, 0), (560, 320), children=kids, active=active)


def hud(st):
    top_left = dict(pivot=(0, 1))
    w = []
    w.append(label("scoreCaption", "SCORE", (0, 1), (20, -18), (120, 36), 26, align="left", **top_left))
    w.append(label("score", "000000", (0, 1), (130, -18), (160, 36), 30, "#ffe27a", "left", **top_left))
    w.append(label("bestCaption", "BEST", (0, 1), (320, -18), (100, 36), 26, align="left", **top_left))
    w.append(label("best", "000000", (0, 1), (400, -18), (160, 36), 30, "#bff3ff", "left", **top_left))
    for i in range(3):
        w.append(image("life%d" % i, "life", (0, 1), (20 + 46 * i, -62), (40, 40), **top_left))
    w.append(label("meterCaption", "1UP", (0, 1), (170, -64), (60, 30), 22, align="left", **top_left))
    w.append(widget("meter", (0, 1), (225, -70), (180, 18),
                    [c("Slider", minValue=0, maxValue=300, fillColor="#ff6161ff"),
                     c("LifeRefillMgr", thisSlder="#meter", Prf_Txt_ExLfe="txt_exlife")], **top_left))
    w.append(label("gaugeCaption", "HEAT", (0, 1), (425, -64), (70, 30), 22, align="left", **top_left))
    w.append(widget("gauge", (0, 1), (495, -70), (150, 18),
                    [c("Slider", minValue=0, maxValue=1, fillColor="#ffb86bff"), c("FreLimt", thsSlder="#gauge")],
                    **top_left))
    w.append(obj(id="scoreboard", comps=[c("UI_TextManager", TEXT_presentScore="#score", TEXT_bestScore="#best")]))

    pause_press = [bind("pause", "GamePaused.ButtonPressed")]
    w.append(button("pauseButton", None, (1, 1), (-20, -20), (76, 76), click=pause_press, pivot=(1, 1), children=[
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

    clear = label("clearText", "STAGE CLEAR", (0.5, 0.5), (0, 80), (900, 90), 72, "#ffe27a", active=False,
                  children=[label("bonusText", "", (0.5, 0.5), (0, -90), (900, 50), 36,
                                  comps=[c("StgBns", Text01="#bonusText")]),
                            obj(comps=[c("AudioSource", clip="stage_clear", volume=0.8)])])
    clear["components"].append(c("Effect_Throb", throbAmou=1.06, throbTime=0.5, scaleX=False, scaleY=False,
                                   scaleAll=True, delay=0.0))
    w.append(clear)

    w.append(dialog("pauseDialog", "PAUSED", [
        text_button("resumeButton", "RESUME", (0.5, 0.5), (-130, -40), (220, 80), click=pause_press),
        text_button("leaveButton", "TITLE", (0.5, 0.5), (130, -40), (220, 80),
                    click=[bind("pause", "GamePaused.ExitPressed")])]))
    w.append(dialog("exitDialog", "LEAVE FOR THE TITLE?", [
        text_button("exitYes", "YES", (0.5, 0.5), (-130, -40), (220, 80),
                    click=[bind("pause", "GamePaused.ExitPressed")]),
        text_button("exitNo", "NO", (0.5, 0.5), (130, -40), (220, 80),
                    click=[bind("pause", "GamePaused.NotExitPressed")])]))

    def loader(id, text, offset, scene):
        return text_button(id, text, (0.5, 0.5), offset, (180, 76),
                           click=[bind(id, "LoadScreen.loadScene")],
                           comps=[c("LoadScreen", sceneName=scene, SFX_PressedButton="sfx_click")])

    w.append(image("gameOver", "panel", (0.5, 0.5), (0, 0), (640, 440), active=False, children=[
        label("gameOverTitle", "GAME OVER", (0.5, 1), (0, -70), (600, 80), 60, "#ff6161"),
        label("goScore", "Score : 000", (0.5, 0.5), (0, 40), (600, 50), 36),
        label("goBest", "Best : 000000", (0.5, 0.5), (0, -10), (600, 50), 32, "#bff3ff"),
        loader("retryButton", "RETRY", (-200, -120), "Stage01"),
        loader("titleButton", "TITLE", (0, -120), "Tite_New"),
        text_button("boardButton", "BOARD", (0.5, 0.5), (200, -120), (180, 76),
                    click=[bind("board", "Leaderboard_Google.OnShowLeaderBoard")]),
        obj(comps=[c("AudioSource", clip="game_over", volume=0.8)])]))
    return canvas("ui", w)
