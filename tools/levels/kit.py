"""Small builders for scene-file objects: world objects, widgets, bindings.

Everything returns plain dicts that json.dump writes as the scene format the
engine reads (objects with id, tag, position, components, children).
"""

# A push lasts one physics step; the speed it gives is force * STEP / mass.
STEP = 0.02

# Sorting layers, back to front.
L_FAR, L_MID, L_NEAR = -20, -15, -10
L_TERRAIN, L_ITEM, L_ENEMY, L_SHOT, L_CRAFT, L_FX, L_POPUP = 0, 2, 3, 4, 5, 7, 10


def push_factor(speed, vec_len, mass=1.0):
    """Setting that makes a one-step push of `vec_len * factor` reach `speed`."""
    return round(speed * mass / (vec_len * STEP), 3)


def obj(id=None, tag=None, pos=None, comps=None, children=None, **extra):
    o = {}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    for key in ("name", "active", "persistent", "rotation", "scale"):
        if key in extra:
            o[key] = extra[key]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def inst(prefab, pos=None, id=None, tag=None, set=None, **extra):
    o = {"prefab": prefab}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    for key in ("active", "rotation", "scale", "name"):
        if key in extra:
            o[key] = extra[key]
    if set:
        o["set"] = set
    return o


def c(type_, **settings):
    d = {"type": type_}
    d.update(settings)
    return d


def sprite(name, w, h, layer=0, order=0, color=None, **more):
    s = c("SpriteView", sprite=name, size=[w, h], layer=layer, order=order)
    if color:
        s["color"] = color
    s.update(more)
    return s


def body(mass=1.0, gravity=0.0, kind="dynamic", **more):
    b = c("Body", kind=kind, mass=mass, gravityScale=gravity, freezeRotation=True)
    b.update(more)
    return b


def box(w, h, trigger=True, offset=None, group=0):
    b = c("BoxCollider", isTrigger=trigger, size=[w, h])
    if offset:
        b["offset"] = offset
    if group:
        b["group"] = group
    return b


def circle(r, trigger=True, group=0):
    b = c("CircleCollider", isTrigger=trigger, radius=r)
    if group:
        b["group"] = group
    return b


def ref(id_):
    return "#" + id_


def bind(target, call):
    return {"target": ref(target), "call": call}


# Widgets ----------------------------------------------------------------

def rect(anchor, offset=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return c("RectTransform", anchor=list(anchor), offset=list(offset), size=list(size), pivot=list(pivot))


def widget(id, anchor, offset, size, comps=(), children=None, pivot=(0.5, 0.5), **extra):
    return obj(id=id, comps=[rect(anchor, offset, size, pivot)] + list(comps), children=children, **extra)


def label(id, text, anchor, offset, size=(400, 50), font_size=32, color="#ffffff", align="center", comps=(),
          column=None, **extra):
    """column: "Caption : value" drawn in two columns split at that share of the width."""
    text_label = c("TextLabel", text=text, fontSize=font_size, color=color, align=align)
    if column is not None:
        text_label["column"] = column
    return widget(id, anchor, offset, size, [text_label] + list(comps), **extra)


def image(id, sprite_name, anchor, offset, size, color=None, comps=(), children=None, **extra):
    img = c("Image", sprite=sprite_name) if sprite_name else c("Image")
    if color:
        img["color"] = color
    return widget(id, anchor, offset, size, [img] + list(comps), children=children, **extra)


def button(id, sprite_name, anchor, offset, size, press=(), release=(), click=(), comps=(), children=None, hotkey=None,
           **extra):
    b = c("Button")
    if hotkey:
        b["hotkey"] = hotkey
    if press:
        b["onPress"] = list(press)
    if release:
        b["onRelease"] = list(release)
    if click:
        b["onClick"] = list(click)
    img = [c("Image", sprite=sprite_name)] if sprite_name else []
    return widget(id, anchor, offset, size, img + [b] + list(comps), children=children, **extra)


def text_button(id, text, anchor, offset, size, click=(), comps=(), **extra):
    """A panel-backed button with a caption."""
    cap = label(id + "Text", text, (0.5, 0.5), (0, 0), size, font_size=30)
    return button(id, "panel", anchor, offset, size, click=click, comps=comps, children=[cap], **extra)


def focus(items, back=None, first=0, back_focuses=False):
    """Keys and pads work the menu: the focus moves through `items` in order."""
    f = c("FocusScope", items=["#" + i for i in items])
    if first:
        f["firstItem"] = first
    if back:
        f["back"] = "#" + back
    if back_focuses:
        f["backFocuses"] = True
    return f


def canvas(id, children, order=0, comps=()):
    return obj(id=id, comps=[c("Canvas", order=order)] + list(comps), children=children)


def is_convex(points):
    sign = 0
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        cx, cy = points[(i + 2) % n]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if cross == 0:
            return False
        if sign == 0:
            sign = 1 if cross > 0 else -1
        elif (cross > 0) != (sign > 0):
            return False
    return True
