#!/usr/bin/env bash
# Installs the game into a temporary prefix, moves the prefix and starts the moved copy under SDL's
# dummy video and audio drivers. It shows that it found its assets by running its first scene (the
# splash countdown reaches its log file) and closes cleanly on SIGTERM with exit code 0, saying
# nothing on the terminal; a second run keeps the first run's log as balloon-sky.log.old. Its
# rasterised pictures go to the user's cache folder, never into the install. Without
# its assets it names the folders it looked in and exits with 1.
set -euo pipefail
build=$1 app_id=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix=$work/moved
for file in bin/balloon-sky share/balloon-sky/assets/scenes/build.xml \
  share/balloon-sky/generated-assets/settings.dat share/balloon-sky/generated-assets/sounds/pop.wav \
  share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app_id.svg; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}px icon"
done
[ ! -e "$prefix/share/balloon-sky/assets/templates/test" ] || fail "test fixtures are installed"

[ "$("$prefix/bin/balloon-sky" --version)" = "balloon-sky $version" ] || fail "--version"
code=0
"$prefix/bin/balloon-sky" --windowed 2>/dev/null || code=$?
[ "$code" -eq 2 ] || fail "an unknown argument exited with $code, not 2"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
log=$work/data/BalloonSky/BalloonSky/balloon-sky.log

# Runs the moved game until its log shows the splash counting down, then sends SIGTERM. With an
# argument, waits for the previous log to be set aside first.
run_until_counting() {
  local kept=${1:-}
  "$prefix/bin/balloon-sky" >"$work/stdout" 2>"$work/stderr" &
  local pid=$! code=0
  for _ in $(seq 150); do
    if [ -f "$log" ] && { [ -z "$kept" ] || [ -f "$log.old" ]; } && grep -qE '^-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?$' "$log"; then break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || code=$?
  [ "$code" -eq 0 ] || { cat "$work/stderr" >&2; fail "the moved game exited with $code"; }
  grep -qE '^-?[0-9]' "$log" || fail "the splash scene did not run: $(cat "$log")"
  [ ! -s "$work/stdout" ] && [ ! -s "$work/stderr" ] || fail "the terminal was not quiet: $(cat "$work/stdout" "$work/stderr")"
}
run_until_counting
cp "$log" "$work/first-run.log"
run_until_counting kept
cmp -s "$work/first-run.log" "$log.old" || fail "the first run's log was not kept as balloon-sky.log.old"
ls "$work/cache/BalloonSky/BalloonSky/pictures/"*.picture >/dev/null 2>&1 || fail "no pictures were cached"
[ -z "$(find "$prefix" -name '*.picture*')" ] || fail "pictures were cached inside the install"

rm -r "$prefix/share/balloon-sky"
code=0
"$prefix/bin/balloon-sky" 2>"$work/stderr" || code=$?
[ "$code" -eq 1 ] || fail "without assets the game exited with $code, not 1"
grep -qF "$prefix/share/balloon-sky" "$work/stderr" && grep -qF "$prefix/bin" "$work/stderr" ||
  fail "the error does not name the folders looked in: $(cat "$work/stderr")"
echo "ok: $prefix found its assets"
