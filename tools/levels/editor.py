"""The stage editor's scene "Editor": its camera, the Editor component with
the palette of every prefab a stage may use (each shown by its own sprite,
grouped), and the canvas of status, palette, properties, notices and help."""
from kit import L_ITEM, L_TERRAIN, bind, box, button, c, canvas, image, label, obj, ref, sprite, text_button, widget
import prefabs as templates
from stage import GOAL_HEIGHT

# Every prefab a stage may place, by group, in the palette's order.
PALETTE = [
    ("ENEMIES", ["flyer"]),
    ("TURRETS", ["turret", "turret_double", "turret_solid", "turret_double_solid"]),
    ("BONUS ITEMS", ["bonus_5", "bonus_10", "bonus_20", "bonus_30", "bonus_50", "bonus_fly_10", "bonus_fly_20",
                     "bonus_fly_30", "bonus_fly_30_solid"]),
    ("POWER-UPS", ["pickup_mfire", "pickup_qfire", "pickup_shield", "pickup_mbomb", "pickup_mfire_solid",
                   "pickup_qfire_solid", "pickup_shield_solid", "pickup_mbomb_solid"]),
    ("TERRAIN AND DOORS", ["wall_block", "pillar", "spike_up", "spike_down", "rock_spire", "door"]),
    ("CHECKPOINTS AND GOAL", ["checkpoint", "goal"]),
    ("SCENERY", ["waves", "cave_rock"]),
]

ICON = 34
ICONS_A_ROW = 6


def pieces():
    """What a stage builds inline (walls, spikes, a door, a checkpoint, the
    goal), as prefabs the palette places; the same parts and sizes as
    tools/levels/stage.py gives them."""
    def wall(w, h):
        return obj(tag="Block", comps=[sprite("wall", w * 1.04, h * 1.04, layer=L_TERRAIN), box(w, h)])

    def spike(down, size=1.6):
        return obj(tag="Block", comps=[sprite("rock_top" if down else "rock_bottom", size, size * 2, layer=L_TERRAIN,
                                              order=2), box(size * 0.45, size * 1.6)])
    door_h = 4.0
    door = obj(tag="Block", comps=[box(0.8, door_h, trigger=False),
                                   c("DoorObjManager", tpDoor=ref("doorTop"), bmDoor=ref("doorBottom"),
                                     Explo_Yellow="explo_yellow", mveTme=0.8, SFX_DrOpen="sfx_door")],
               children=[obj(id="doorTop", tag="Block", pos=(0.1, door_h / 4),
                             comps=[sprite("door_top", 0.9, door_h / 2, layer=L_TERRAIN), box(0.7, door_h / 2)]),
                         obj(id="doorBottom", tag="Block", pos=(0.1, -door_h / 4),
                             comps=[sprite("door_bottom", 0.9, door_h / 2, layer=L_TERRAIN), box(0.7, door_h / 2)])])
    checkpoint = obj(comps=[sprite("checkpoint", 0.6, 1.2, layer=L_ITEM - 1, color="#ffffffb0"), box(0.6, 11.0),
                            c("ReSpnPoint")])
    # Placed where the craft should glide in: the camera stops 6 units before.
    goal = obj(name="goal", children=[
        obj(tag="StopCamFollow", pos=(-6, 0), comps=[box(0.5, 12.0)]),
        obj(tag="GoalColl", comps=[box(1.0, GOAL_HEIGHT)]),
        obj(tag="GoalPosit", pos=(3, 0), comps=[sprite("goal", 1.2, 2.4, layer=L_ITEM - 1),
                                               c("ColorLp", col0="#ffffffff", col1="#ffe27aff", isNotUI=True,
                                                 isTxtMesh=False)])])
    # A spire whose outline is a polygon: its points are edited in the editor to fit the picture.
    spire = obj(tag="Block", comps=[sprite("rock_bottom", 1.6, 3.2, layer=L_TERRAIN, order=2),
                                    c("PolygonCollider", isTrigger=True,
                                      points=[[-0.6, -1.5], [0.6, -1.5], [0.1, 1.4], [-0.1, 1.4]])])
    # Scenery draws and does nothing: waves beyond the deadly sea, a rock face behind the caves.
    waves = obj(name="scenery", comps=[sprite("sea_0", 10.1, 1.25, layer=L_TERRAIN + 1),
                                       c("SeaAnim", SeaSpr_0="sea_0", SeaSpr_1="sea_1", chgeIntr=0.45)])
    cave_rock = obj(name="scenery", comps=[sprite("wall_cave", 2.08, 2.08, layer=L_TERRAIN - 1, color="#9aa4b8ff")])
    return {"waves": waves, "cave_rock": cave_rock, "rock_spire": spire, "wall_block": wall(1.0, 1.0), "pillar": wall(1.0, 4.0), "spike_up": spike(False),
            "spike_down": spike(True), "door": door, "checkpoint": checkpoint, "goal": goal}


def own_sprite(template):
    """The first picture a prefab shows: what its palette icon is."""
    for comp in template.get("components", []):
        if comp["type"] == "SpriteView":
            return comp["sprite"]
    for child in template.get("children", []):
        found = own_sprite(child)
        if found:
            return found
    return None


def prefabs():
    """The edit that outlives a playtest's scene loads, and the watcher
    that writes how the pilot's proof flight went."""
    return dict(pieces(),
                stage_edit=obj(tag="StageEdit", name="StageEdit", persistent=True, comps=[c("StageEdit")]),
                proof_flight=obj(name="ProofFlight", persistent=True, comps=[c("ProofFlight", limitSeconds=900.0)]))


def palette_panel():
    made = dict(templates.all_prefabs(), **pieces())
    names, icons, starts, widgets = [], [], [], []
    y = -72
    for group, entries in PALETTE:
        starts.append(len(names))
        widgets.append(label("group%d" % len(starts), group, (0, 1), (14, y), (260, 22), 15, "#bff3ff", "left",
                             pivot=(0, 1)))
        y -= 22
        for k, name in enumerate(entries):
            if k and k % ICONS_A_ROW == 0:
                y -= ICON + 6
            icon_id = "icon_" + name
            x = 34 + (k % ICONS_A_ROW) * (ICON + 8)
            widgets.append(image(icon_id, own_sprite(made[name]), (0, 1), (x, y - ICON / 2), (ICON, ICON)))
            names.append(name)
            icons.append("#" + icon_id)
        y -= ICON + 4
    mark = image("paletteMark", "ed_select", (0, 1), (34, -72), (ICON + 6, ICON + 6))
    caption = label("paletteText", "", (0, 1), (14, y), (270, 26), 17, "#ffe27a", "left", pivot=(0, 1))
    back = widget("paletteBack", (0, 1), (142, (y - 36 - 64) / 2), (276, -(y - 36) - 64 + 10),
                  [c("Image", color="#0b1020c0")])
    return names, icons, starts, [back] + widgets + [mark, caption]


def editor():
    names, icons, starts, palette_widgets = palette_panel()
    controller = c("Editor", palette=names, paletteIcons=icons, groupNames=[g for g, _ in PALETTE],
                   groupStarts=starts, paletteMark="#paletteMark", statusText="#statusText",
                   paletteText="#paletteText", propsText="#propsText", noticeText="#noticeText",
                   helpText="#helpText", helpPanel="#helpPanel", cursorArt="ed_cursor", frameArt="ed_frame",
                   selectArt="ed_select", gridArt="ed_grid", markerArt="ed_marker", missingArt="ed_missing")
    status = widget("statusBar", (0.5, 1), (0, -30), (1280, 60),
                    [c("Image", color="#0b1020c0")],
                    children=[label("statusText", "", (0.5, 0.5), (0, 0), (1250, 56), 18, "#ffffff", "left")])
    props = widget("propsPanel", (1, 1), (-205, -240), (400, 330), [c("Image", color="#0b1020c0")],
                   children=[label("propsText", "", (0.5, 0.5), (0, 0), (384, 316), 15, "#ffffff", "left")])
    notice = widget("noticeBar", (0.5, 0), (0, 50), (1280, 100), [c("Image", color="#0b1020c0")],
                    children=[label("noticeText", "", (0.5, 0.5), (0, 0), (1250, 96), 17, "#ffe27a", "left")])
    hint = label("helpHint", "F1 HELP", (1, 0), (-60, 116), (120, 26), 18, "#bff3ff")
    help_panel = widget("helpPanel", (0.5, 0.5), (0, 0), (980, 640), [c("Image", color="#0b1020ee")],
                        children=[label("helpCaption", "STAGE EDITOR KEYS", (0.5, 1), (0, -24), (900, 34), 26,
                                        "#ffe27a"),
                                  label("helpText", "", (0.5, 0.5), (0, -26), (940, 570), 14, "#ffffff", "left")])
    ui = canvas("ui", palette_widgets + [status, props, notice, hint, help_panel])
    return {"objects": [
        obj(id="cam", tag="MainCamera", pos=(0, 0, -27), comps=[c("Camera", size=7, background="#27406b")]),
        obj(id="editor", comps=[controller]),
        ui,
    ]}


def title_corner():
    """The title's top-right corner, under BEST: EDITOR, and the player's own
    stages (the chosen one played by MY STAGES, < and > choose). Widgets, the
    ids they add to the title's focus, and the object that lists the stages."""
    def caption(id, text):
        return label(id, text, (0.5, 0), (0, -16), (150, 28), 20)

    editor_button = button("editorButton", "btn_editor", (1, 1), (-215, -150), (96, 96),
                           click=[bind("editorButton", "LoadScreen.loadScene")],
                           comps=[c("LoadScreen", sceneName="Editor", SFX_PressedButton="sfx_click")],
                           children=[caption("editorCaption", "EDITOR")])
    play = button("customPlay", "btn_custom", (1, 1), (-75, -150), (96, 96),
                  click=[bind("customStages", "CustomStages.playChosen")],
                  children=[caption("customPlayCaption", "MY STAGES")])
    prev = text_button("customPrev", "<", (1, 1), (-312, -262), (56, 48), click=[bind("customStages", "CustomStages.previous")])
    next_ = text_button("customNext", ">", (1, 1), (-248, -262), (56, 48), click=[bind("customStages", "CustomStages.next")])
    edit_ = text_button("customEdit", "EDIT", (1, 1), (-280, -318), (120, 44), click=[bind("customStages", "CustomStages.editChosen")])
    chosen = label("customCaption", "", (1, 1), (-210, -262), (200, 80), 17, "#ffffff", "left", pivot=(0, 0.5))
    lister = obj(id="customStages", comps=[c("CustomStages", caption="#customCaption", SFX_PressedButton="sfx_click")])
    return ([editor_button, play, prev, next_, edit_, chosen],
            ["editorButton", "customPrev", "customPlay", "customNext", "customEdit"], lister)
