#!/bin/sh
# Frame figures of the game in a real window with no GPU: a virtual X server
# (Xvfb) and Mesa's OpenGL on the CPU. Prints, for each run, the work and
# period quantiles from --stats and the process's share of a core.
#   bench/window_figures.sh [build/release/src/app/rotorstorm]
# Needs Xvfb (Debian xvfb); the machine's load is printed first, as it
# colours every figure.
set -eu
game=${1:-build/release/src/app/rotorstorm}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)"; exit 1; }
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
display=:$((200 + $$ % 500))
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.2; done
export DISPLAY="$display"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# CPU seconds (user + system) of one run of the game; its figures in $work/$1.json.
run() {
    name=$1
    shift
      /usr/bin/time -f "%U %S %e" -o "$work/$name.time" "$game" --data-dir "$work/data" --stats "$work/$name.json" "$@" \
        >"$work/$name.log" 2>&1
    renderer=$(grep -m1 '^Renderer:' "$work/$name.log" || true)
    read -r user sys wall <"$work/$name.time"
    python3 - "$work/$name.json" "$name" "$user" "$sys" "$wall" "$renderer" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
name, user, sys_, wall, renderer = sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5]), sys.argv[6]
drawn = d.get("drawn", {})
print(f"{name}: {renderer}")
print(f"  frames {d['frames']} (drawn {drawn.get('frames', 0)}), work p50 {d['workMs']['p50']} p99 {d['workMs']['p99']} "
      f"max {d['workMs']['max']} ms, period p50 {d['periodMs']['p50']} p99 {d['periodMs']['p99']} ms, "
      f"over budget outside loads {d['overBudgetOutsideLoads']}; CPU {user + sys_:.2f} s in {wall:.1f} s ({100 * (user + sys_) / wall:.0f}% of a core)")
PY
    echo "$user $sys" >"$work/$name.cpu"
}
cpu() { awk '{print $1 + $2}' "$work/$1.cpu"; }

play="--scene Stage02 --autopilot --frames 1800"
run stage02-software-vsync $play --renderer software
run stage02-software $play --renderer software --set vsync=0
run stage02-opengl $play --renderer gpu --set vsync=0
run stage02-auto $play

# A paused stage: the same start with and without 1200 frames (20 s at 60 Hz)
# in the pause dialog; the difference is the pause's own CPU.
printf '120 down p\n121 up p\n' >"$work/pause.txt"
run stage02-start --scene Stage02 --frames 120
run stage02-paused --scene Stage02 --frames 1320 --input "$work/pause.txt"
run title-start --scene Tite_New --frames 60
run title --scene Tite_New --frames 1260
python3 - "$(cpu stage02-start)" "$(cpu stage02-paused)" "$(cpu title-start)" "$(cpu title)" <<'PY'
import sys
a, b, c, d = map(float, sys.argv[1:])
print(f"paused stage: {100 * (b - a) / 20:.1f}% of a core over 20 s; title at rest: {100 * (d - c) / 20:.1f}%")
PY

# Start to the first drawn frame of Stage01 (the whole process, exit
# included), against bench/minimal_window (SDL alone: a window, the renderer
# the game picks here, one frame presented), side by side in turns; medians of
# 21. A warm-up start first fills the data folder's sprite store, as a
# player's first start does.
minimal=$(dirname "$game")/../../bench/minimal_window
[ -x "$minimal" ] || { echo "no $minimal: build the benchmarks (make test)"; exit 1; }
seconds() { start=$(date +%s%N); "$@" >/dev/null 2>&1; echo "$(( $(date +%s%N) - start ))"; }
"$game" --data-dir "$work/data" --scene Stage01 --frames 1 >/dev/null 2>&1
for _ in $(seq 21); do
    seconds "$game" --data-dir "$work/data" --scene Stage01 --frames 1 >>"$work/first.ns"
    seconds "$minimal" >>"$work/minimal.ns"
done
python3 - "$work/first.ns" "$work/minimal.ns" <<'PY'
import statistics, sys
first, minimal = (statistics.median(int(l) for l in open(f)) / 1e9 for f in sys.argv[1:])
print(f"first frame of Stage01: {first:.3f} s, bench/minimal_window's: {minimal:.3f} s ({first / minimal:.2f}x, goal 2x)")
PY
