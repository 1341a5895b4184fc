#!/usr/bin/env bash
# Runs the real game on an X server of its own (Xvfb) and ends it every way a terminal or the desktop
# can: SIGINT, SIGTERM, SIGHUP and SIGQUIT each close it with 0 after writing the save slots, and a
# lost X connection (the window killed after a resize and a minimise, as xkill does) ends it with 1
# and one error line, the slots written, no crash. The slots are removed while the game runs, so a
# slot file afterwards was written on the way out.
set -euo pipefail
# Job control, so that the background game does not start with SIGINT and SIGQUIT ignored.
set -m
game=$1
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 720x1280x24 >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
# Under the sanitizers: the libraries behind a real X display (D-Bus, the GL driver) leak at exit;
# the game's own leaks are checked by the runs on SDL's dummy drivers.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
slots=$work/data/BalloonSky/BalloonSky/playerdata.dat

# Starts the game and waits until it has stored its slots once (a key press skips the splash), then
# removes them.
start_playing() {
  rm -f "$slots" "$slots.bak"
  "$game" >"$work/stdout" 2>"$work/stderr" &
  pid=$!
  if command -v xdotool >/dev/null; then
    sleep 1
    timeout 20 xdotool search --sync --pid "$pid" >/dev/null
    xdotool key space
  fi
  for _ in $(seq 200); do
    [ -f "$slots" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended before it stored its slots: $(cat "$work/stderr")"
    sleep 0.1
  done
  [ -f "$slots" ] || { kill -KILL "$pid"; fail "the game stored no slots within 20 s"; }
  rm -f "$slots" "$slots.bak"
}

# Waits at most 10 s for the game to end; its exit code in `code`.
wait_for_end() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$1: the game was still running 10 s later"
  fi
  code=0
  wait "$pid" || code=$?
}

for signal in INT TERM HUP QUIT; do
  start_playing
  kill -"$signal" "$pid"
  wait_for_end "SIG$signal"
  [ "$code" -eq 0 ] || fail "SIG$signal: exit code $code: $(cat "$work/stderr")"
  [ -s "$slots" ] || fail "SIG$signal: the slots were not written"
done

if command -v xdotool >/dev/null; then
  start_playing
  window=$(timeout 20 xdotool search --sync --pid "$pid" | head -1)
  xdotool windowsize "$window" 500 900
  sleep 0.5
  xdotool windowminimize "$window"
  sleep 0.5
  xdotool windowkill "$window"
  what="a killed window"
else
  start_playing
  kill "$xvfb"
  xvfb=
  what="a stopped X server"
fi
wait_for_end "$what"
[ "$code" -eq 1 ] || fail "$what: exit code $code, not 1: $(cat "$work/stderr")"
[ "$(cat "$work/stderr")" = "[error] The connection to the display was lost: the game saves and closes." ] ||
  fail "$what: the terminal showed: $(cat "$work/stderr")"
[ -s "$slots" ] || fail "$what: the slots were not written"
echo "ok: every way out saved"
