#!/usr/bin/env bash
# Installs, from Debian's archive, what building, playing and testing Tottle
# needs and this machine does not have yet. Written for Debian 12 (bookworm).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libsdl2-dev
  fonts-dejavu-core fonts-comic-neue fonts-dancingscript fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  xvfb xdotool x11-utils imagemagick xauth
)
if [ "${1:-}" = "--all" ]; then
  # Fuzzing and packaging checks (CPack's Debian package generator runs file),
  # and the check that the committed tile pictures are what tools/art/tiles.py makes.
  packages+=(clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file python3)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
