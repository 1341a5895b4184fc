#!/usr/bin/env bash
# Builds the web build's libraries (SDL2 and its image, mixer and ttf libraries, freetype, Box2D,
# pugixml; cereal's headers) from Debian's own source packages with emscripten, as static libraries.
# The result is cached under a key made of the source versions, the compiler and this script, so a
# second run costs nothing. Prints the install prefix on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
packages=(freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf box2d pugixml)

# Source packages need a deb-src entry; Debian 12 ships only binary entries.
src_list=/etc/apt/sources.list.d/balloon-sky-src.sources
if [ ! -f "$src_list" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo tee "$src_list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update -qq
fi

source_version() { apt-cache showsrc --only-source "$1" | awk '/^Version:/ { print $2; exit }'; }
versions=""
for p in "${packages[@]}" cereal tweeny; do versions+="$p=$(source_version "$p") "; done
key="$( { echo "$versions"; emcc --version | head -1; cat "$0"; } | sha256sum | cut -c1-16)"
cache="${BALLOON_SKY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/balloon-sky/web-deps}/$key"
prefix="$cache/prefix"
if [ -f "$cache/complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs="$(nproc)"
rm -rf "$cache"
mkdir -p "$cache/src" "$prefix"
cd "$cache/src"
echo "Building the web libraries into $cache ($versions)" >&2
for p in "${packages[@]}"; do
  apt-get source -qq "$p" >/dev/null 2>&1 || { echo "apt-get source $p failed" >&2; exit 1; }
done

# Each library: configure with emscripten's CMake wrapper, build, install into the prefix.
build() {
  local dir="$1"; shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 || { tail -30 "$dir/configure.log" >&2; exit 1; }
  cmake --build "$dir/build-web" -j "$jobs" >"$dir/build.log" 2>&1 || { tail -30 "$dir/build.log" >&2; exit 1; }
  cmake --install "$dir/build-web" >/dev/null
}
folder() { find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

build "$(folder freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build "$(folder libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DSDL_SYSTEM_ICONV=OFF
build "$(folder libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
build "$(folder libsdl2-mixer)" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF
build "$(folder libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build "$(folder box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build "$(folder pugixml)" -DPUGIXML_BUILD_TESTS=OFF

# cereal and tweeny are header-only; cereal's source package does not unpack, so both headers come
# from the binary packages.
for header_package in libcereal-dev libtweeny-dev; do
  apt-get download -qq "$header_package" >/dev/null 2>&1
  dpkg-deb -x "$header_package"_*.deb headers
done
cp -r headers/usr/include/cereal headers/usr/include/tweeny "$prefix/include/"
# Debian's package files for it assume a 64-bit /usr layout; a small one of our own fits the prefix.
mkdir -p "$prefix/lib/cmake/cereal"
cat >"$prefix/lib/cmake/cereal/cerealConfig.cmake" <<'CONFIG'
if(NOT TARGET cereal::cereal)
  add_library(cereal::cereal INTERFACE IMPORTED)
  get_filename_component(_cereal_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
  set_target_properties(cereal::cereal PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_cereal_prefix}/include")
endif()
CONFIG

touch "$cache/complete"
# Builds for older versions are of no further use.
find "$(dirname "$cache")" -mindepth 1 -maxdepth 1 -type d ! -path "$cache" -exec rm -rf {} +
echo "$prefix"
