#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging Pixmoor need,
# when any is missing. Safe to run again.
set -euo pipefail

packages=(
  cmake g++ make clang clang-format pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core
  libjpeg62-turbo-dev libjpeg-turbo-progs
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # giflib and libpng read back what our GIF and PNG writers produce, in the tests only.
  libgif-dev libpng-dev
  # The tests check the desktop entry, the software-centre description, the manual pages
  # and the shell completions with the tools that read them; the package needs dpkg-dev.
  desktop-file-utils shared-mime-info appstream man-db bash-completion zsh fish
  dpkg-dev
  # The window captions are checked on a real X server: Xvfb, run by xvfb-run, read
  # through libxcb.
  xvfb xauth libxcb1-dev
  libspng-dev libwebp-dev libavif-dev libheif-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
