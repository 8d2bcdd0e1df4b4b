#!/usr/bin/env bash
# Installs, from Debian's archive, what building, playing and testing Tottle
# needs and this machine does not have yet. Written for Debian 12 (bookworm).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libsdl2-dev libglib2.0-dev
  fonts-dejavu-core fonts-comic-neue fonts-dancingscript fonts-liberation2
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  xvfb xdotool x11-utils imagemagick xauth
)
if [ "${1:-}" = "--all" ]; then
  # Fuzzing and packaging checks (CPack's Debian package generator runs file;
  # lintian checks the package, man renders its manual page), and the check that
  # the committed tile pictures are what tools/art/tiles.py makes.
  packages+=(clang libclang-rt-14-dev desktop-file-utils appstream dpkg-dev file python3
    lintian man-db gzip)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Another install running (a desktop's updater, a second terminal) holds the
# package manager's locks: wait for it, up to ten minutes, instead of failing.
# dpkg's own lock has apt's timeout; the package lists' lock does not, so a
# run that stopped on a lock is tried again.
apt_get() {
    local deadline=$((SECONDS + 600)) log
    log=$(mktemp)
    while :; do
        if $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$log"; then
            cat "$log" >&2; rm -f "$log"; return 0
        fi
        if grep -q -E 'Could not get lock|Unable to lock|is held by process' "$log" &&
            [ "$SECONDS" -lt "$deadline" ]; then
            echo "Waiting for another package install to finish..." >&2
            sleep 5
            continue
        fi
        cat "$log" >&2; rm -f "$log"; return 1
    done
}
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
