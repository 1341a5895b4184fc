#!/usr/bin/env bash
# Rewrites tests/golden/playground.json from a fresh golden run, for a change that moves it on
# purpose. Review the diff and say in the commit message why the run moved.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target balloon-sky-sim
cmake -DSIM="$build/tools/balloon-sky-sim" -DDATA_DIR="$build/golden-run-data" -DUPDATE=ON \
  -P "$root/tests/golden/GoldenRun.cmake"
git -C "$root" diff --stat -- tests/golden
