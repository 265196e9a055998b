#!/usr/bin/env bash
# Redraws the program's PNG icons, one for each size desktops ask for, from its SVG (needs
# rsvg-convert, Debian's librsvg2-bin). The PNGs are kept in the repository, so building
# never needs this.
set -euo pipefail
cd "$(dirname "$0")/.."

for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" resources/pixmoor.svg -o "resources/pixmoor-$size.png"
done
