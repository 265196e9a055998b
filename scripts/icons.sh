#!/usr/bin/env bash
# Redraws the program's 48-pixel icon from its SVG (needs rsvg-convert, Debian's
# librsvg2-bin). The PNG is kept in the repository, so building never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."

rsvg-convert -w 48 -h 48 resources/pixmoor.svg -o resources/pixmoor-48.png
