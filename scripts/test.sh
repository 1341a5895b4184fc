#!/usr/bin/env bash
# Installs what is missing, checks that the C++ sources follow .clang-format, builds everything (the
# web build too) and runs every test with gcc, the browser tests among them, then builds once more
# with clang under AddressSanitizer and UndefinedBehaviorSanitizer and runs the same tests there,
# with the fuzz targets (libFuzzer) run from their seed corpus for FUZZ_SECONDS each (120 by
# default). SKIP_WEB=1 leaves out the web build and its browser tests, SKIP_SANITIZERS=1 the clang
# build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/check-format.sh"
jobs="$(nproc)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALLOON_SKY_WERROR=ON -DBALLOON_SKY_WEB_SITE= >/dev/null
cmake --build "$root/build" -j "$jobs"
if [ "${SKIP_WEB:-0}" != 1 ]; then
  "$root/scripts/web.sh" --build-only
  # Warnings too reach the log (an engine mismatch is one), and a failure says what failed.
  (cd "$root/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=warn) ||
    { echo "npm ci in tests/web failed: the browser test's packages could not be installed" >&2; exit 1; }
  cmake -S "$root" -B "$root/build" -DBALLOON_SKY_WEB_SITE="$root/build-web/site" >/dev/null
fi
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
if [ "${SKIP_SANITIZERS:-0}" != 1 ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-clang" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBALLOON_SKY_SANITIZE=ON -DBALLOON_SKY_FUZZ=ON -DBALLOON_SKY_FUZZ_SECONDS="${FUZZ_SECONDS:-120}" -DBALLOON_SKY_WERROR=ON >/dev/null
  cmake --build "$root/build-clang" -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$root/build-clang" --output-on-failure -j "$jobs"
fi
