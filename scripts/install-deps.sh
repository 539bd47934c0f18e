#!/usr/bin/env bash
# Installs every Debian package the reader needs to build, run and test (and CI to check
# the formatting).
# Idempotent: when everything is present it does nothing and returns at once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-svg-dev
  qt6-webengine-dev qt6-declarative-dev
  qml6-module-qtwebengine qml6-module-qtquick qml6-module-qtqml-workerscript
  libjpeg62-turbo-dev libwebp-dev libpng-dev zlib1g-dev libavif-dev libjxl-dev
  libunrar-dev libarchive-dev
  libcurl4-openssl-dev libsimpleini-dev
  libgtest-dev libgmock-dev
  xvfb xauth x11-utils xdotool imagemagick
  fonts-liberation2 fonts-dejavu-core
  python3-pil
  libjpeg-turbo-progs libarchive-tools libvips-tools libxtst-dev libxdamage-dev
  desktop-file-utils appstream
  clang-format-14
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

# The RAR library lives in Debian's non-free component.
enable_non_free() {
  local f=/etc/apt/sources.list.d/debian.sources
  if [ -f "$f" ] && ! grep -q 'non-free' "$f"; then
    $SUDO sed -i -E 's/^(Components:.*\bmain\b)(.*)$/\1\2 non-free/' "$f"
  elif [ -f /etc/apt/sources.list ] && ! grep -q 'non-free' /etc/apt/sources.list; then
    $SUDO sed -i -E '/^deb /s/ main( |$)/ main non-free\1/' /etc/apt/sources.list
  fi
}
enable_non_free

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
