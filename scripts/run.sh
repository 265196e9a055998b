#!/usr/bin/env bash
# Builds Pixmoor on a fresh Debian machine and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh
exec build/app/pixmoor "$@"
