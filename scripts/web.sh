#!/usr/bin/env bash
# Builds the game for the web into build-web/site/ and serves it on 127.0.0.1, printing the URL.
#   scripts/web.sh               install what is missing, build, serve (Ctrl+C stops)
#   scripts/web.sh --build-only  install what is missing and build
# The web libraries are built once from Debian's own sources and cached (scripts/web/build-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_only=0
port="${BALLOON_SKY_WEB_PORT:-8080}"
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=1 ;;
    *) echo "usage: scripts/web.sh [--build-only]" >&2; exit 2 ;;
  esac
done

"$root/scripts/deps.sh"
"$root/scripts/deps.sh" --web
# Emscripten's optimiser finds Debian's node modules there.
export NODE_PATH=/usr/share/nodejs
prefix="$("$root/scripts/web/build-deps.sh" | tail -1)"

# The sounds, default settings and icons are made by native tools in the native build.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target soundgen-assets default-settings-resource icongen-assets

emcmake cmake -S "$root" -B "$root/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DBALLOON_SKY_WEB_GENERATED_DIR="$root/build/generated-assets" >/dev/null
cmake --build "$root/build-web"
echo "Built $root/build-web/site"
[ "$build_only" = 1 ] && exit 0

echo "Balloon Sky: http://127.0.0.1:$port/ (Ctrl+C stops)"
exec /usr/bin/python3 "$root/scripts/web/serve.py" "$root/build-web/site" "$port"
