#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Does nothing when all are present.
# With --web, the web build's packages instead: emscripten, the source tools, Chromium, node. With
# --package, the Debian packaging tools (dpkg-dev, lintian).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev libpugixml-dev libcereal-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream xvfb xdotool python3
)
if [ "${1:-}" = --web ]; then
  packages=(emscripten dpkg-dev chromium fonts-dejavu-core libcereal-dev libtweeny-dev)
  command -v npm >/dev/null || packages+=(nodejs npm)
fi
[ "${1:-}" = --package ] && packages=(dpkg-dev lintian)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
