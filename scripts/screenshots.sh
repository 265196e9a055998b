#!/usr/bin/env bash
# Redraws the pictures of the wizard's pages in docs/ (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target pixmoor-screenshots
QT_QPA_PLATFORM=offscreen build/app/pixmoor-screenshots docs
