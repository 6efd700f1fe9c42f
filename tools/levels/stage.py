"""One stage scene built from a compact description: what every stage has
(manager, camera and zones, HUD, controls, dialogs, music, parallax, the start
checkpoint and the goal) plus the terrain, enemies and pick-ups of the level.

Geometry: the craft starts at x 0 and flies right at 2 units a second; the
view is 10 units tall around y 0 and the camera stands 3 units ahead of the
craft, so the craft sees about 12 units (6 seconds) ahead.

The end of a stage: the goal trigger stands at length - 4 and glides the craft
onto the marker at length - 1, keeping the craft's climb or dive; the next
stage loads 6 seconds after the touch. Nothing deadly stands past
length - GOAL_CLEARANCE, so a craft drifting (or, the solid-contact craft,
falling ever faster) off the marker meets nothing before the next stage:
terrain there is scenery only, and the goal is tall enough that no craft
passes over or under it.
"""
from hud import hud
from kit import L_ENEMY, L_FAR, L_ITEM, L_MID, L_NEAR, L_TERRAIN, body, box, c, inst, obj, push_factor, ref, sprite

LEADERBOARD = "rotorstorm_high_scores"
VIEW_HALF_W = 8.9  # a 16:9 view 10 units tall
CAMERA_LEAD = 3.0  # the camera stands this far right of the craft
CEILING_Y = 5.7  # where terrain hanging from above starts, out of the view
# The sky's lid: the craft dies on touching LID_Y, drawn along it, so it never
# climbs under the HUD strip (its bottom at HUD_BOTTOM_Y) or off the screen.
LID_Y = 3.9
LID_TOP = 7.0
HUD_BOTTOM_Y = 4.25
CEILING_TILE_W, CEILING_TILE_H = 4.0, 1.3
FLOOR_Y = -5.7
TILE = 2.0
BG_W, BG_H = 20.0, 10.0
GOAL_CLEARANCE = 6.0  # nothing deadly past length minus this
GOAL_HEIGHT = 40.0
LID_X0 = -30.0
FIRST_FLIGHT = "Stage01"  # the stage whose first start shows the first-flight card


class Theme:
    def __init__(self, name, sky, wall="wall_cave", wall_color=None, ceiling="ceiling_rock"):
        # Darker background layers are drawn so in their pictures (tools/sprites).
        self.name, self.sky, self.wall, self.wall_color = name, sky, wall, wall_color
        self.ceiling = ceiling


class Stage:
    def __init__(self, name, theme, length, next_scene, first=False, craft="craft", show_ad=False, retry="Stage01",
                 scoring=True):
        self.name, self.theme, self.length = name, theme, length
        self.next_scene, self.first = next_scene, first
        self.craft, self.respawn = craft, craft + "_respawn"
        self.show_ad, self.retry = show_ad, retry
        # A flight that must not touch the best score or the leaderboard (the
        # attract demo): nothing in it pays points, and it has no goal to clear.
        self.scoring = scoring
        self.objects = []
        self.counts = {}
        self.solid_targets = craft == "craft_solid"  # the solid-contact craft rams solid things
        self.markers = 0
        self.pieces = []  # (x0, x1, floor top, ceiling bottom) of the cave
        self.walls = []  # (x0, x1, y0, y1) of every deadly box
        self.spots = []  # (what, x, y, half width, half height) that must stay clear of walls
        self.clear_x = length - GOAL_CLEARANCE

    def uid(self, base):
        n = self.counts.get(base, 0)
        self.counts[base] = n + 1
        return "%s%d" % (base, n)

    def add(self, o):
        self.objects.append(o)
        return o

    def pays(self, paying, what):
        if paying and not self.scoring:
            raise ValueError("%s: %s would pay points in a flight that must not" % (self.name, what))

    def solid(self, prefab):
        return prefab + "_solid" if self.solid_targets else prefab

    # Terrain --------------------------------------------------------------

    def block(self, x0, x1, y0, y1, art=None, color=None, tag="Block"):
        """A deadly box, drawn as a grid of tiles so the art keeps its shape;
        past the goal's clearance only the art."""
        if x0 < self.clear_x < x1:
            self.block(x0, self.clear_x, y0, y1, art, color, tag)
            return self.block(self.clear_x, x1, y0, y1, art, color, tag)
        w, h = x1 - x0, y1 - y0
        art = art or self.theme.wall
        color = color or self.theme.wall_color
        deadly = x1 <= self.clear_x
        if deadly:
            self.walls.append((x0, x1, y0, y1))
        nx, ny = max(1, round(w / TILE)), max(1, round(h / TILE))
        tw, th = w / nx, h / ny
        tiles = []
        for i in range(nx):
            for j in range(ny):
                tiles.append(obj(pos=(-w / 2 + tw * (i + 0.5), -h / 2 + th * (j + 0.5)),
                                 comps=[sprite(art, tw * 1.04, th * 1.04, layer=L_TERRAIN, order=(i + j) % 2,
                                               color=color)]))
        if not deadly:
            return self.add(obj(name="scenery", pos=((x0 + x1) / 2, (y0 + y1) / 2), children=tiles))
        return self.add(obj(tag=tag, pos=((x0 + x1) / 2, (y0 + y1) / 2), comps=[box(w, h)], children=tiles))

    def spike(self, x, y, down, size=1.6):
        """A stalactite (down) or stalagmite whose narrow box covers its point."""
        art = "rock_top" if down else "rock_bottom"
        assert x + size < self.clear_x, "%s: a spike at x %g stands past the goal's clearance" % (self.name, x)
        h = size * 2
        cy = y - h / 2 if down else y + h / 2
        self.walls.append((x - size * 0.225, x + size * 0.225, cy - h * 0.4, cy + h * 0.4))
        self.add(obj(tag="Block", pos=(x, y - h / 2 if down else y + h / 2),
                     comps=[sprite(art, size, h, layer=L_TERRAIN, order=2), box(size * 0.45, h * 0.8)]))

    def cave(self, knots, piece=TILE * 2):
        """knots: (x, floor_top, ceiling_bottom); the passage changes linearly
        between them in steps of `piece`."""
        for (xa, fa, ca), (xb, fb, cb) in zip(knots, knots[1:]):
            x = xa
            while x < xb - 1e-6:
                x1 = min(x + piece, xb)
                t = ((x + x1) / 2 - xa) / (xb - xa)
                f, cl = fa + (fb - fa) * t, ca + (cb - ca) * t
                self.block(x, x1, FLOOR_Y - 0.5, f)
                self.block(x, x1, cl, CEILING_Y)
                self.pieces.append((x, x1, f, cl))
                x = x1

    def passage(self, x):
        """(floor top, ceiling bottom) of the cave within a unit of x."""
        near = [(f, cl) for x0, x1, f, cl in self.pieces if x0 < x + 0.5 and x1 > x - 0.5]
        assert near, "no cave at x %g" % x
        return max(f for f, _ in near), min(cl for _, cl in near)

    def mid(self, x):
        f, cl = self.passage(x)
        return (f + cl) / 2

    def pillar(self, x, y0, y1, w=TILE, art=None, color=None):
        return self.block(x - w / 2, x + w / 2, y0, y1, art, color)

    def sea(self, x0, x1, tile=10.0):
        """Deadly up to the goal's clearance, then only the waves."""
        self.walls.append((x0, min(x1, self.clear_x), -5.5, -4.5))
        x = x0
        while x < x1:
            comps = [sprite("sea_0", tile * 1.01, 1.25, layer=L_TERRAIN + 1),
                     c("SeaAnim", SeaSpr_0="sea_0", SeaSpr_1="sea_1", chgeIntr=0.45)]
            wet = min(x + tile, self.clear_x) - x  # the deadly width of this tile
            if wet > 0:
                comps.append(box(wet, 1.0, offset=[(wet - tile) / 2, -0.1, 0]))
            kind = {"tag": "Block"} if wet > 0 else {"name": "scenery"}
            self.add(obj(pos=(x + tile / 2, -4.9), comps=comps, **kind))
            x += tile

    # Enemies and hazards --------------------------------------------------

    ART = {"Enemy0": ("enemy0", 0.8, 0.8), "Enemy1": ("enemy1", 1.3, 0.65), "Enemy2": ("enemy2", 1.1, 1.1),
           "Enemy3": ("enemy3", 1.1, 1.1), "Enemy4": ("enemy4", 1.3, 0.65)}

    def flyer(self, x, y, tag="Enemy0", speed=3.0, diagonal=False, shot=None, second=None):
        self.pays(tag not in ("Enemy3", "Enemy4"), tag)
        art, w, h = self.ART[tag]
        ctl = {"sped": push_factor(speed, 2.0), "isUpDownMve": diagonal, "isFre": shot is not None,
               "isDbleFre": second is not None}
        if shot:
            ctl["Prf_Bult"] = self.solid(shot)
        if second:
            ctl["Prf_Bult0"] = self.solid(second)
        self.spots.append((tag, x, y, w * 0.4, h * 0.4))
        s = {"EnemyCtrlLeft": ctl, "SpriteView": {"sprite": art, "size": [w, h]},
             "BoxCollider": {"size": [w * 0.8, h * 0.8], "isTrigger": not self.solid_targets}}
        return self.add(inst("flyer", (x, y), tag=tag, set=s))

    def wave(self, x, ys, dx=1.8, **kw):
        for i, y in enumerate(ys):
            self.flyer(x + i * dx, y, **kw)

    def turret(self, x, y, double=False, shot=None, interval=None):
        """A turret standing on a surface at height y."""
        self.pays(True, "turret")
        s = {}
        if shot:
            s["prf_EnmyFre"] = self.solid(shot)
        if interval is not None:
            s["MnSpnTme"] = interval
        prefab = self.solid("turret_double" if double else "turret")
        return self.add(inst(prefab, (x, y + 0.5 + 0.4), set={"EnmyTurrt": s} if s else None))

    def hopper(self, points, fast=False, tag="Enemy0"):
        self.pays(tag not in ("Enemy3", "Enemy4"), "hopper " + tag)
        hid = self.uid("hopper")
        ids = []
        for i, p in enumerate(points):
            wid = "%sw%d" % (hid, i)
            ids.append(wid)
            self.spots.append(("hopper", p[0], p[1], 0.375, 0.375))
            self.add(obj(id=wid, pos=p))
        self.add(obj(id=hid, tag=tag, pos=points[0],
                     comps=[sprite("hopper", 0.95, 0.95, layer=L_ENEMY), box(0.75, 0.75, trigger=not self.solid_targets),
                            c("Enemy3Mve", Posi0=ref(ids[0]), Posi1=ref(ids[1]), Posi2=ref(ids[2]),
                              Posi3=ref(ids[3]), isFstMve=fast)]))

    def wanderers(self, x0, x1, y0, y1, count=2, speed=1.2, tag="Enemy2"):
        """Sea mines roaming a fenced box; the fences are solid so the mines
        turn on them, and invisible, since only the mines meet them."""
        self.pays(tag not in ("Enemy3", "Enemy4"), "mines " + tag)
        assert not self.solid_targets, "solid fences would stop the solid-contact craft"
        self.spots.append(("mine field", (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 + 0.3, (y1 - y0) / 2 + 0.3))
        t = 0.3
        for zone, (a, b, cc, d) in (("EnemyZone_Left", (x0 - t, x0, y0, y1)), ("EnemyZone_Right", (x1, x1 + t, y0, y1)),
                                    ("EnemyZone_Bottom", (x0, x1, y0 - t, y0)), ("EnemyZone_Top", (x0, x1, y1, y1 + t))):
            self.add(obj(tag=zone, pos=((a + b) / 2, (cc + d) / 2), comps=[box(b - a, d - cc, trigger=False)]))
        for i in range(count):
            px = x0 + (x1 - x0) * (i + 1) / (count + 1)
            py = (y0 + y1) / 2 + (0.7 if i % 2 else -0.7)
            self.add(obj(tag=tag, pos=(px, py),
                         comps=[sprite("wanderer", 0.9, 0.9, layer=L_ENEMY), body(mass=1.0),
                                c("CircleCollider", isTrigger=False, radius=0.38),
                                c("EnmyCtrler", Enemy_L="wanderer", Enemy_R="wanderer", spd=speed / 2.0)]))

    def door(self, x, y0, y1, move=2.0):
        """A door filling the passage from y0 to y1; a shot bursts it open, and
        so does the craft ramming it, which dies on it like on any wall."""
        did = self.uid("door")
        h = y1 - y0
        mid = (y0 + y1) / 2
        top, bottom = did + "Top", did + "Bottom"
        self.walls.append((x - 0.35, x + 0.35, y0, y1))
        self.add(obj(id=top, tag="Block", pos=(x, mid + h / 4),
                     comps=[sprite("door_top", 0.9, h / 2, layer=L_TERRAIN), box(0.7, h / 2)]))
        self.add(obj(id=bottom, tag="Block", pos=(x, mid - h / 4),
                     comps=[sprite("door_bottom", 0.9, h / 2, layer=L_TERRAIN), box(0.7, h / 2)]))
        # One box: the very contact that bursts the door spends the shot (a
        # "Block"), and solid, so the solid-contact craft rams it too.
        self.add(obj(id=did, tag="Block", pos=(x - 0.1, mid),
                     comps=[box(0.8, h, trigger=False),
                            c("DoorObjManager", tpDoor=ref(top), bmDoor=ref(bottom), Explo_Yellow="explo_yellow",
                              mveTme=0.8, SFX_DrOpen="sfx_door")]))

    # Pick-ups ---------------------------------------------------------------

    def item(self, prefab, x, y):
        self.pays(prefab.startswith("bonus"), prefab)
        self.spots.append((prefab, x, y, 0.4, 0.4))
        return self.add(inst(self.solid(prefab), (x, y)))

    def marker(self, x, y):
        self.pays(True, "bonus marker")
        self.markers += 1
        self.spots.append(("marker", x, y, 0.36, 0.36))
        self.add(obj(tag="BnsPtPosi", pos=(x, y)))

    def selector(self, x, y):
        self.pays(True, "bonus selector")
        self.spots.append(("selector", x, y, 0.36, 0.36))
        self.add(obj(pos=(x, y), comps=[c("BnsPtSelec", **self.bonus_templates())]))

    def checkpoint(self, x, y=0.0):
        self.spots.append(("checkpoint", x, y, 0.8, 0.35))
        self.add(obj(id=self.uid("checkpoint"), pos=(x, y),
                     comps=[sprite("checkpoint", 0.6, 1.2, layer=L_ITEM - 1, color="#ffffffb0"), box(0.6, 11.0)]
                     + [c("ReSpnPoint")]))

    def lid(self):
        """The sky's lid, deadly up to the goal's clearance and scenery past
        it, its art hanging down to the kill line in the stage's style."""
        out = []
        for x0, x1, deadly in ((LID_X0, self.clear_x, True), (self.clear_x, self.length + 20, False)):
            w = x1 - x0
            n = max(1, round(w / CEILING_TILE_W))
            tw = w / n
            tiles = [obj(pos=(-w / 2 + tw * (i + 0.5), CEILING_TILE_H / 2 - (LID_TOP - LID_Y) / 2),
                         comps=[sprite(self.theme.ceiling, tw * 1.02, CEILING_TILE_H, layer=L_TERRAIN, order=3)])
                     for i in range(n)]
            kind = dict(tag="Block", comps=[box(w, LID_TOP - LID_Y)]) if deadly else dict(name="scenery")
            out.append(obj(pos=((x0 + x1) / 2, (LID_Y + LID_TOP) / 2), children=tiles, **kind))
        return out

    def bonus_templates(self):
        return {"Prf_BnsPtObjec_%d" % n: self.solid("bonus_%d" % n) for n in (5, 10, 20, 30)}

    def check(self):
        """Everything placed must stand clear of the walls, or it would die
        (or kill) before the player sees it."""
        bad = []
        walls = self.walls + [(LID_X0, self.clear_x, LID_Y, LID_TOP)]
        for what, x, y, hw, hh in self.spots:
            for x0, x1, y0, y1 in walls:
                if x + hw > x0 and x - hw < x1 and y + hh > y0 and y - hh < y1:
                    bad.append("%s at (%g, %g) meets the wall x %g..%g, y %g..%g" % (what, x, y, x0, x1, y0, y1))
            if not -4.8 < y < 4.8:
                bad.append("%s at (%g, %g) is outside the view" % (what, x, y))
        if bad:
            raise ValueError(self.name + ": " + "; ".join(bad))

    # Whole scene ------------------------------------------------------------

    def build(self):
        self.check()
        L = self.length
        fixed = [camera(self.theme.sky), manager(self), *parallax(self.theme, L)]
        if self.scoring:
            # After the manager, whose start begins a new run's score.
            fixed.append(obj(id="stageBest", comps=[c("StageBest", Tx_Cler="#clearText",
                                                      TEXT_NewBest="#newBestText")]))
        fixed.append(obj(id="spawn", pos=(0, -2)))
        # A death before any checkpoint of a stage would use the last stage's: pass one at once.
        self.checkpoint(1.0, 0.0)
        # The view stops where it shows the goal marker well inside it.
        fixed.append(obj(tag="StopCamFollow", pos=(L - 10, 0), comps=[box(0.5, 12.0)]))
        if self.scoring:
            fixed.append(obj(tag="GoalColl", pos=(L - 4, 0), comps=[box(1.0, GOAL_HEIGHT)]))
            fixed.append(obj(tag="GoalPosit", pos=(L - 1, 0),
                             comps=[sprite("goal", 1.2, 2.4, layer=L_ITEM - 1),
                                    c("ColorLp", col0="#ffffffff", col1="#ffe27aff", isNotUI=True, isTxtMesh=False)]))
        fixed += self.lid()
        if self.markers:
            fixed.append(obj(id="bonusPlaces", comps=[c("BnsPtsMagr", BnsPtPosiList=[], **self.bonus_templates())]))
        fixed.append(obj(id="music", comps=[c("StageMusic", changTrack=True, plyWhMusic="music_" + self.theme.name)]))
        fixed.append(obj(id="board", comps=[c("Leaderboard_Google", leaderBoard=LEADERBOARD, isSplashScreen=False)]))
        fixed.append(obj(id="controls", comps=[c("CtrlButtons")]))
        fixed.append(obj(id="pause", comps=[c("GamePaused", PausIcn="#pauseIcon", RmeIcon="#resumeIcon",
                                                SFX_ButtonPress="sfx_click", backButton="#exitDialog",
                                                pausDia="#pauseDialog")]))
        fixed.append(hud(self.retry, bonus=self.scoring, card=self.name == FIRST_FLIGHT))
        return {"objects": fixed + self.objects}


def camera(background):
    # The zones ride on the camera so they travel with the view.
    zones = [
        obj(tag="EnemySwitchOn", pos=(VIEW_HALF_W - 0.3, 0, 27), comps=[box(0.4, 12.0)]),
        obj(tag="EnemySweep", pos=(-VIEW_HALF_W - 1.0, 0, 27), comps=[box(0.4, 12.0)]),
    ]
    return obj(id="cam", tag="MainCamera", pos=(CAMERA_LEAD, 0, -27),
               comps=[c("Camera", size=5, background=background)], children=zones)


def manager(st):
    return obj(id="mgr", comps=[c("AppManager", isFstStg=st.first, nxtStgNme=st.next_scene, prf_Chopper=st.craft,
                                  prf_reSpnChopper=st.respawn, spnPos="#spawn", Tx_Cler="#clearText",
                                  Lfe_0="#life0", Lfe_1="#life1", Lfe_2="#life2",
                                  GAMEOVERTEXT_presentScore="#goScore", GAMEOVERTEXT_bestScore="#goBest",
                                  GmeOvrObj="#gameOver", shwAd=st.show_ad)])


def parallax(theme, length):
    """Three copies of each layer; each jumps three widths ahead once the view has left it."""
    out = []
    for depth, factor, layer in (("far", 0.9, L_FAR), ("mid", 0.7, L_MID), ("near", 0.4, L_NEAR)):
        for k in range(3):
            out.append(obj(name="bg_" + depth, pos=(-BG_W + BG_W * k, 0),
                           comps=[sprite("bg_%s_%s" % (theme.name, depth), BG_W, BG_H, layer=layer),
                                  c("ParaScroll", camer="#cam", paraFx=factor, restLenth=3)]))
    return out

