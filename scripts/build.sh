#!/usr/bin/env bash
# Configures and builds Pixmoor into a build folder.
#   scripts/build.sh [--sanitize]   (build/ or build-sanitize/)
# PIXMOOR_CMAKE_OPTIONS adds configure options, as the tests and CI do.
set -euo pipefail
cd "$(dirname "$0")/.."

folder=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
  folder=build-sanitize
  options+=(-DPIXMOOR_SANITIZE=ON -DPIXMOOR_BUILD_BENCH=OFF)
fi
# shellcheck disable=SC2206
options+=(${PIXMOOR_CMAKE_OPTIONS:-})
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" > /dev/null
cmake --build "$folder" -j "$(nproc)"
