"""Writes every sprite of the game into assets/sprites/.

Run from anywhere: python3 tools/sprites/make_sprites.py [assets folder]
The SVG files are committed; this script is how they are made and changed.
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree clean of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).parent))

import actors  # noqa: E402
import backgrounds  # noqa: E402
import editor  # noqa: E402
import items  # noqa: E402
import terrain  # noqa: E402
import ui  # noqa: E402

MODULES = [actors, items, terrain, backgrounds, ui, editor]


def main():
    assets = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "assets"
    out = assets / "sprites"
    out.mkdir(parents=True, exist_ok=True)
    names = []
    for module in MODULES:
        for make in module.SPRITES:
            sprite = make()
            (out / f"{sprite.name}.svg").write_text(sprite.render())
            names.append(sprite.name)
    print(f"{len(names)} sprites written to {out}")


if __name__ == "__main__":
    main()
