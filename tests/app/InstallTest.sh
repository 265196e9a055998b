#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs: the program and
# its help file side by side in lib/pixmoor, bin/pixmoor a link to it, pixmoor-cli in bin/
# with the modules it loads in lib/pixmoor, a valid desktop entry and the icons; the
# installed program, started through the link, names the help file beside its real self,
# and the installed pixmoor-cli finds its modules to convert an icon and an AVIF photo.
#   InstallTest.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$1
source=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
prefix=$(cd "$prefix" && pwd -P)
cmake --install "$build" --prefix "$prefix" > /dev/null

for file in lib/pixmoor/pixmoor lib/pixmoor/pixmoor.hlp bin/pixmoor-cli \
            lib/pixmoor/pixmoor-qtgraphics.so lib/pixmoor/pixmoor-photocodecs.so \
            share/applications/pixmoor.desktop \
            share/icons/hicolor/scalable/apps/pixmoor.svg \
            share/icons/hicolor/48x48/apps/pixmoor.png; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/lib/pixmoor/pixmoor" ] || fail "lib/pixmoor/pixmoor cannot be run"
[ -x "$prefix/bin/pixmoor-cli" ] || fail "bin/pixmoor-cli cannot be run"
[ -L "$prefix/bin/pixmoor" ] || fail "bin/pixmoor is not a link"
[ "$(readlink "$prefix/bin/pixmoor")" = ../lib/pixmoor/pixmoor ] ||
  fail "bin/pixmoor points at $(readlink "$prefix/bin/pixmoor")"
cmp -s "$prefix/lib/pixmoor/pixmoor.hlp" "$source/resources/pixmoor.hlp" ||
  fail "the installed help file is not the shipped one"

# The PNG header's width and height, four bytes each from offset 16.
size=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/48x48/apps/pixmoor.png" | tr -d ' \n')
[ "$size" = 0000003000000030 ] || fail "the 48x48 icon has the size bytes $size"

desktop-file-validate "$prefix/share/applications/pixmoor.desktop" ||
  fail "the desktop entry does not validate"
grep -qx 'Exec=pixmoor' "$prefix/share/applications/pixmoor.desktop" || fail "Exec is not pixmoor"
grep -qx 'Icon=pixmoor' "$prefix/share/applications/pixmoor.desktop" || fail "Icon is not pixmoor"

cli=$("$prefix/bin/pixmoor-cli" --version)
[ "$cli" = "pixmoor-cli 1.0.0.8" ] || fail "pixmoor-cli --version printed '$cli'"
version=$("$prefix/bin/pixmoor" --version)
[ "$version" = 1.0.0.8 ] || fail "pixmoor --version printed '$version'"
"$prefix/bin/pixmoor" --help | grep -qxF "Help file: $prefix/lib/pixmoor/pixmoor.hlp" ||
  fail "the installed program does not find its help file: $("$prefix/bin/pixmoor" --help | tail -1)"
for picture in "$source/tests/platform/fixtures/icon-png256.ico" "$source/tests/data/formats/photo.avif"; do
  "$prefix/bin/pixmoor-cli" avatar "$picture" "$prefix/avatar.gif" ||
    fail "the installed pixmoor-cli cannot convert $(basename "$picture")"
  [ -s "$prefix/avatar.gif" ] || fail "the installed pixmoor-cli wrote no avatar of $(basename "$picture")"
  rm "$prefix/avatar.gif"
done
echo "installed layout in $prefix is complete"
