#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop needs: the program and
# its help file side by side in lib/pixmoor, bin/pixmoor a link to it, pixmoor-cli in bin/
# with the modules it loads in lib/pixmoor, a valid desktop entry that opens every type of
# picture the programs read, the icons in every size, a valid software-centre description
# of this version whose screenshots are in docs/, the compressed manual pages, the shell
# completions and the package's copyright and changelog; the installed program, started
# through the link, names the help file beside its real self, and the installed pixmoor-cli
# finds its modules to convert an icon and an AVIF photo.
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
            share/metainfo/example.brovik.Pixmoor.metainfo.xml \
            share/man/man1/pixmoor.1.gz share/man/man1/pixmoor-cli.1.gz \
            share/bash-completion/completions/pixmoor-cli \
            share/zsh/site-functions/_pixmoor-cli \
            share/fish/vendor_completions.d/pixmoor-cli.fish \
            share/doc/pixmoor/copyright share/doc/pixmoor/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/lib/pixmoor/pixmoor" ] || fail "lib/pixmoor/pixmoor cannot be run"
[ -x "$prefix/bin/pixmoor-cli" ] || fail "bin/pixmoor-cli cannot be run"
[ -L "$prefix/bin/pixmoor" ] || fail "bin/pixmoor is not a link"
[ "$(readlink "$prefix/bin/pixmoor")" = ../lib/pixmoor/pixmoor ] ||
  fail "bin/pixmoor points at $(readlink "$prefix/bin/pixmoor")"
cmp -s "$prefix/lib/pixmoor/pixmoor.hlp" "$source/resources/pixmoor.hlp" ||
  fail "the installed help file is not the shipped one"

# Each PNG icon is as large as its folder says: the PNG header's width and height, four
# bytes each from offset 16.
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/pixmoor.png"
  [ -f "$icon" ] || fail "there is no ${size}x${size} icon"
  bytes=$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')
  [ "$bytes" = "$(printf '%08x%08x' "$size" "$size")" ] ||
    fail "the ${size}x${size} icon has the size bytes $bytes"
done

desktop="$prefix/share/applications/pixmoor.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=pixmoor %f' "$desktop" || fail "Exec is not 'pixmoor %f'"
grep -qx 'Icon=pixmoor' "$desktop" || fail "Icon is not pixmoor"
# Open With offers Pixmoor for every type the programs read: the type the desktop's MIME
# database gives each extension in pixmoor-cli's list of sources.
mime_types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n')
extensions=$({ "$prefix/bin/pixmoor-cli" info unknown.type 2>&1 || true; } | sed 's/.* reads //; s/ and /, /' |
  tr -d ' .' | tr ',' '\n')
[ -n "$extensions" ] || fail "pixmoor-cli names no sources it reads"
for extension in $extensions; do
  type=$(awk -F: -v glob="*.$extension" '$3 == glob { print $2; exit }' /usr/share/mime/globs2)
  [ -n "$type" ] || fail "the MIME database knows no type for .$extension"
  grep -qxF "$type" <<< "$mime_types" || fail "the desktop entry does not open $type (.$extension)"
done

# The software centre's description: valid (without looking on the web, which the tests
# cannot reach), of this version, its screenshots files of docs/ and its programs installed.
metainfo="$prefix/share/metainfo/example.brovik.Pixmoor.metainfo.xml"
appstreamcli validate --no-net "$metainfo" > /dev/null || {
  appstreamcli validate --no-net "$metainfo"
  fail "the software-centre description does not validate"
}
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$release" = "$("$prefix/bin/pixmoor" --version)" ] ||
  fail "the newest release in the software-centre description is $release"
screenshots=$(sed -n 's#.*<image>\(.*\)</image>.*#\1#p' "$metainfo")
[ -n "$screenshots" ] || fail "the software-centre description shows no screenshot"
for url in $screenshots; do
  [ -f "$source/docs/$(basename "$url")" ] || fail "the screenshot $url is not a file of docs/"
done
for binary in $(sed -n 's#.*<binary>\(.*\)</binary>.*#\1#p' "$metainfo"); do
  [ -x "$prefix/bin/$binary" ] || fail "the software-centre description names $binary, not in bin/"
done
grep -qF '<launchable type="desktop-id">pixmoor.desktop</launchable>' "$metainfo" ||
  fail "the software-centre description does not start the desktop entry"

# The manual pages are the ones of the build, compressed; the changelog's newest entry is
# this version.
for page in pixmoor.1 pixmoor-cli.1; do
  zcat "$prefix/share/man/man1/$page.gz" | cmp -s - "$build/resources/$page" ||
    fail "the installed $page is not the built one"
done
changelog=$(zcat "$prefix/share/doc/pixmoor/changelog.gz" | head -1)
[ "$changelog" = "pixmoor ($("$prefix/bin/pixmoor" --version)) stable; urgency=medium" ] ||
  fail "the changelog starts with '$changelog'"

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
