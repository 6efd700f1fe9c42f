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

import levels  # noqa: E402
import prefabs  # noqa: E402
import screens  # noqa: E402


def write(path, data):
    text = json.dumps(data, indent=1) + "\n"
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    scenes = {"Splash": screens.splash(), "Tite_New": screens.title(), "Ending": screens.ending(),
              "Demo": levels.demo().build()}
    for make in levels.STAGES:
        st = make()
        scenes[st.name] = st.build()
    for sub, items in (("scenes", scenes), ("prefabs", prefabs.all_prefabs())):
        folder = os.path.join(assets, sub)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".json") and old[:-5] not in items:
                os.remove(os.path.join(folder, old))
        for name, data in items.items():
            write(os.path.join(folder, name + ".json"), data)
    print("wrote %d scenes and %d prefabs" % (len(scenes), len(prefabs.all_prefabs())))


if __name__ == "__main__":
    main()
