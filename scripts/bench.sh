#!/usr/bin/env bash
# Builds Release into build-release and runs every benchmark N times, each against its bare baseline
# in the same process (start-up: alternating fresh processes, timed from launch to the first
# presented frame), then prints one table of figure, median, min, max, target and verdict; with
# --json, one JSON object of the median figures instead.
# Clocks: the older figures time the wall clock; the drawn figures and framePerSimTime1000 time the
# thread's CPU clock (all their work runs on one thread, and a shared machine's other processes then
# cannot lengthen them), with their wall-clock twins in the table. Each row says which.
#   scripts/bench.sh [--json] [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."

json=false
runs=3
while [ $# -gt 0 ]; do
    case "$1" in
    --json) json=true ;;
    --runs) runs="$2"; shift ;;
    *) echo "usage: scripts/bench.sh [--json] [--runs N]" >&2; exit 2 ;;
    esac
    shift
done
case "$runs" in '' | *[!0-9]* | 0) echo "--runs takes a positive whole number" >&2; exit 2 ;; esac

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

# Start-up needs a display: the one we have, or a private virtual one.
if [ -z "${DISPLAY:-}" ]; then
    Xvfb :12 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:12
    sleep 1
fi
export XDG_DATA_HOME="$out/data" # the game's first start makes its saves here, not in yours
export XDG_CACHE_HOME="$out/cache"

gbench() { # run folder, program, extra arguments
    local dir=$1 program=$2
    shift 2
    "$build/bench/$program" --benchmark_format=json "$@" >"$dir/$program.json" 2>/dev/null
}
microseconds() { # command...: its wall time
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

"$build/bench/bench-startup" >/dev/null 2>&1 || true # a player's start is a warm one: caches are made
for run in $(seq "$runs"); do
    dir="$out/$run"
    mkdir -p "$dir"
    gbench "$dir" bench-physics --benchmark_filter='/1000/'
    gbench "$dir" bench-scale
    gbench "$dir" bench-play-frame
    gbench "$dir" bench-render
    gbench "$dir" bench-drawn
    gbench "$dir" bench-ui
    gbench "$dir" bench-graphs
    gbench "$dir" bench-engine-frame
    for mode in bare ours; do
        if [ "$mode" = bare ]; then set -- --bare; else set --; fi
        presented=$("$build/bench/bench-startup" "$@" --launched-at "$(date +%s%N)" 2>/dev/null |
            sed -n 's/^presented after \([0-9]*\) us$/\1/p')
        [ -n "$presented" ] || { echo "bench-startup ($mode) presented no frame" >&2; exit 1; }
        echo "$mode $presented" >>"$dir/startup.txt"
    done
    # 600 s of playground with one screenshot at the end, against the wall clock.
    microseconds "$build/tools/balloon-sky-sim" --scene playground --seconds 600 --screenshot "$dir/end.png" \
        --at 600 >"$dir/sim.txt"
done

python3 - "$out" "$runs" "$json" <<'PY'
import json, statistics, sys
out, runs, as_json = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "true"

def load(run, program):
    with open(f"{out}/{run}/{program}.json") as f:
        return {b["name"]: b for b in json.load(f)["benchmarks"]}

def figures(run):
    physics, scale, play, render, ui, graphs, engine, drawn = (
        load(run, p) for p in ("bench-physics", "bench-scale", "bench-play-frame", "bench-render",
                               "bench-ui", "bench-graphs", "bench-engine-frame", "bench-drawn"))
    units = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    t = lambda results, name: results[name]["real_time"] * units[results[name]["time_unit"]] # seconds
    startup = {"bare": 0.0, "ours": 0.0}
    for line in open(f"{out}/{run}/startup.txt"):
        mode, us = line.split()
        startup[mode] = float(us)
    sim_seconds = int(open(f"{out}/{run}/sim.txt").read()) / 1e6
    frame = {n: t(scale, f"BM_Frame/{n}/iterations:600") for n in (200, 1000, 2000)}
    bare = {n: t(scale, f"BM_BareStep/{n}/iterations:500") for n in (200, 1000, 2000)}
    bare_render = min(t(render, k) for k in render if k.startswith("BM_BareSdl"))
    cpu = lambda results, name: results[name]["cpu_time"] * units[results[name]["time_unit"]]
    # A frame is 1/60 s of play, a physics step 0.02 s: compared for the same simulated time.
    per_sim_time = lambda clock: (clock(scale, "BM_Frame/1000/iterations:600") * 60) / (
        clock(scale, "BM_BareStep/1000/iterations:500") / 0.02)
    plain = drawn["BM_PlainDrawn/iterations:600"]
    quiet = drawn["BM_QuietDrawn/iterations:600"]
    chain = {n: drawn[f"BM_ChainDrawn/{n}/iterations:{i}"] for n, i in ((50, 5), (200, 3))}
    return {
        "frame1000Ratio": frame[1000] / bare[1000],
        "frame200Ratio": frame[200] / bare[200],
        "scale2000Ratio": frame[2000] / frame[1000],
        "chainRatio": scale["BM_Chain/iterations:5"]["chain_ratio"],
        "quietAllocsPerFrame": play["BM_PlaygroundDrifting/iterations:3600"]["allocs_per_frame"],
        "allocsPerPop": play["BM_PlaygroundTapping/iterations:3600"]["allocs_per_pop"],
        "startupRatio": startup["ours"] / startup["bare"],
        "renderRatio": t(render, "BM_EngineFrame") / bare_render,
        "physicsRatio1000": t(physics, "BM_StepOurs/1000/iterations:500") / t(physics, "BM_StepBare/1000/iterations:500"),
        "simSpeedWithScreenshot": 600 / sim_seconds,
        "framePerSimTime1000": per_sim_time(cpu),
        "drawnFrameRatio": quiet["frame_cpu_ms"] / plain["frame_cpu_ms"],
        "chainWorstDrawn50": chain[50]["worst_cpu_ms"] / plain["frame_cpu_ms"],
        "chainWorstDrawn200": chain[200]["worst_cpu_ms"] / plain["frame_cpu_ms"],
        "mallocsPerDrawnFrame": quiet["mallocs_per_frame"],
        "mallocsPerPopDrawn": drawn["BM_PopsDrawn/iterations:1200"]["mallocs_per_pop"],
        # Further figures, in the table only.
        "framePerSimTime1000Wall": per_sim_time(t),
        "drawnFrameRatioWall": quiet["frame_wall_ms"] / plain["frame_wall_ms"],
        "chainWorstDrawn50Wall": chain[50]["worst_wall_ms"] / plain["frame_wall_ms"],
        "chainWorstDrawn200Wall": chain[200]["worst_wall_ms"] / plain["frame_wall_ms"],
        "drawnFrameMs": quiet["frame_cpu_ms"],
        "plainFrameMs": plain["frame_cpu_ms"],
        "chainWorst50Ms": chain[50]["worst_cpu_ms"],
        "chainWorst50AtFrame": chain[50]["worst_at_frame"],
        "chainWorst200Ms": chain[200]["worst_cpu_ms"],
        "chainWorst200AtFrame": chain[200]["worst_at_frame"],
        "renderAllocs": render["BM_EngineFrame"]["allocs_per_frame"],
        "uiShare": ui["BM_SteadyFrame/iterations:300"]["ui_over_playground"],
        "uiAllocs": ui["BM_SteadyFrame/iterations:300"]["allocs_per_frame"],
        "graphFrameUs": t(graphs, "BM_GraphFrame") * 1e6,
        "graphAllocs": graphs["BM_GraphFrame"]["allocs_per_frame"],
        "engineAllocs": max(v["allocs_per_frame"] for v in engine.values()),
    }

targets = [
    ("frame1000Ratio", "<=", 1.3, "Wall: full frame without drawing vs a bare Box2D step, 1,000 balloons"),
    ("frame200Ratio", "<=", 1.6, "The same at 200 balloons"),
    ("scale2000Ratio", "<=", 2.2, "Frame cost at 2,000 / 1,000 balloons"),
    ("chainRatio", "<=", 10, "A chain of 50 explosive balloons vs a quiet frame (worst, first included)"),
    ("quietAllocsPerFrame", "<=", 0, "Heap allocations per quiet frame after warm-up"),
    ("allocsPerPop", "<=", 2, "Heap allocations per pop"),
    ("startupRatio", "<=", 1.5, "Start to first presented frame vs bare SDL + mixer + Box2D"),
    ("renderRatio", "<=", 1.1, "bench-render: our frame vs the fastest bare SDL loop"),
    ("physicsRatio1000", "<=", 1.2, "Physics layer vs bare Box2D, 1,000 bodies"),
    ("simSpeedWithScreenshot", ">=", 100, "Sim speed, 600 s of playground, one screenshot at the end"),
    ("framePerSimTime1000", "<=", 1.25, "CPU: frame vs bare Box2D for the same simulated time, 1,000 balloons"),
    ("drawnFrameRatio", "<=", 0.6, "CPU: a quiet game frame drawn at 540x960 vs the plain SDL loop's"),
    ("chainWorstDrawn50", "<=", 1.0, "CPU: worst drawn frame 2 s after a 50-chain vs the plain quiet frame"),
    ("chainWorstDrawn200", "<=", 2, "CPU: the same after a 200-chain"),
    ("mallocsPerDrawnFrame", "<=", 5, "mallocs (every library) per quiet drawn frame"),
    ("mallocsPerPopDrawn", "<=", 2, "mallocs per pop beyond a quiet drawn frame's"),
    ("renderAllocs", "<=", 0, "bench-render: heap allocations per engine frame"),
    ("uiShare", None, None, "bench-ui: a steady 200-element UI frame / a playground frame, drawn"),
    ("uiAllocs", "<=", 0, "bench-ui: heap allocations per steady UI frame"),
    ("graphFrameUs", None, None, "bench-graphs: 100 owners of 30-node trees, us per frame"),
    ("graphAllocs", "<=", 0, "bench-graphs: heap allocations per frame"),
    ("engineAllocs", "<=", 0, "bench-engine-frame: heap allocations per frame, up to 10,000 objects"),
    ("framePerSimTime1000Wall", None, None, "Wall: frame vs bare Box2D for the same simulated time, 1,000"),
    ("drawnFrameRatioWall", None, None, "Wall: quiet drawn game frame vs the plain SDL loop's"),
    ("chainWorstDrawn50Wall", None, None, "Wall: worst drawn frame after a 50-chain vs plain quiet"),
    ("chainWorstDrawn200Wall", None, None, "Wall: the same after a 200-chain"),
    ("drawnFrameMs", None, None, "CPU ms: a quiet game frame, drawn"),
    ("plainFrameMs", None, None, "CPU ms: the same picture, the plain SDL loop"),
    ("chainWorst50Ms", None, None, "CPU ms: worst drawn frame after a 50-chain (median of 5 chains)"),
    ("chainWorst50AtFrame", None, None, "... which frame after the tap it was"),
    ("chainWorst200Ms", None, None, "CPU ms: worst drawn frame after a 200-chain (median of 3 chains)"),
    ("chainWorst200AtFrame", None, None, "... which frame after the tap it was"),
]
measured = [figures(run) for run in range(1, runs + 1)]
median = {key: statistics.median(m[key] for m in measured) for key in measured[0]}
if as_json:
    print(json.dumps({key: round(median[key], 4) for key, *_ in targets[:16]}))
    sys.exit(0)

def holds(op, target, v):
    return v <= target if op == "<=" else v >= target

print(f"{runs} run(s); verdict: 'holds' in every run, 'median' when only the median holds")
print(f"| {'Figure':<74} | {'Median':>8} | {'Min':>8} | {'Max':>8} | {'Target':>7} | Verdict |")
print(f"|{'-' * 76}|{'-' * 10}|{'-' * 10}|{'-' * 10}|{'-' * 9}|---------|")
for key, op, target, label in targets:
    values = [m[key] for m in measured]
    if op is None:
        verdict, goal = "", ""
    else:
        goal = f"{op} {target:g}"
        verdict = ("holds" if all(holds(op, target, v) for v in values)
                   else "median" if holds(op, target, median[key]) else "MISSED")
    print(f"| {label:<74} | {median[key]:>8.3f} | {min(values):>8.3f} | {max(values):>8.3f} | {goal:>7} | {verdict:<7} |")
PY
