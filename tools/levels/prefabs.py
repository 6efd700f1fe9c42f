"""The templates every scene spawns or places: craft, shots, enemies, pick-ups,
effects, sounds and music. `all_prefabs()` maps a prefab name to its object.

Collider convention (why most colliders are triggers): every meeting the game
reacts to is a trigger entry, except the ones that must be solid contacts —
wanderers against their fences, and the solid-contact craft against what it
rams. Keeping everything else a trigger means nothing bounces off anything it
should pass through. The "_solid" twins of enemy shots, bonus items and
pick-ups are for the stage flown with the solid-contact craft.

The craft and its own shots and bombs share a collider group, so they never
meet: a bomb that met the craft (or a sister part of a multi-bomb) would
allow the next bomb at once.
"""
from kit import (L_CRAFT, L_ENEMY, L_FX, L_ITEM, L_POPUP, L_SHOT, body, box, c, circle, inst, is_convex, obj,
                 push_factor, sprite)

PLAYER_GROUP = 1  # the craft and its projectiles

SHOT_SPEED = 14.0
QUICK_SPEED = 20.0

# Sound names made by tools/synth.
SOUNDS = ["shot", "shot_quick", "shot_multi", "bomb_drop", "bomb_blast", "explode_small", "explode_big",
          "enemy_shot", "enemy_shot_heavy", "pickup", "powerup", "shield_up", "door", "click", "extra_life",
          "game_over", "stage_clear", "overheat"]
MUSIC = ["music_title", "music_coast", "music_caves", "music_city", "music_fortress", "music_storm", "music_base",
         "music_ending"]

CRAFT_POLY = [[-0.7, -0.15], [-0.3, -0.32], [0.5, -0.32], [0.75, -0.05], [0.55, 0.26], [-0.3, 0.3], [-0.7, 0.1]]
assert is_convex([tuple(p) for p in CRAFT_POLY])

# Shots are turned at launch as if their art pointed up (player) or down
# (enemy bolts); the art points along the flight, so a child turns it back.
ART_TURN = [0, 0, 90]


def sound_child(clip, volume=0.8):
    """A sound that rides on a shot, an enemy or an explosion: heard from where it is on screen."""
    return obj(name="sound", comps=[c("AudioSource", clip=clip, volume=volume, positional=True)])


def sfx(clip, volume=0.8, persistent=False):
    """persistent: plays to its end across a scene change (a button that leaves the scene)."""
    extra = {"persistent": True} if persistent else {}
    return obj(comps=[c("AudioSource", clip=clip, volume=volume)], **extra)


def music(clip):
    return obj(tag="GameMusic", comps=[c("AudioSource", clip=clip, volume=0.6, loop=True, removeWhenDone=False)])


def explosion(size, frame_time, life, clip=None, color=None):
    comps = [sprite("explode_0", size, size, layer=L_FX, color=color),
             c("MyExplode", spr_0="explode_0", spr_1="explode_1", spr_2="explode_2", spr_3="explode_3",
               sprChgeTme=frame_time),
             c("MyDelete", destroyTime=life)]
    return obj(comps=comps, children=[sound_child(clip)] if clip else None)


def popup(text, color, clip=None, height=0.45, fly_up=True):
    comps = [c("TextMesh", text=text, color=color, height=height, layer=L_POPUP, bold=True, outline=True),
             c("TEXT_FlyUp", flyUp=fly_up), c("MyDelete", destroyTime=2.0)]
    return obj(comps=comps, children=[sound_child(clip)] if clip else None)


POPUPS = {"Txt_1": "txt_1", "Txt_3": "txt_3", "Txt_5": "txt_5", "Txt_10": "txt_10", "Txt_20": "txt_20",
          "Txt_30": "txt_30", "Txt_50": "txt_50", "Txt_UF": "txt_uf", "Txt_QF": "txt_qf", "Txt_MF": "txt_mf",
          "Txt_SH": "txt_sh"}


def shot_art(sprite_name, length, width):
    return obj(name="art", rotation=ART_TURN, comps=[sprite(sprite_name, length, width, layer=L_SHOT)])


def player_shot(sprite_name, flags, speed, life, clip=None, length=0.55, width=0.28):
    """A projectile of the craft; FreBull gives it its heading at start."""
    fb = dict(Explo_EnmyS="explo_small", Explo_EnmyB="explo_big", Explo_EnemyFreHit="explo_spark",
              freFce=push_factor(speed, 2.0), **POPUPS)
    fb.update({f: True for f in flags})
    comps = [body(mass=1.0), circle(0.14, group=PLAYER_GROUP), c("FreBull", **fb), c("MyDelete", destroyTime=life)]
    kids = [shot_art(sprite_name, length, width)] + ([sound_child(clip, 0.5)] if clip else [])
    return obj(tag="PlyrFre", comps=comps, children=kids)


def bomb(flags, clip="bomb_drop"):
    fb = dict(Explo_EnmyS="explo_bomb", Explo_EnmyB="explo_bomb", Explo_EnemyFreHit="explo_bomb", freFce=0.0,
              **POPUPS)
    fb.update({f: True for f in flags})
    comps = [sprite("bomb", 0.5, 0.5, layer=L_SHOT), body(mass=1.0), circle(0.2, group=PLAYER_GROUP), c("FreBull", **fb),
             c("MyDelete", destroyTime=3.5)]
    return obj(tag="PlyrFre", comps=comps, children=[sound_child(clip, 0.6)] if clip else None)


def volley(parts, life):
    """A container spawned as one template; each part flies on its own."""
    return obj(comps=[c("MyDelete", destroyTime=life)], children=parts)


def craft_children(shield_on_spawn):
    return [
        obj(id="rotor", pos=(0.05, 0.4), comps=[sprite("rotor", 1.7, 0.22, layer=L_CRAFT, order=2),
                                                c("Rotor", roteTme=0.12)]),
        obj(id="muzzle", pos=(0.9, -0.1)),
        obj(id="bombPoint", pos=(0.0, -0.5)),
        obj(id="shield", comps=[sprite("shield", 2.2, 1.6, layer=L_CRAFT, order=3, color="#ffffffc8"),
                                c("SW_Shield", isRspnChpr=shield_on_spawn, SFX_ShldAve="sfx_shield_up")]),
        obj(id="trail", pos=(-0.8, 0.05),
            comps=[c("TrailEffect", Prf_TrailObject="puff", color0="#ffffffff", color1="#d8e8ffff",
                     color2="#fff2c8ff", minSpnTme=0.03, maxSpnTme=0.07)]),
    ]


def craft(respawn):
    ctrl = c("NewChop_Ctrl", isRespnChopper=respawn, FreSpnPosit="#muzzle", BmbSpnPosit="#bombPoint",
             Prf_NmlFre="shot", Prf_QFObj="shot_qf", Prf_MFObj="shot_mf", Prf_MBObj="bomb_multi", Prf_Bmb="bomb",
             Explo_ChopperDeth="explo_death", Explo_EnmyHt="explo_hit", Explo_BnsHt="explo_bonus", **POPUPS)
    comps = [sprite("chopper", 1.6, 0.8, layer=L_CRAFT), body(mass=1.0, interpolate=True),
             c("PolygonCollider", isTrigger=True, points=CRAFT_POLY, group=PLAYER_GROUP), ctrl]
    return obj(tag="Player", comps=comps, children=craft_children(respawn))


def solid_craft(respawn):
    ctrl = c("ChopperCtrl", isRespnChopper=respawn, Prf_Bult_R="shot", Prf_Bult_Up="shot_up",
             Prf_Bult_Down="shot_down", FreSpnPos_R="#muzzle", Prf_Bomb_R="bomb", Prf_QFfreObj="shot_qf",
             Prf_MBObj="bomb_multi", Explo_ChopperDeth="explo_death", Explo_Enemy0="explo_hit",
             Explo_Enemy1="explo_small", Explo_Enemy2="explo_big", Explo_Enemy3="explo_big",
             Explo_Enemy4="explo_big", Explo_Enemy5="explo_bonus", Explo_Bons="explo_bonus")
    comps = [sprite("chopper", 1.6, 0.8, layer=L_CRAFT), body(mass=1.0, interpolate=True),
             box(1.3, 0.55, trigger=False, group=PLAYER_GROUP), ctrl]
    return obj(tag="Player", comps=comps, children=craft_children(respawn))


def enemy_shot(kind, flags, speed_factor, solid=False):
    """kind: "EnmyFre" (round, steered by spd) or "EnmyFre_New" (a bolt turned to its heading)."""
    settings = {f: True for f in flags}
    settings["spd" if kind == "EnmyFre" else "freFce"] = speed_factor
    comps = [body(mass=1.0), circle(0.14, trigger=not solid), c(kind, **settings), c("MyDelete", destroyTime=6.0)]
    if kind == "EnmyFre":
        comps.insert(0, sprite("enemy_shot", 0.36, 0.36, layer=L_SHOT))
        kids = [sound_child("enemy_shot", 0.35)]
    else:
        kids = [shot_art("enemy_shot_new", 0.6, 0.3), sound_child("enemy_shot_heavy", 0.35)]
    return obj(tag="EnemyFre", comps=comps, children=kids)


ENEMY_SHOTS = {
    # EnmyFre: steered by direction flags and spd.
    "eshot_l": ("EnmyFre", ["Fre_L"], 1.0),
    "eshot_ul": ("EnmyFre", ["Fre_UL"], 0.7),
    "eshot_flat_ul": ("EnmyFre", ["Fre_Enemy4_UL"], 1.0),
    "eshot_flat_dl": ("EnmyFre", ["Fre_Enemy4_DL"], 1.0),
    # EnmyFre_New: also turns its picture to its heading.
    "eshotn_l": ("EnmyFre_New", ["Fre_L"], 1.0),
    "eshotn_ul": ("EnmyFre_New", ["Fre_UL"], 0.7),
    "eshotn_e4ul": ("EnmyFre_New", ["isEnmy4_UL"], 0.7),
    "eshotn_e4dl": ("EnmyFre_New", ["isEnmy4_DL"], 0.7),
}
ENEMY_SHOT_SPEED = 4.5


def flyer():
    comps = [sprite("enemy1", 1.2, 0.6, layer=L_ENEMY), body(mass=1.0), box(1.0, 0.55),
             c("EnemyCtrlLeft", sped=push_factor(3.0, 2.0), isUpDownMve=False, freSpnPos="#gun", isFre=False,
               Prf_Bult="eshot_l", Prf_Bult0="eshot_l", isDbleFre=False)]
    return obj(tag="Enemy1", comps=comps, children=[obj(id="gun", pos=(-0.8, -0.05))])


# The turret's art is drawn at a scale of (0.13, 0.09): its recoil pulse always
# ends there, so the sprite, collider and muzzle sizes are given in that space.
TURRET_SCALE = [0.13, 0.09, 1.0]


def turret(double, shot, solid=False):
    sx, sy = TURRET_SCALE[0], TURRET_SCALE[1]
    comps = [sprite("turret", 1.0 / sx, 1.0 / sy, layer=L_ENEMY), box(0.9 / sx, 0.7 / sy, trigger=not solid),
             c("EnmyTurrt", prf_EnmyFre=shot, isDoubleFre=double, SpnPos0="#gun0", SpnPos1="#gun1",
               MnSpnTme=2.5)]
    kids = [obj(id="gun0", pos=(-0.62 / sx, 0.2 / sy)), obj(id="gun1", pos=(-0.55 / sx, 0.62 / sy)),
            obj(id="base", pos=(0, -0.5 / sy), comps=[sprite("turret_base", 1.3 / sx, 0.5 / sy, layer=L_ENEMY,
                                                             order=-1)])]
    return obj(tag="Turet", scale=TURRET_SCALE, comps=comps, children=kids)


def bonus(points, floating=False, solid=False):
    comps = [sprite("bonus_%d" % points, 0.75, 0.75, layer=L_ITEM), circle(0.36, trigger=not solid)]
    if floating:
        comps += [body(mass=1.0), c("BnsFly", sped=2.5)]
    return obj(tag="Bnspt_%d" % points, comps=comps)


def pickup(tag, sprite_name, solid=False):
    comps = [sprite(sprite_name, 0.85, 0.85, layer=L_ITEM), circle(0.4, trigger=not solid),
             c("Effect_Throb", throbAmou=1.15, throbTime=0.45, scaleX=False, scaleY=False, scaleAll=True, delay=0.0)]
    return obj(tag=tag, comps=comps)


PICKUPS = {"pickup_mfire": "SW_MFre", "pickup_qfire": "SW_QFre", "pickup_shield": "SW_Shld", "pickup_mbomb": "SW_MB"}


def all_prefabs():
    p = {}
    p["sfx_click"] = sfx("click", persistent=True)
    for s in ("shield_up", "door", "overheat"):
        p["sfx_" + s] = sfx(s)
    for m in MUSIC:
        p[m] = music(m)

    p["explo_small"] = explosion(1.0, 0.06, 0.3, "explode_small")
    p["explo_big"] = explosion(1.5, 0.07, 0.35, "explode_big")
    p["explo_hit"] = explosion(1.2, 0.05, 0.25, "explode_small")
    p["explo_death"] = explosion(2.6, 0.09, 0.45, "explode_big")
    p["explo_spark"] = explosion(0.5, 0.04, 0.17)
    p["explo_bomb"] = explosion(1.8, 0.07, 0.35, "bomb_blast", color="#ffcf80ff")
    p["explo_bonus"] = explosion(0.9, 0.05, 0.22, "pickup", color="#fff6a0ff")
    p["explo_yellow"] = explosion(2.2, 0.07, 0.35, "explode_big", color="#ffd84aff")
    p["puff"] = obj(comps=[sprite("puff", 0.35, 0.35, layer=L_CRAFT, order=-2)])

    for n, col in ((1, "#ffffff"), (3, "#bff3ff"), (5, "#9dffb0"), (10, "#ffe27a"), (20, "#ffb86b"),
                   (30, "#ff8ad8"), (50, "#ff6161")):
        p["txt_%d" % n] = popup("+%d" % n, col)
    p["txt_mf"] = popup("MULTI FIRE", "#7ee8ff", clip="powerup")
    p["txt_qf"] = popup("QUICK FIRE", "#ffe27a", clip="powerup")
    p["txt_sh"] = popup("SHIELD", "#9dffb0", clip="powerup")
    p["txt_uf"] = popup("MULTI BOMB", "#ffb86b", clip="powerup")
    p["txt_exlife"] = popup("1UP!", "#ff6161", clip="extra_life", height=0.7)

    life = 1.4
    p["shot"] = player_shot("shot", ["isNmlFre"], SHOT_SPEED, life, "shot")
    p["shot_up"] = player_shot("shot_multi", ["isMF_up"], SHOT_SPEED, life)
    p["shot_down"] = player_shot("shot_multi", ["isMF_down"], SHOT_SPEED, life)
    p["shot_mf"] = volley([player_shot("shot_multi", ["isNmlFre"], SHOT_SPEED, life, "shot_multi"), inst("shot_up"),
                           inst("shot_down")], life)
    p["shot_qf"] = player_shot("shot_quick", ["isNmlFre"], QUICK_SPEED, 1.0, "shot_quick", length=0.8, width=0.2)
    p["bomb"] = bomb(["isBmb"])
    p["bomb_multi"] = volley([bomb(["isMB_Left"]), bomb(["isBmb"], clip=None), bomb(["isMB_Right"], clip=None)],
                             3.5)

    p["craft"] = craft(False)
    p["craft_respawn"] = craft(True)
    p["craft_solid"] = solid_craft(False)
    p["craft_solid_respawn"] = solid_craft(True)

    for name, (kind, flags, slant) in ENEMY_SHOTS.items():
        factor = push_factor(ENEMY_SHOT_SPEED * slant, 2.0)
        p[name] = enemy_shot(kind, flags, factor)
        p[name + "_solid"] = enemy_shot(kind, flags, factor, solid=True)

    p["flyer"] = flyer()
    p["turret"] = turret(False, "eshot_ul")
    p["turret_double"] = turret(True, "eshotn_ul")
    p["turret_solid"] = turret(False, "eshot_ul_solid", solid=True)
    p["turret_double_solid"] = turret(True, "eshotn_ul_solid", solid=True)

    for n in (5, 10, 20, 30, 50):
        p["bonus_%d" % n] = bonus(n)
        p["bonus_%d_solid" % n] = bonus(n, solid=True)
    for n in (10, 20, 30):
        p["bonus_fly_%d" % n] = bonus(n, floating=True)
        p["bonus_fly_%d_solid" % n] = bonus(n, floating=True, solid=True)
    for name, tag in PICKUPS.items():
        p[name] = pickup(tag, name)
        p[name + "_solid"] = pickup(tag, name, solid=True)
    return p
