#!/usr/bin/env bash
# Everything a fresh Debian machine needs to build Pixmoor and run every test.
#   scripts/test.sh [--sanitize]   (AddressSanitizer and UndefinedBehaviorSanitizer)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The tests need no benchmark programs; those build with scripts/build.sh.
PIXMOOR_CMAKE_OPTIONS="-DPIXMOOR_BUILD_BENCH=OFF ${PIXMOOR_CMAKE_OPTIONS:-}" scripts/build.sh "$@"
folder=build
[ "${1:-}" = "--sanitize" ] && folder=build-sanitize
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$folder" --output-on-failure -j "$(nproc)"
