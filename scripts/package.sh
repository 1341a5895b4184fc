#!/usr/bin/env bash
# Builds the Debian package of the game: a Release build with Debian's hardening flags in
# build-package/, installed under /usr (the game, its assets, the desktop entry, the icons and the
# metainfo), with its copyright and changelog, its library dependencies from dpkg-shlibdeps, and
# checked by lintian when that is installed. Writes balloon-sky_VERSION_ARCH.deb into the repository
# root (or into the folder given) and prints its path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(cd "${1:-$root}" && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/deps.sh" --package
build="$root/build-package"
# Debian's flags (hardening and all); its warnings stay warnings here.
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="${CXXFLAGS} ${CPPFLAGS}"
# Games go to /usr/games, which is on every player's PATH.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DBALLOON_SKY_WERROR=OFF -DBALLOON_SKY_WEB_SITE= >/dev/null
if ! cmake --build "$build" --target balloon-sky -j "$(nproc)" >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log" >&2
  exit 1
fi

version=$("$build/balloon-sky" --version | sed 's/^balloon-sky //')
arch=$(dpkg --print-architecture)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
package="$stage/balloon-sky"
DESTDIR="$package" cmake --install "$build" --strip >/dev/null

doc="$package/usr/share/doc/balloon-sky"
install -d "$doc"
install -m 0644 "$root/dist/debian/copyright" "$doc/copyright"
{
  echo "balloon-sky ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- The Balloon Sky developers <developers@balloonsky.example>  $(date -R -d "@$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)")"
} | gzip -9n >"$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"
install -d "$package/usr/share/man/man6"
gzip -9n <"$root/dist/debian/balloon-sky.6" >"$package/usr/share/man/man6/balloon-sky.6.gz"

# dpkg-shlibdeps reads a source package's control file: a minimal one in a scratch tree.
mkdir -p "$stage/shlibs/debian"
printf 'Source: balloon-sky\n\nPackage: balloon-sky\nArchitecture: any\n' >"$stage/shlibs/debian/control"
libraries=$(cd "$stage/shlibs" && dpkg-shlibdeps -O "$package/usr/games/balloon-sky" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
# The labels' font is read from its file at run time.
depends="$libraries, fonts-dejavu-core"

find "$package" -type d -exec chmod 0755 {} +
find "$package" -type f ! -path "*/usr/games/*" -exec chmod 0644 {} +
size=$(du -sk --apparent-size "$package/usr" | cut -f1)
install -d "$package/DEBIAN"
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$root/dist/debian/control.in" >"$package/DEBIAN/control"
(cd "$package" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$package/DEBIAN/md5sums"
chmod 0644 "$package/DEBIAN/control" "$package/DEBIAN/md5sums"

deb="$out/balloon-sky_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$package" "$deb" >/dev/null
if command -v lintian >/dev/null; then
  code=0
  lintian --fail-on error "$deb" >"$stage/lintian" 2>&1 || code=$?
  # As root lintian says so on every run; that line is no finding.
  grep -v '^running with root privileges' "$stage/lintian" >&2 || true
  [ "$code" -eq 0 ] || { echo "lintian found errors in $deb" >&2; exit 1; }
fi
echo "$deb"
