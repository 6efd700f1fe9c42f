"""The templates every scene spawns or places: craft, shots, enemies, pick-ups,
effects, sounds and music. `all_prefabs()` maps a prefab name to its object.

Collider convention (why most colliders are triggers): every meeting the game
reacts to is a trigger entry, except the three that must be solid contacts —
door barriers against the player's solid shot, wanderers against their fences,
and the solid-contact craft against what it rams. Keeping everything else a
trigger means nothing bounces off anything it should pass through.
"""
from kit import (L_CRAFT, L_ENEMY, L_FX, L_ITEM, L_POPUP, L_SHOT, body, box, c, circle, inst, is_convex, obj,
                 push_factor, sprite)

SHOT_SPEED = 14.0
QUICK_SPEED = 20.0
ENEMY_SHOT_SPEED = 5.0

SOUNDS = ["shot", "shot_multi", "shot_quick", "bomb_drop", "explosion", "explosion_big", "pickup", "powerup",
          "shield_up", "door_open", "click", "extra_life", "game_over", "stage_clear", "enemy_shot", "hit"]
MUSIC = ["music_title"] + ["music_stage%d" % i for i in range(1, 7)]

CRAFT_POLY = [[-0.7, -0.15], [-0.3, -0.32], [0.5, -0.32], [0.75, -0.05], [0.55, 0.26], [-0.3, 0.3], [-0.7, 0.1]]
assert is_convex([tuple(p) for p in CRAFT_POLY])


def sound_child(clip, volume=0.8):
    return obj(name="sound", comps=[c("AudioSource", clip=clip, volume=volume)])


def sfx(clip, volume=0.8):
    return obj(comps=[c("AudioSource", clip=clip, volume=volume)])


def music(clip):
    return obj(tag="GameMusic", comps=[c("AudioSource", clip=clip, volume=0.6, loop=True, removeWhenDone=False)])


def explosion(size, frame_time, life, clip=None, color=None):
    comps = [sprite("explode_0", size, size, layer=L_FX, color=color),
             c("MyExplode", spr_0="explode_0", spr_1="explode_1", spr_2="explode_2", spr_3="explode_3",
               sprChgeTme=frame_time),
             c("MyDelete", destroyTime=life)]
    return obj(comps=comps, children=[sound_child(clip)] if clip else None)


def popup(text, color, fly_up=True, clip=None, height=0.45):
    comps = [c("TextMesh", text=text, color=color, height=height, layer=L_POPUP),
             c("TEXT_FlyUp", flyUp=fly_up), c("MyDelete", destroyTime=2.0)]
    return obj(comps=comps, children=[sound_child(clip)] if clip else None)


POPUPS = {"Txt_1": "txt_1", "Txt_3": "txt_3", "Txt_5": "txt_5", "Txt_10": "txt_10", "Txt_20": "txt_20",
          "Txt_30": "txt_30", "Txt_50": "txt_50", "Txt_UF": "txt_uf", "Txt_QF": "txt_qf", "Txt_MF": "txt_mf",
          "Txt_SH": "txt_sh"}


def player_shot(sprite_name, flags, speed, life, clip=None, solid=False, length=0.5):
    """A projectile of the craft; FreBull gives it its heading at start."""
    fb = dict(Explo_EnmyS="explo_small", Explo_EnmyB="explo_big", Explo_EnemyFreHit="explo_spark",
              freFce=push_factor(speed, 2.0), **POPUPS)
    fb.update({f: True for f in flags})
    comps = [sprite(sprite_name, 0.22, length, layer=L_SHOT), body(mass=1.0),
             box(0.2, length, trigger=not solid), c("FreBull", **fb), c("MyDelete", destroyTime=life)]
    return obj(tag="PlyrFre", comps=comps, children=[sound_child(clip, 0.5)] if clip else None)


def bomb(flags, clip="bomb_drop"):
    fb = dict(Explo_EnmyS="explo_small", Explo_EnmyB="explo_big", Explo_EnemyFreHit="explo_spark", freFce=0.0,
              **POPUPS)
    fb.update({f: True for f in flags})
    comps = [sprite("bomb", 0.45, 0.45, layer=L_SHOT), body(mass=1.0), box(0.4, 0.4), c("FreBull", **fb),
             c("MyDelete", destroyTime=3.5)]
    return obj(tag="PlyrFre", comps=comps, children=[sound_child(clip, 0.6)] if clip else None)


def volley(parts, life):
    """A container spawned as one template; each part flies on its own."""
    return obj(comps=[c("MyDelete", destroyTime=life)], children=parts)


def craft_children(shield_on_spawn):
    return [
        obj(id="rotor", pos=(0, 0.38), comps=[sprite("rotor", 1.7, 0.16, layer=L_CRAFT, order=2),
                                              c("Rotor", roteTme=0.12)]),
        obj(id="muzzle", pos=(0.85, -0.08)),
        obj(id="bombPoint", pos=(0.0, -0.45)),
        obj(id="shield", comps=[sprite("shield", 2.2, 1.5, layer=L_CRAFT, order=3),
                                c("SW_Shield", isRspnChpr=shield_on_spawn, SFX_ShldAve="sfx_shield_up")]),
        obj(id="trail", pos=(-0.75, 0.05),
            comps=[c("TrailEffect", Prf_TrailObject="puff", color0="#ffffffff", color1="#d8e8ffff",
                     color2="#fff2c8ff", minSpnTme=0.03, maxSpnTme=0.07)]),
    ]


def craft(respawn, normal_shot="shot"):
    ctrl = c("NewChop_Ctrl", isRespnChopper=respawn, FreSpnPosit="#muzzle", BmbSpnPosit="#bombPoint",
             Prf_NmlFre=normal_shot, Prf_QFObj="shot_qf", Prf_MFObj="shot_mf", Prf_MBObj="bomb_multi",
             Prf_Bmb="bomb", Explo_ChopperDeth="explo_death", Explo_EnmyHt="explo_hit", Explo_BnsHt="explo_bonus",
             **POPUPS)
    comps = [sprite("chopper", 1.6, 0.8, layer=L_CRAFT), body(mass=1.0, interpolate=True),
             c("PolygonCollider", isTrigger=True, points=CRAFT_POLY), ctrl]
    return obj(tag="Player", comps=comps, children=craft_children(respawn))


def solid_craft(respawn):
    ctrl = c("ChopperCtrl", isRespnChopper=respawn, Prf_Bult_R="shot", Prf_Bult_Up="shot_up",
             Prf_Bult_Down="shot_down", FreSpnPos_R="#muzzle", Prf_Bomb_R="bomb", Prf_QFfreObj="shot_qf",
             Prf_MBObj="bomb_multi", Explo_ChopperDeth="explo_death", Explo_Enemy0="explo_small",
             Explo_Enemy1="explo_small", Explo_Enemy2="explo_big", Explo_Enemy3="explo_big",
             Explo_Enemy4="explo_big", Explo_Enemy5="explo_bonus", Explo_Bons="explo_bonus")
    comps = [sprite("chopper", 1.6, 0.8, layer=L_CRAFT), body(mass=1.0, interpolate=True),
             box(1.3, 0.55, trigger=False), ctrl]
    return obj(tag="Player", comps=comps, children=craft_children(respawn))


def enemy_shot(kind, flags, speed_factor, sprite_name):
    """kind: "EnmyFre" (flags with spd) or "EnmyFre_New" (flags with freFce)."""
    settings = {f: True for f in flags}
    settings["spd" if kind == "EnmyFre" else "freFce"] = speed_factor
    comps = [sprite(sprite_name, 0.3, 0.3, layer=L_SHOT), body(mass=1.0), circle(0.14), c(kind, **settings),
             c("MyDelete", destroyTime=6.0)]
    return obj(tag="EnemyFre", comps=comps, children=[sound_child("enemy_shot", 0.35)])


def flyer():
    comps = [sprite("enemy1", 1.2, 0.8, layer=L_ENEMY), body(mass=1.0), box(1.0, 0.6),
             c("EnemyCtrlLeft", sped=push_factor(3.0, 2.0), isUpDownMve=False, freSpnPos="#gun", isFre=False,
               Prf_Bult="eshot_l", Prf_Bult0="eshot_l", isDbleFre=False)]
    return obj(tag="Enemy1", comps=comps, children=[obj(id="gun", pos=(-0.65, -0.05))])


# The turret's art is drawn at a scale of (0.13, 0.09): its recoil pulse always
# ends there, so the sprite and collider sizes are given in that scaled space.
TURRET_SCALE = [0.13, 0.09, 1.0]


def turret(double, shot):
    sx, sy = TURRET_SCALE[0], TURRET_SCALE[1]
    comps = [sprite("turret", 1.0 / sx, 0.8 / sy, layer=L_ENEMY), box(0.9 / sx, 0.7 / sy),
             c("EnmyTurrt", prf_EnmyFre=shot, isDoubleFre=double, SpnPos0="#gun0", SpnPos1="#gun1", MnSpnTme=2.0)]
    kids = [obj(id="gun0", pos=(-0.35 / sx, 0.5 / sy)), obj(id="gun1", pos=(0.05 / sx, 0.55 / sy)),
            obj(id="base", pos=(0, -0.35 / sy), comps=[sprite("turret_base", 1.2 / sx, 0.35 / sy, layer=L_ENEMY,
                                                             order=-1)])]
    return obj(tag="Turet", scale=TURRET_SCALE, comps=comps, children=kids)


def bonus(points, floating=False):
    comps = [sprite("bonus_%d" % points, 0.7, 0.7, layer=L_ITEM), circle(0.35)]
    if floating:
        comps += [body(mass=1.0), c("BnsFly", sped=2.5)]
    return obj(tag="Bnspt_%d" % points, comps=comps)


def pickup(tag, sprite_name):
    comps = [sprite(sprite_name, 0.8, 0.8, layer=L_ITEM), circle(0.4),
             c("Effect_Throb", throbAmou=1.15, throbTime=0.45, scaleX=False, scaleY=False, scaleAll=True, delay=0.0)]
    return obj(tag=tag, comps=comps)


def all_prefabs():
    p = {}
    for s in SOUNDS:
        p["sfx_" + s] = sfx(s)
    for m in MUSIC:
        p[m] = music(m)

    p["explo_small"] = explosion(1.0, 0.06, 0.3, "explosion")
    p["explo_big"] = explosion(1.5, 0.07, 0.35, "explosion")
    p["explo_hit"] = explosion(1.2, 0.05, 0.25, "hit")
    p["explo_death"] = explosion(2.6, 0.09, 0.45, "explosion_big")
    p["explo_spark"] = explosion(0.5, 0.04, 0.17)
    p["explo_bonus"] = explosion(0.9, 0.05, 0.22, "pickup", color="#fff6a0ff")
    p["explo_yellow"] = explosion(2.2, 0.07, 0.35, "explosion", color="#ffd84aff")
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
    p["shot_solid"] = player_shot("shot", ["isNmlFre"], SHOT_SPEED, life, "shot", solid=True)
    p["shot_up"] = player_shot("shot_multi", ["isMF_up"], SHOT_SPEED, life)
    p["shot_down"] = player_shot("shot_multi", ["isMF_down"], SHOT_SPEED, life)
    p["shot_mf"] = volley([player_shot("shot_multi", ["isNmlFre"], SHOT_SPEED, life, "shot_multi"),
                           inst("shot_up"), inst("shot_down")], life)
    p["shot_qf"] = player_shot("shot_quick", ["isNmlFre"], QUICK_SPEED, 1.0, "shot_quick", length=0.7)
    p["bomb"] = bomb(["isBmb"])
    p["bomb_multi"] = volley([bomb(["isMB_Left"]), bomb(["isBmb"], clip=None), bomb(["isMB_Right"], clip=None)],
                             3.5)

    p["craft"] = craft(False)
    p["craft_respawn"] = craft(True)
    p["craft_doors"] = craft(False, "shot_solid")
    p["craft_doors_respawn"] = craft(True, "shot_solid")
    p["craft_solid"] = solid_craft(False)
    p["craft_solid_respawn"] = solid_craft(True)

    straight = push_factor(ENEMY_SHOT_SPEED, 2.0)
    slant = push_factor(ENEMY_SHOT_SPEED * 0.7, 2.0)
    # EnmyFre: steered by direction flags and spd.
    p["eshot_l"] = enemy_shot("EnmyFre", ["Fre_L"], straight, "enemy_shot")
    p["eshot_ul"] = enemy_shot("EnmyFre", ["Fre_UL"], slant, "enemy_shot")
    p["eshot_dl"] = enemy_shot("EnmyFre", ["Fre_DL"], slant, "enemy_shot")
    p["eshot_ur"] = enemy_shot("EnmyFre", ["Fre_UR"], slant, "enemy_shot")
    p["eshot_dr"] = enemy_shot("EnmyFre", ["Fre_DR"], slant, "enemy_shot")
    p["eshot_up"] = enemy_shot("EnmyFre", ["Fre_UP"], straight, "enemy_shot")
    p["eshot_flat_ul"] = enemy_shot("EnmyFre", ["Fre_Enemy4_UL"], straight, "enemy_shot")
    p["eshot_flat_dl"] = enemy_shot("EnmyFre", ["Fre_Enemy4_DL"], straight, "enemy_shot")
    # EnmyFre_New: also turns its picture to its heading.
    p["eshotn_l"] = enemy_shot("EnmyFre_New", ["Fre_L"], straight, "enemy_shot_new")
    p["eshotn_u"] = enemy_shot("EnmyFre_New", ["Fre_U"], straight, "enemy_shot_new")
    p["eshotn_ul"] = enemy_shot("EnmyFre_New", ["Fre_UL"], slant, "enemy_shot_new")
    p["eshotn_e4ul"] = enemy_shot("EnmyFre_New", ["isEnmy4_UL"], slant, "enemy_shot_new")
    p["eshotn_e4dl"] = enemy_shot("EnmyFre_New", ["isEnmy4_DL"], slant, "enemy_shot_new")

    p["flyer"] = flyer()
    p["turret"] = turret(False, "eshot_ul")
    p["turret_double"] = turret(True, "eshotn_ul")

    for n in (5, 10, 20, 30, 50):
        p["bonus_%d" % n] = bonus(n)
    for n in (10, 20, 30):
        p["bonus_fly_%d" % n] = bonus(n, floating=True)
    p["pickup_mfire"] = pickup("SW_MFre", "pickup_mfire")
    p["pickup_qfire"] = pickup("SW_QFre", "pickup_qfire")
    p["pickup_shield"] = pickup("SW_Shld", "pickup_shield")
    p["pickup_mbomb"] = pickup("SW_MB", "pickup_mbomb")
    return p
