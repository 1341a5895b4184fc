#!/usr/bin/env bash
# Builds Release into build-release and runs every benchmark, each against its bare baseline in the
# same process (start-up: alternating fresh processes), then prints one table of figure, measured,
# target and verdict; with --json, one JSON object of the figures instead.
#   scripts/bench.sh [--json] [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."

json=false
runs=5
while [ $# -gt 0 ]; do
    case "$1" in
    --json) json=true ;;
    --runs) runs="$2"; shift ;;
    *) echo "usage: scripts/bench.sh [--json] [--runs N]" >&2; exit 2 ;;
    esac
    shift
done

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 6 >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

gbench() { # program, output name, extra arguments
    local program=$1 name=$2
    shift 2
    "$build/bench/$program" --benchmark_format=json "$@" >"$out/$name.json" 2>/dev/null
}
gbench bench-physics physics --benchmark_filter='/1000/'
gbench bench-scale scale
gbench bench-play-frame play
gbench bench-render render

# Start-up needs a display: the one we have, or a private virtual one.
if [ -z "${DISPLAY:-}" ]; then
    Xvfb :12 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:12
    sleep 1
fi
export XDG_DATA_HOME="$out/data" # the game's first start makes its saves here, not in yours
: >"$out/startup.txt"
for _ in $(seq "$runs"); do
    for mode in bare ours; do
        start=$(date +%s%N)
        if [ "$mode" = bare ]; then "$build/bench/bench-startup" --bare; else "$build/bench/bench-startup"; fi >/dev/null 2>&1
        end=$(date +%s%N)
        echo "$mode $(((end - start) / 1000))" >>"$out/startup.txt"
    done
done

# 600 s of playground with one screenshot at the end, against the wall clock.
start=$(date +%s%N)
"$build/tools/balloon-sky-sim" --scene playground --seconds 600 --screenshot "$out/end.png" --at 600 >/dev/null
end=$(date +%s%N)
echo "$(((end - start) / 1000))" >"$out/sim.txt"

python3 - "$out" "$json" <<'PY'
import json, statistics, sys
out, as_json = sys.argv[1], sys.argv[2] == "true"

def load(name):
    with open(f"{out}/{name}.json") as f:
        return {b["name"]: b for b in json.load(f)["benchmarks"]}

def time(results, name):
    return results[name]["real_time"]

physics, scale, play, render = load("physics"), load("scale"), load("play"), load("render")
startup = {"bare": [], "ours": []}
for line in open(f"{out}/startup.txt"):
    mode, seconds = line.split()
    startup[mode].append(float(seconds))
sim_seconds = int(open(f"{out}/sim.txt").read()) / 1e6

frame = {n: time(scale, f"BM_Frame/{n}/iterations:600") for n in (200, 1000, 2000)}
bare = {n: time(scale, f"BM_BareStep/{n}/iterations:500") for n in (200, 1000, 2000)}
bare_render = min(v["real_time"] for k, v in render.items() if k.startswith("BM_BareSdl"))
figures = {
    "frame1000Ratio": frame[1000] / bare[1000],
    "frame200Ratio": frame[200] / bare[200],
    "scale2000Ratio": frame[2000] / frame[1000],
    "chainRatio": scale["BM_Chain/iterations:5"]["chain_ratio"],
    "quietAllocsPerFrame": play["BM_PlaygroundDrifting/iterations:3600"]["allocs_per_frame"],
    "allocsPerPop": play["BM_PlaygroundTapping/iterations:3600"]["allocs_per_pop"],
    "startupRatio": statistics.median(startup["ours"]) / statistics.median(startup["bare"]),
    "renderRatio": time(render, "BM_EngineFrame") / bare_render,
    "physicsRatio1000": time(physics, "BM_StepOurs/1000/iterations:500") / time(physics, "BM_StepBare/1000/iterations:500"),
    "simSpeedWithScreenshot": 600 / sim_seconds,
}
targets = {
    "frame1000Ratio": ("<=", 1.3, "Full frame without drawing vs a bare Box2D step, 1,000 balloons"),
    "frame200Ratio": ("<=", 1.6, "The same at 200 balloons"),
    "scale2000Ratio": ("<=", 2.2, "Frame cost at 2,000 / 1,000 balloons"),
    "chainRatio": ("<=", 10, "A chain of 50 explosive balloons vs a quiet frame (worst, first included)"),
    "quietAllocsPerFrame": ("<=", 0, "Heap allocations per quiet frame after warm-up"),
    "allocsPerPop": ("<=", 2, "Heap allocations per pop"),
    "startupRatio": ("<=", 1.5, "Start to first presented frame vs bare SDL + mixer + Box2D"),
    "renderRatio": ("<=", 1.1, "bench-render: our frame vs the fastest bare SDL loop"),
    "physicsRatio1000": ("<=", 1.2, "Physics layer vs bare Box2D, 1,000 bodies"),
    "simSpeedWithScreenshot": (">=", 100, "Sim speed, 600 s of playground, one screenshot at the end"),
}
if as_json:
    print(json.dumps({k: round(v, 4) for k, v in figures.items()}))
    sys.exit(0)
print(f"| {'Figure':<76} | {'Measured':>9} | {'Target':>8} | Verdict |")
print(f"|{'-' * 78}|{'-' * 11}|{'-' * 10}|---------|")
for key, (op, target, label) in targets.items():
    v = figures[key]
    holds = v <= target if op == "<=" else v >= target
    print(f"| {label:<76} | {v:>9.3f} | {op + ' ' + str(target):>8} | {'holds' if holds else 'MISSED':<7} |")
PY
