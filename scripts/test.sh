#!/usr/bin/env bash
# Everything a fresh Debian machine needs to build Pixmoor and run every test.
#   scripts/test.sh [--sanitize]   (AddressSanitizer and UndefinedBehaviorSanitizer)
#   scripts/test.sh --threads      (the threaded code's tests under ThreadSanitizer)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
if [ "${1:-}" = "--threads" ]; then
  # Qt is not built for ThreadSanitizer, which reports its own atomics as races; the
  # painter and rendering tests and the animation fitter's run no Qt and are where our
  # threads meet.
  # shellcheck disable=SC2086
  cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXMOOR_THREAD_SANITIZE=ON \
    -DPIXMOOR_BUILD_BENCH=OFF ${PIXMOOR_CMAKE_OPTIONS:-} > /dev/null
  cmake --build build-tsan -j "$(nproc)" --target gifrender_tests appanimation_tests
  export TSAN_OPTIONS=halt_on_error=1
  build-tsan/tests/gif/render/gifrender_tests
  build-tsan/tests/app/core/animation/appanimation_tests --gtest_filter='AnimationFitter.*'
  exit 0
fi
# The tests need no benchmark programs; those build with scripts/build.sh.
PIXMOOR_CMAKE_OPTIONS="-DPIXMOOR_BUILD_BENCH=OFF ${PIXMOOR_CMAKE_OPTIONS:-}" scripts/build.sh "$@"
folder=build
[ "${1:-}" = "--sanitize" ] && folder=build-sanitize
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$folder" --output-on-failure -j "$(nproc)"
