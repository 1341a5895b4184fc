#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Does nothing when all are present.
# With --web, the web build's packages instead: emscripten, the source tools, Chromium, Node.js and npm,
# and the tools that pack the web build's sounds (a Vorbis encoder) and icons (ImageMagick).
# With --package, the Debian packaging tools (dpkg-dev, lintian).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev libpugixml-dev libcereal-dev libtweeny-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  desktop-file-utils appstream xvfb xdotool python3
)
if [ "${1:-}" = --web ]; then
  packages=(emscripten dpkg-dev chromium fonts-dejavu-core python3-fonttools libcereal-dev libtweeny-dev nodejs npm vorbis-tools imagemagick)
fi
[ "${1:-}" = --package ] && packages=(dpkg-dev lintian)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The version of an installed package that no configured archive offers (one from another source,
# such as a newer Node.js put there by hand), or nothing.
foreign_version() {
  apt-cache policy "$1" 2>/dev/null | awk '
    /^  Installed:/ { installed = $2 }
    /^ [ *][ *][ *] [^ ]/ { current = ($1 == "***"); next }
    current && $2 != "/var/lib/dpkg/status" { archived = 1 }
    END { if (installed != "" && installed != "(none)" && !archived) print installed }'
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The web tests must run on what a fresh Debian has, so a Node.js from elsewhere gives way to Debian's.
if [ "${1:-}" = --web ]; then
  foreign_node=$(foreign_version nodejs)
  if [ -n "$foreign_node" ]; then
    debian_node=$(apt-cache madison nodejs | awk '{ print $3; exit }')
    [ -n "$debian_node" ] || { $sudo apt-get update -qq; debian_node=$(apt-cache madison nodejs | awk '{ print $3; exit }'); }
    if [ -z "$debian_node" ]; then
      echo "nodejs $foreign_node does not come from Debian, and no Debian archive here offers nodejs" >&2
      exit 1
    fi
    echo "Replacing nodejs $foreign_node, which no Debian archive offers, with Debian's $debian_node"
    missing+=("nodejs=$debian_node")
  fi
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends --allow-downgrades "${missing[@]}"
