#!/usr/bin/env bash
# Builds the Debian package from a clean Release build:
#   scripts/package.sh    writes pixmoor_VERSION_ARCH.deb into $PIXMOOR_PACKAGE_DIR, else build/
# Install it with `sudo apt-get install ./pixmoor_*.deb`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# A folder given relative is taken from where the script is called.
destination=$(realpath -m "${PIXMOOR_PACKAGE_DIR:-$root/build}")
cd "$root"

scripts/setup.sh

folder=build-package
rm -rf "$folder"
# Debian's hardening (stack protector, source fortification, read-only relocations bound at
# start, position-independent programs). Without -g: the package's programs are stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DPIXMOOR_BUILD_TESTS=OFF -DPIXMOOR_BUILD_BENCH=OFF > /dev/null
cmake --build "$folder" -j "$(nproc)"
(cd "$folder" && cpack -G DEB > /dev/null)

mkdir -p "$destination"
package=$(find "$folder" -maxdepth 1 -name 'pixmoor_*.deb')
cp "$package" "$destination/"
echo "$destination/$(basename "$package")"
