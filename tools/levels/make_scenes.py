"""Writes every scene and prefab of the game as JSON.

    python3 tools/levels/make_scenes.py [assets folder]

The output is committed; run this after changing anything in tools/levels and
commit what it writes. Scene files: the splash, the title "Tite_New", the six
stages chained by their next-stage names, the ending and the attract demo.
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import credits  # noqa: E402
import editor  # noqa: E402
import levels  # noqa: E402
import options  # noqa: E402
import prefabs  # noqa: E402
import screens  # noqa: E402
import stage_list  # noqa: E402


def write(path, data):
    text = json.dumps(data, indent=1) + "\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def strings(data):
    if isinstance(data, str):
        yield data
    elif isinstance(data, dict):
        for v in data.values():
            yield from strings(v)
    elif isinstance(data, list):
        for v in data:
            yield from strings(v)


# Templates the game spawns by name from code, not from a scene: the stage
# editor's edit and the watcher of the pilot's proof flight (--prove).
SPAWNED_BY_CODE = ["stage_edit", "proof_flight"]


def used_prefabs(scenes, prefabs):
    """The templates some scene reaches, directly or through other templates."""
    todo = SPAWNED_BY_CODE + [name for scene in scenes.values() for name in strings(scene) if name in prefabs]
    used = set()
    while todo:
        name = todo.pop()
        if name not in used:
            used.add(name)
            todo += [n for n in strings(prefabs[name]) if n in prefabs]
    return {name: prefabs[name] for name in sorted(used)}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    scenes = {"Splash": screens.splash(), "Tite_New": screens.title(), "Ending": screens.ending(),
              "Replays": screens.replays(), "Editor": editor.editor(),
              "Demo": levels.demo().build(), "Credits": credits.credits()}
    flown = []
    for make in levels.STAGES:
        st = make()
        scenes[st.name] = st.build()
        flown.append((st.name, st.theme.name))
    scenes["Stages"] = stage_list.stage_list(flown)
    templates = used_prefabs(scenes, dict(prefabs.all_prefabs(), options=options.panel(), **editor.prefabs()))
    for sub, items in (("scenes", scenes), ("prefabs", templates)):
        folder = os.path.join(assets, sub)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".json") and old[:-5] not in items:
                os.remove(os.path.join(folder, old))
        for name, data in items.items():
            write(os.path.join(folder, name + ".json"), data)
    print("wrote %d scenes and %d prefabs" % (len(scenes), len(templates)))


if __name__ == "__main__":
    main()
