#!/usr/bin/env bash
# CPU seconds the desktop game uses over 10 s minimised and over 10 s visible in play, in a
# virtual X display (Xvfb), with a fresh data folder. Target: under 0.2 s minimised.
# Usage: bench/idle-cpu.sh [GAME] (default build/balloon-sky); PHASE_SECONDS changes the 10 s.
# Xvfb runs no window manager, so the script minimises the way one does on X11: it unmaps the
# window (SDL reports it hidden and minimised) and maps it again to restore it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game=${1:-$root/build/balloon-sky}
phase=${PHASE_SECONDS:-10}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "idle-cpu: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
[ -x "$game" ] || { echo "idle-cpu: no game at $game (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
export XDG_DATA_HOME=$work/data

"$game" 2>"$work/stderr" &
game_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --sync --onlyvisible --name '^Balloon Sky$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "idle-cpu: the game's window did not appear" >&2; cat "$work/stderr" >&2; exit 1; }
xdotool key --window "$window" space # past the splash, into play
sleep 3

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$phase"
  after=$(cpu_ticks)
  awk -v t="$((after - before))" -v hz="$ticks_per_second" 'BEGIN {printf "%.2f", t / hz}'
}

xdotool windowunmap --sync "$window"
sleep 0.5
minimised=$(measure)
xdotool windowmap --sync "$window"
sleep 0.5
visible=$(measure)
echo "CPU seconds over ${phase} s: minimised ${minimised}, visible ${visible} (target minimised < 0.2)"
