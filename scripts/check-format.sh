#!/usr/bin/env bash
# Fails, naming each file, when a C++ source differs from the repository's .clang-format (clang-format 14,
# Debian's). With --fix, formats those files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
case "${1:-}" in
  --fix) fix=1 ;;
  "") ;;
  *) echo "usage: scripts/check-format.sh [--fix]" >&2; exit 2 ;;
esac
command -v clang-format-14 >/dev/null && format=clang-format-14 || format=clang-format
command -v "$format" >/dev/null || { echo "check-format: clang-format is not installed (scripts/deps.sh installs it)" >&2; exit 1; }
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [ "$fix" = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 "$format" -i
  exit 0
fi
# A file clang-format fails on is listed too, so a broken run never passes for a clean one.
unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 1 sh -c \
  '"$0" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' "$format" | sort)
if [ -n "$unformatted" ]; then
  echo "These files differ from .clang-format (scripts/check-format.sh --fix formats them):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "All $(printf '%s\n' "${files[@]}" | wc -l) C++ files follow .clang-format"
