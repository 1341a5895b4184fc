#!/usr/bin/env bash
# Runs the README's test command on a truly fresh Debian 12, as a new user would: makes a minimal
# system with debootstrap, installs only git in it, clones this repository into it and runs
# scripts/test.sh there as root with a clean environment. Prints each phase's time and the result,
# unmounts what it mounted and removes the system unless --keep is given. For maintainers before a
# release (it needs root and downloads a few GiB of packages); CI does not run it.
#   scripts/fresh-debian-check.sh [--keep] [--ref REF] [DIR]
# DIR must be new or empty (default: a temporary folder under /var/tmp). REF is what is cloned
# (default: the current branch's commit). MIRROR sets the Debian archive; by default the one this
# machine's apt uses.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

keep=0
ref=""
dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --ref) ref="${2:?--ref needs a value}"; shift ;;
    -h | --help) sed -n '2,10s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "usage: scripts/fresh-debian-check.sh [--keep] [--ref REF] [DIR]" >&2; exit 2 ;;
    *) dir="$1" ;;
  esac
  shift
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian-check: debootstrap and chroot need root" >&2; exit 2; }
ref="${ref:-$(git -C "$root" rev-parse HEAD)}"
git -C "$root" rev-parse --verify -q "$ref^{commit}" >/dev/null || { echo "fresh-debian-check: no commit $ref" >&2; exit 2; }

host_mirror() { # the first Debian archive this machine's apt lists
  { grep -h '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{ print $2 }'
    grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | awk '{ print $2 }'; } | grep -v -- -security | head -1 || true
}
mirror="${MIRROR:-$(host_mirror)}"
[ -n "$mirror" ] || { echo "fresh-debian-check: no Debian archive found in /etc/apt; set MIRROR" >&2; exit 2; }

if [ -z "$dir" ]; then
  dir=$(mktemp -d /var/tmp/balloon-sky-fresh.XXXXXX)
else
  mkdir -p "$dir"
  [ -z "$(ls -A "$dir")" ] || { echo "fresh-debian-check: $dir is not empty" >&2; exit 2; }
fi
dir=$(cd "$dir" && pwd)
chmod 755 "$dir" # the system's root: its own services (apt's download user) must get in

mounted=()
mounts_under_dir() { findmnt -rn -o TARGET | awk -v d="$dir/" 'index($0 "/", d) == 1'; }
cleanup() {
  local m i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -R "${mounted[i]}" 2>/dev/null || umount -lR "${mounted[i]}" || true; done
  m=$(mounts_under_dir)
  if [ -n "$m" ]; then # never remove a folder that still reaches into the host
    echo "fresh-debian-check: still mounted, $dir left in place:" >&2
    echo "$m" >&2
  elif [ "$keep" = 1 ]; then
    echo "Kept $dir"
  else
    rm -rf --one-file-system "$dir"
  fi
}
trap cleanup EXIT

started=$(date +%s)
phase_start=$started
phase() { # name: ends the previous phase, with its time
  local now
  now=$(date +%s)
  [ -n "${phase_name:-}" ] && printf '== %-28s %5d s\n' "$phase_name" $((now - phase_start))
  phase_name="$1"
  phase_start=$now
}
in_system() { # command...: run inside the new system, as root, with a clean environment
  chroot "$dir" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

echo "Fresh Debian 12 in $dir from $mirror, testing $(git -C "$root" rev-parse --short "$ref")"
phase "debootstrap"
command -v debootstrap >/dev/null ||
  { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null; }
debootstrap --variant=minbase bookworm "$dir" "$mirror" >"$dir.debootstrap.log" 2>&1 ||
  { tail -20 "$dir.debootstrap.log" >&2; rm -f "$dir.debootstrap.log"; exit 1; }
rm -f "$dir.debootstrap.log"
cp /etc/resolv.conf "$dir/etc/resolv.conf"
for m in proc sys dev; do
  mount --rbind "/$m" "$dir/$m"
  mount --make-rslave "$dir/$m"
  mounted+=("$dir/$m")
done

phase "install git"
in_system apt-get update -qq
in_system /bin/sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git >/dev/null'
# Registries reached through this machine's own certificate authorities need them inside too.
if ! cmp -s /etc/ssl/certs/ca-certificates.crt "$dir/etc/ssl/certs/ca-certificates.crt"; then
  echo "Copying this machine's certificate authorities into the new system"
  cp /etc/ssl/certs/ca-certificates.crt "$dir/etc/ssl/certs/ca-certificates.crt"
fi

phase "clone"
mkdir -p "$dir/mnt/origin"
mount --bind -o ro "$root" "$dir/mnt/origin"
mounted+=("$dir/mnt/origin")
in_system git clone -q --no-checkout /mnt/origin /root/balloon-sky
in_system git -C /root/balloon-sky checkout -q "$ref"
umount "$dir/mnt/origin"
unset 'mounted[-1]'

phase "scripts/test.sh"
status=0
in_system /bin/bash -c 'cd /root/balloon-sky && scripts/test.sh' >"$dir/root/test.log" 2>&1 || status=$?
grep -E 'tests passed|tests failed' "$dir/root/test.log" || true
phase ""
printf '== %-28s %5d s\n' "total" $(($(date +%s) - started))
if [ "$status" -ne 0 ]; then
  echo "FAILED: scripts/test.sh exited $status; the end of its log:"
  tail -40 "$dir/root/test.log"
  [ "$keep" = 1 ] || echo "(run with --keep to look at $dir/root/test.log)"
  exit 1
fi
echo "PASSED: scripts/test.sh on a fresh Debian 12"
