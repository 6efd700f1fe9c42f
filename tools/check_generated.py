"""Fails when the committed scenes, prefabs or sprites differ from what
tools/levels and tools/sprites make now: a generator changed without its
output being regenerated, or a generated file edited by hand.

    python3 tools/check_generated.py

Writes everything afresh into a temporary folder and compares it, file by
file, with assets/; prints each file that differs, is missing or is extra.
"""
import filecmp
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
GENERATORS = [ROOT / "tools" / "levels" / "make_scenes.py", ROOT / "tools" / "sprites" / "make_sprites.py"]
FOLDERS = ["scenes", "prefabs", "sprites"]


def differences(made, committed):
    out = []
    for folder in FOLDERS:
        a, b = made / folder, committed / folder
        names = {p.name for p in a.glob("*")} | {p.name for p in b.glob("*")}
        for name in sorted(names):
            if not (a / name).exists():
                out.append("assets/%s/%s: committed, but no generator makes it" % (folder, name))
            elif not (b / name).exists():
                out.append("assets/%s/%s: made by the generators, but not committed" % (folder, name))
            elif not filecmp.cmp(a / name, b / name, shallow=False):
                out.append("assets/%s/%s: differs from what the generators make" % (folder, name))
    return out


def main():
    with tempfile.TemporaryDirectory(prefix="rotorstorm-assets-") as tmp:
        made = pathlib.Path(tmp)
        for script in GENERATORS:
            subprocess.run([sys.executable, str(script), str(made)], check=True, stdout=subprocess.DEVNULL)
        bad = differences(made, ROOT / "assets")
    if bad:
        print("\n".join(bad))
        print("%d generated file(s) out of date: run tools/levels/make_scenes.py and tools/sprites/make_sprites.py,"
              " then commit what they write" % len(bad))
        return 1
    print("scenes, prefabs and sprites match their generators")
    return 0


if __name__ == "__main__":
    sys.exit(main())
