"""The six stages and the attract-mode demo, easiest first.

Each stage lasts about 3.5 s of entry plus (length - 4) / 2 s of flight. The
first stage is open sky over the sea with slow enemies that mostly do not
shoot; every later stage adds speed, fire and tighter terrain.
"""
from kit import L_NEAR, c, canvas, image, label, obj, sprite
from stage import FLOOR_Y, Stage, Theme

COAST = Theme("coast", "#7ec8ff", wall="wall_cave", ceiling="ceiling_sky")
CAVES = Theme("caves", "#2a1d33", wall="wall_cave")
CITY = Theme("city", "#0b1330", wall="wall", wall_color="#7d8cb0ff", ceiling="ceiling_steel")
FORTRESS = Theme("fortress", "#8c98a8", wall="wall", ceiling="ceiling_steel")
STORM = Theme("storm", "#34404f", wall="wall_cave", wall_color="#9aa4b0ff", ceiling="ceiling_sky")
BASE = Theme("base", "#1a1f24", wall="wall", wall_color="#c8b8a8ff", ceiling="ceiling_steel")


def markers(st, places):
    for x, y in places:
        st.marker(x, y)


def coast():
    st = Stage("Stage01", COAST, 150, "Stage02", first=True)
    st.sea(-20, st.length + 20)
    # Sea stacks: stay above them.
    for x in (34, 62, 96, 124):
        st.spike(x, -4.4, down=False, size=1.5)
    st.block(86, 92, FLOOR_Y, -2.6)
    st.turret(89, -2.6, interval=4.0)

    st.wave(18, [1.5, -0.5, 2.5], speed=2.0)
    st.wave(30, [3.0, 3.0], dx=2.0, speed=2.0)
    st.wave(42, [-1.0, 0.0, 1.0], dx=1.2, speed=2.2)
    st.flyer(52, -3.0, diagonal=True, speed=1.6)
    st.wave(58, [2.0, 0.5], tag="Enemy1", speed=2.2)
    st.flyer(70, -3.2, diagonal=True, speed=1.8)
    st.flyer(72, 1.5, tag="Enemy1", speed=2.2)
    st.flyer(82, 0.5, tag="Enemy1", speed=2.2, shot="eshot_l")
    st.wave(102, [2.5, -1.5], speed=2.5)
    st.flyer(110, 0.0, tag="Enemy1", speed=2.2, shot="eshot_l")
    st.wave(118, [3.0, 1.5, 0.0], dx=1.5, speed=2.5)
    st.flyer(134, -2.0, tag="Enemy1", speed=2.4, shot="eshot_l")

    st.item("pickup_mfire", 40, 1.0)
    st.item("bonus_fly_10", 66, 0.5)
    st.selector(26, 1.0)
    st.selector(108, 2.5)
    markers(st, [(14, 2.0), (22, -1.5), (48, 2.5), (77, -2.0), (90, 1.5), (114, -1.0), (128, 2.0), (140, 0.0)])
    for x in (50, 100):
        st.checkpoint(x, 0.0)
    return st


def caves():
    st = Stage("Stage02", CAVES, 165, "Stage03")
    st.block(-20, 14, FLOOR_Y - 0.5, -4.5)
    st.block(-20, 14, 4.6, 5.7)
    st.cave([(14, -4.2, 4.4), (30, -3.2, 3.4), (46, -2.2, 3.8), (60, -3.4, 1.8), (78, -3.4, 1.8),
             (92, -1.6, 3.6), (108, -1.6, 3.8), (122, -3.9, 2.4), (146, -3.9, 2.6), (154, -4.4, 4.4),
             (185, -4.4, 4.4)])
    for x in (36, 66, 100, 151):
        f, cl = st.passage(x)
        st.spike(x, cl, down=True, size=1.1)

    st.turret(24, st.passage(24)[0] + 0.1, interval=3.5)
    st.turret(70, st.passage(70)[0] + 0.1, interval=3.0)
    st.turret(116, st.passage(116)[0] + 0.1, interval=3.0)

    st.wave(20, [1.5, -1.0], speed=2.5)
    st.flyer(34, -2.0, diagonal=True, speed=2.0)
    st.flyer(40, 1.0, tag="Enemy1", speed=2.5, shot="eshot_l")
    st.hopper([(52, -0.5), (55, 1.6), (58, 0.0), (54, 1.0)])
    st.flyer(64, -1.5, tag="Enemy1", speed=2.5, shot="eshot_l")
    st.flyer(74, -2.5, diagonal=True, speed=2.0)
    st.hopper([(84, -2.0), (87, 0.5), (90, -1.0), (86, 1.5)])
    st.wave(96, [1.0, 2.5], speed=2.8)
    st.flyer(104, 1.5, tag="Enemy1", speed=2.5, shot="eshot_l")
    st.wanderers(126, 142, -3.3, 1.8, count=3, speed=1.4)
    st.flyer(150, 0.0, tag="Enemy1", speed=2.8, shot="eshot_l")

    st.item("pickup_qfire", 44, 1.2)
    st.item("bonus_fly_20", 80, -1.0)
    st.item("bonus_50", 110, 3.0)
    st.selector(58, -2.5)
    markers(st, [(28, 0.5), (49, 2.8), (62, -2.5), (89, 2.5), (97, -0.8), (112, 0.0), (134, 0.0), (148, -2.0)])
    for x in (48, 95, 124):
        st.checkpoint(x, st.mid(x))
    return st


def city():
    st = Stage("Stage03", CITY, 180, "Stage04")
    st.block(-20, st.length + 20, FLOOR_Y - 0.5, -4.4)
    towers = [(26, -1.2), (38, -2.6), (50, 0.2), (66, -1.8), (84, -0.4), (102, -2.2), (118, 0.6), (136, -1.6),
              (152, -0.2)]
    for x, top in towers:
        st.pillar(x, -4.4, top, w=4.0)
    # Signs hanging from the night: keep under them.
    for x, bottom in ((58, 2.2), (94, 2.8), (128, 2.4)):
        st.block(x - 1.0, x + 1.0, bottom, 5.7)

    st.turret(38, -2.6, double=True, interval=3.5)
    st.turret(102, -2.2, double=True, interval=3.0)
    st.turret(136, -1.6, double=True, interval=3.0)

    st.wave(18, [2.0, 0.5], speed=3.0, shot="eshotn_l")
    st.flyer(32, 3.0, tag="Enemy1", speed=2.6, shot="eshotn_l")
    st.flyer(44, 2.5, tag="Enemy2", speed=2.6, shot="eshot_l", second="eshotn_l")
    st.hopper([(57, -3.6), (60, -1.0), (63, -3.6), (60, 0.5)], fast=True, tag="Enemy1")
    st.wanderers(72, 80, -3.9, 2.8, count=2, speed=1.6)
    st.wave(88, [3.0, 1.5], tag="Enemy1", speed=3.0, shot="eshotn_l")
    st.flyer(96, -0.5, diagonal=True, speed=2.4)
    st.hopper([(108, -3.6), (111, -0.5), (114, -3.6), (111, 1.5)], fast=True, tag="Enemy1")
    st.flyer(124, 3.0, tag="Enemy2", speed=2.8, shot="eshot_l", second="eshotn_l")
    st.wanderers(140, 148, -3.9, 2.8, count=2, speed=1.6)
    st.wave(158, [2.0, 0.0, 3.0], speed=3.2)

    st.item("pickup_shield", 54, 1.5)
    st.item("pickup_mfire", 112, 2.5)
    st.item("bonus_fly_30", 90, 0.0)
    st.selector(50, 1.2)
    st.selector(118, 1.6)
    markers(st, [(22, 1.0), (34, 0.0), (46, -1.0), (70, 1.5), (86, 1.5), (99, 0.5), (132, 0.5), (146, 3.2),
                 (164, -2.0), (170, 1.0)])
    for x in (46, 92, 132):
        st.checkpoint(x, 1.5)
    return st


def fortress():
    st = Stage("Stage04", FORTRESS, 190, "Stage05", show_ad=True)
    st.block(-20, 12, FLOOR_Y - 0.5, -4.5)
    st.block(-20, 12, 4.6, 5.7)
    st.cave([(12, -4.0, 4.0), (28, -3.0, 2.6), (44, -3.0, 2.6), (52, -1.4, 3.2), (70, -1.4, 3.2),
             (80, -3.4, 1.0), (98, -3.4, 1.0), (108, -2.0, 2.8), (126, -2.0, 2.8), (136, -3.6, 1.6),
             (160, -3.6, 2.0), (170, -4.2, 4.2), (210, -4.2, 4.2)])
    for x in (40, 88, 150):
        f, cl = st.passage(x)
        st.door(x, f, cl)

    st.turret(20, st.passage(20)[0], double=True, interval=3.0)
    st.turret(60, -1.4, double=True, interval=2.8)
    st.turret(116, -2.0, interval=2.2)
    st.turret(144, -3.6, double=True, interval=2.5)

    st.flyer(24, 1.0, tag="Enemy2", speed=3.0, shot="eshot_l", second="eshot_flat_dl")
    st.flyer(32, -1.0, tag="Enemy3", speed=2.0)
    st.wave(48, [1.5, 0.5], speed=3.2)
    st.hopper([(56, 0.0), (59, 2.4), (62, 0.0), (65, 2.0)], fast=True, tag="Enemy1")
    st.flyer(75, -0.8, tag="Enemy2", speed=3.0, shot="eshot_l", second="eshot_flat_ul")
    st.flyer(84, -2.0, tag="Enemy3", speed=2.2)
    st.flyer(94, -1.0, tag="Enemy1", speed=3.2, shot="eshotn_l", second="eshot_l")
    st.hopper([(110, -1.2), (113, 2.0), (118, -1.0), (121, 1.8)], fast=False, tag="Enemy0")
    st.wave(132, [0.5, -1.0], tag="Enemy2", speed=3.2, shot="eshot_l")
    st.flyer(156, 0.0, tag="Enemy3", speed=2.4)
    st.wave(166, [2.5, 0.0, -2.5], speed=3.5)

    st.item("pickup_mbomb", 30, 0.0)
    st.item("pickup_shield", 102, 0.0)
    st.item("pickup_qfire", 128, 1.5)
    st.item("bonus_fly_20", 64, 1.0)
    st.selector(78, -2.0)
    markers(st, [(18, 2.0), (36, -1.5), (54, 2.6), (68, 0.0), (92, 0.0), (106, -1.5), (124, 2.0), (140, -2.5),
                 (158, 1.0)])
    for x in (46, 100, 154):
        st.checkpoint(x, st.mid(x))
    return st


def storm():
    st = Stage("Stage05", STORM, 200, "Stage06", craft="craft_solid")
    st.sea(-20, st.length + 20)
    for x in (30, 58, 92, 126, 164):
        st.spike(x, -4.4, down=False, size=1.6)
    st.add(storm_front())
    # Rock overhangs, low over the sea.
    for x0, x1, bottom in ((44, 52, 2.6), (76, 86, 2.0), (110, 118, 2.4), (144, 154, 1.8)):
        st.block(x0, x1, bottom, 5.7)
    st.block(66, 72, FLOOR_Y, -2.2)
    st.turret(69, -2.2, interval=2.5)
    st.block(134, 140, FLOOR_Y, -2.0)
    st.turret(137, -2.0, double=True, interval=2.2)

    st.wave(18, [2.0, -0.5], speed=3.2, shot="eshot_l")
    st.flyer(28, 1.0, tag="Enemy4", speed=4.0)
    st.flyer(38, -2.5, diagonal=True, speed=2.6)
    st.flyer(48, 0.5, tag="Enemy1", speed=3.0, shot="eshot_flat_ul", second="eshotn_e4dl")
    st.wave(60, [1.5, -1.0, 0.5], tag="Enemy0", speed=3.5)
    st.flyer(80, -1.0, tag="Enemy4", speed=4.5)
    st.flyer(88, 0.5, tag="Enemy2", speed=3.0, shot="eshotn_e4ul", second="eshot_flat_dl")
    st.hopper([(100, -1.5), (103, 1.5), (106, -1.0), (104, 0.5)], fast=True, tag="Enemy1")
    st.flyer(114, -1.0, tag="Enemy3", speed=2.5)
    st.wave(122, [2.0, 0.0], tag="Enemy1", speed=3.4, shot="eshotn_l")
    st.flyer(148, -1.0, tag="Enemy4", speed=5.0)
    st.wave(158, [1.0, -1.5, 2.5], speed=3.6, shot="eshot_l")
    st.flyer(176, 0.0, tag="Enemy2", speed=3.2, shot="eshot_l", second="eshotn_l")

    st.item("pickup_shield", 36, 0.5)
    st.item("pickup_mfire", 74, 0.5)
    st.item("pickup_qfire", 130, 1.0)
    st.item("pickup_mbomb", 160, -2.5)
    st.item("bonus_fly_30", 96, 0.0)
    st.selector(56, 1.5)
    markers(st, [(22, 2.5), (42, 1.0), (64, 2.5), (84, -1.5), (108, 1.0), (120, -2.5), (142, 0.5), (170, 2.0)])
    for x in (50, 100, 150):
        st.checkpoint(x, 0.0)
    return st


def storm_front():
    """A bank of dark cloud over the top of the view that keeps pace with the
    craft, until the craft it found first is lost; then the storm falls behind."""
    puffs = [obj(pos=(x, dy), comps=[sprite("puff", 4.2, 2.0, layer=L_NEAR + 2, order=k % 3, color=col)])
             for k, (x, dy, col) in enumerate(((-9, 0.3, "#2b333dd8"), (-5.5, 0.0, "#3a4452d8"), (-2, 0.4, "#2b333dd8"),
                                               (1.5, 0.1, "#465162d8"), (5, 0.35, "#2b333dd8"), (8.5, 0.0, "#3a4452d8"),
                                               (12, 0.3, "#2b333dd8")))]
    return obj(name="stormFront", pos=(3, 5.0), comps=[c("PlayerFollow")], children=puffs)


def base():
    st = Stage("Stage06", BASE, 215, "Ending", show_ad=True)
    st.block(-20, 12, FLOOR_Y - 0.5, -4.5)
    st.block(-20, 12, 4.6, 5.7)
    st.cave([(12, -4.0, 4.0), (24, -2.6, 2.4), (40, -2.6, 2.4), (50, -0.6, 3.6), (66, -0.6, 3.6),
             (78, -3.6, 0.6), (96, -3.6, 0.6), (106, -1.8, 2.6), (128, -1.8, 2.6), (138, -3.8, 0.8),
             (156, -3.8, 0.8), (166, -1.4, 3.4), (184, -1.4, 3.2), (194, -4.2, 4.2), (235, -4.2, 4.2)])
    for x in (36, 92, 150, 180):
        f, cl = st.passage(x)
        st.door(x, f, cl)
    for x in (52, 118, 172):
        f, cl = st.passage(x)
        st.spike(x, cl, down=True, size=1.0)

    st.turret(20, st.passage(20)[0], double=True, interval=2.5)
    st.turret(62, -0.6, double=True, interval=2.2)
    st.turret(86, -3.6, interval=2.0)
    st.turret(112, -1.8, double=True, interval=2.0)
    st.turret(146, -3.8, double=True, interval=2.0)
    st.turret(170, -1.4, interval=1.8)

    st.flyer(28, 0.5, tag="Enemy2", speed=3.5, shot="eshot_l", second="eshotn_l")
    st.flyer(44, 1.5, tag="Enemy4", speed=4.5)
    st.hopper([(54, 0.2), (57, 3.0), (60, 0.4), (63, 2.6)], fast=True, tag="Enemy1")
    st.wave(70, [1.5, 0.0], speed=3.8, shot="eshotn_l")
    st.flyer(82, -2.5, diagonal=True, speed=3.0)
    st.flyer(88, -1.5, tag="Enemy3", speed=2.6)
    st.flyer(102, 0.5, tag="Enemy1", speed=3.6, shot="eshot_l", second="eshotn_e4dl")
    st.hopper([(114, -1.0), (117, 1.8), (121, -1.2), (124, 2.0)], fast=True, tag="Enemy1")
    st.flyer(133, -1.2, tag="Enemy4", speed=5.0)
    st.wave(140, [-1.0, -2.5], tag="Enemy2", speed=3.6, shot="eshot_flat_ul", second="eshot_l")
    st.flyer(160, 0.0, tag="Enemy3", speed=2.8)
    st.wave(174, [2.0, 0.5], tag="Enemy1", speed=4.0, shot="eshotn_l", second="eshot_l")
    st.wave(196, [2.5, 0.0, -2.5], speed=4.0, shot="eshot_l")

    st.item("pickup_mfire", 30, 0.0)
    st.item("pickup_shield", 76, -0.8)
    st.item("pickup_mbomb", 110, 0.6)
    st.item("pickup_qfire", 164, 1.5)
    st.item("bonus_fly_30", 126, 0.5)
    st.item("bonus_50", 98, -2.6)
    st.selector(60, 2.5)
    markers(st, [(18, 1.5), (32, -1.5), (46, 0.0), (68, 1.5), (84, -2.0), (104, 0.8), (122, 0.0), (136, -1.0),
                 (152, -2.0), (186, 1.0)])
    for x in (48, 100, 156, 190):
        st.checkpoint(x, st.mid(x))
    return st


def demo():
    """The attract-mode flight over the coast, back to the title when it is
    flown. Nothing in it pays points and it has no goal, so the demo leaves the
    best score and the leaderboard alone: saucers and missiles that shots do
    not harm, enemy fire that shots can clear, rock to steer round, pick-ups."""
    st = Stage("Demo", COAST, 120, "Tite_New", first=True, retry="Demo", scoring=False)
    st.sea(-20, st.length + 20)
    for x in (36, 84):
        st.spike(x, -4.4, down=False, size=1.5)
    st.block(58, 64, FLOOR_Y, -2.6)
    st.block(100, 106, 2.4, 5.7)
    st.flyer(18, 1.5, tag="Enemy3", speed=1.6)
    st.flyer(26, -1.5, tag="Enemy3", speed=1.8, shot="eshot_l")
    st.flyer(40, 2.0, tag="Enemy4", speed=3.5)
    st.flyer(50, -1.0, tag="Enemy3", speed=1.8, shot="eshotn_l")
    st.hopper([(70, -3.0), (73, -0.5), (76, -3.0), (73, 1.0)], tag="Enemy3")
    st.flyer(90, 0.5, tag="Enemy4", speed=4.0)
    st.flyer(96, -2.0, tag="Enemy3", speed=2.0, shot="eshot_l")
    st.item("pickup_mfire", 22, 0.0)
    st.item("pickup_shield", 66, 0.5)
    st.item("pickup_qfire", 94, 1.0)
    st.checkpoint(55, 0.0)
    st.add(obj(id="pilot", comps=[c("Pilot", returnScene="Tite_New")]))
    # The view stops near the end and the craft flies on out of it; then the title.
    st.add(obj(id="demoClock", comps=[c("ScreenMang", time=66.0, sceneString="Tite_New", TEXT_Loading="#demoBack")]))
    # On a dark band under the HUD strip: the sun and the clouds pass right behind it.
    st.add(canvas("demoUi", [image("demoBack", None, (0.5, 1), (0, -146), (760, 64), color="#0c1828d9", children=[
        label("demoText", "DEMO  -  PRESS ANY KEY", (0.5, 0.5), (0, 0), (700, 50), 36, "#ffe27a",
              comps=[c("Effect_Throb", throbAmou=1.05, throbTime=0.7, scaleX=False, scaleY=False, scaleAll=True,
                       delay=0.0)])])], order=1))
    return st


STAGES = [coast, caves, city, fortress, storm, base]
