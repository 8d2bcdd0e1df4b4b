#!/usr/bin/env bash
# Checks the Debian package of a built tree:
#
#   packaging/check-package.sh BUILD_DIR
#
# builds the .deb with CPack, runs Debian's checker (lintian) on it, unpacks it
# into a scratch root, looks for every file the game needs, validates the
# desktop entry and the AppStream metainfo, checks that the manual page shows
# every option of --help and that the program, the package, the changelog, the
# AppStream release and the manual page give one version, plays a short
# scripted game with the installed binary and with the build tree's binary
# (the two must print the same lines), and checks that --user-data fills the
# player's game folder without overwriting anything.
#
# Exit status: 0 when all is well, 1 on any failure, 77 when a tool is missing.
set -uo pipefail

APP_ID=io.github.tottle.Tottle
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)

for tool in desktop-file-validate appstreamcli cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog \
            lintian man cmp diff; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (scripts/deps.sh --all installs it)" >&2
    exit 77
  fi
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
ok() { echo "ok: $*"; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tottle-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The game runs headless on the offscreen platform; keep it away from the
# real home and its caches.
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME

# Everything the package must hold, relative to its root.
mazes=()
for i in $(seq 1 50); do mazes+=("usr/share/tottle/b$i.qwe"); done
icon_sizes=(16 32 48 64 128 256)
expected=(
  usr/games/tottle
  "${mazes[@]}"
  usr/share/tottle/sndfx.sdl
  "usr/share/applications/$APP_ID.desktop"
  "usr/share/metainfo/$APP_ID.metainfo.xml"
  usr/share/man/man6/tottle.6.gz
  usr/share/doc/tottle/changelog.gz
  usr/share/doc/tottle/copyright
)
for n in "${icon_sizes[@]}"; do expected+=("usr/share/icons/hicolor/${n}x$n/apps/tottle.png"); done

validate() { # DESKTOP-FILE METAINFO
  local desktop=$1 metainfo=$2 out
  if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
    ok "desktop-file-validate"
  else
    fail "desktop-file-validate: $out"
  fi
  # Pedantic: its hints are shown; a warning or an error fails. The network
  # checks (the URLs answer) cannot be made here.
  if out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1); then
    ok "appstreamcli validate --pedantic --no-net:"
    printf '%s\n' "$out" | sed 's/^/    /'
  else
    fail "appstreamcli validate --pedantic --no-net: $out"
  fi
}

# ---------------------------------------------------------------- the .deb
[ -x "$build/tottle" ] || { fail "no built binary $build/tottle"; exit 1; }
[ -f "$build/CPackConfig.cmake" ] || { fail "no CPackConfig.cmake in $build"; exit 1; }
if ! (cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$scratch/deb") \
    >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack -G DEB"
  exit 1
fi
debs=("$scratch"/deb/tottle_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single tottle_*.deb: $(ls "$scratch/deb")"
  exit 1
fi
deb=${debs[0]}
ok "cpack built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tottle ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Version)" ] || fail "no Version"
changelog=$here/changelog
[ "$(field Version)" = "$(dpkg-parsechangelog -l "$changelog" -S Version)" ] ||
  fail "Version $(field Version) is not the changelog's newest release"
[ "$(field Maintainer)" = "$(dpkg-parsechangelog -l "$changelog" -S Maintainer)" ] ||
  fail "Maintainer '$(field Maintainer)' is not who made the changelog's newest release"
depends=$(field Depends)
for dep in fonts-dejavu-core fonts-comic-neue fonts-dancingscript fonts-liberation2 \
           libqt6widgets6 libsdl2 libc6; do
  case ", $depends" in
    *", $dep"*) ;;
    *) fail "Depends lacks $dep: $depends" ;;
  esac
done
ok "control: $(field Package) $(field Version), Depends: $depends"

# Debian's checker: no error and no warning; its notes are shown.
if lintian --display-info --fail-on error,warning "$deb" >"$scratch/lintian.out" 2>&1; then
  ok "lintian: no errors, no warnings"
else
  fail "lintian:"
fi
grep -v 'running with root privileges' "$scratch/lintian.out" | sed 's/^/    /'

root=$scratch/root
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x"; exit 1; }
missing=0
for f in "${expected[@]}"; do
  if [ ! -f "$root/$f" ]; then
    fail "the package lacks /$f"
    missing=1
  fi
done
[ $missing -eq 0 ] && ok "the package holds the binary, 50 mazes, sndfx.sdl, the desktop entry, metainfo, ${#icon_sizes[@]} icons, the manual page, the changelog and the copyright"
[ -x "$root/usr/games/tottle" ] || fail "/usr/games/tottle is not executable"
zcmp -s "$root/usr/share/doc/tottle/changelog.gz" "$changelog" ||
  fail "changelog.gz is not packaging/changelog"
for f in "${mazes[@]}" usr/share/tottle/sndfx.sdl; do
  cmp -s "$root/$f" "$build/data/$(basename "$f")" || fail "/$f differs from the build tree's"
done

# Each icon a PNG of its own size: the width and height of the IHDR chunk.
png_size() {
  local b
  b=($(od -An -tu1 -j16 -N8 "$1"))
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for n in "${icon_sizes[@]}"; do
  f=$root/usr/share/icons/hicolor/${n}x$n/apps/tottle.png
  [ -f "$f" ] || continue
  if [ "$(head -c 8 "$f" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    fail "${n}x$n icon is no PNG"
  elif [ "$(png_size "$f")" != "${n}x$n" ]; then
    fail "${n}x$n icon is $(png_size "$f")"
  fi
done
ok "icons are PNGs of their sizes"

validate "$root/usr/share/applications/$APP_ID.desktop" "$root/usr/share/metainfo/$APP_ID.metainfo.xml"
grep -qx 'Exec=/usr/games/tottle --user-data' "$root/usr/share/applications/$APP_ID.desktop" ||
  fail "the desktop entry does not start '/usr/games/tottle --user-data'"

# ---------------------------------------------------------------- --help, --version, the manual
installed=$root/usr/games/tottle
if "$installed" --help >"$scratch/help.out" 2>&1; then
  ok "tottle --help exits 0"
else
  fail "tottle --help exited with $?: $(head -c 2000 "$scratch/help.out")"
fi
version_out=$("$installed" --version 2>&1)
rc=$?
version=$(field Version)
if [ $rc -eq 0 ] && [ "$version_out" = "Tottle $version" ]; then
  ok "tottle --version: $version_out"
else
  fail "tottle --version printed '$version_out' and exited with $rc, not 'Tottle $version' and 0"
fi
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$root/usr/share/metainfo/$APP_ID.metainfo.xml" | head -1)
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
[ "$release" = "<release version=\"$version\" date=\"$changelog_date\"" ] ||
  fail "the newest AppStream release is '$release', not $version of $changelog_date"

# The manual page as man shows it (80 columns); it must name every option
# --help names, and no other.
MANWIDTH=80 MANPAGER=cat man -l "$root/usr/share/man/man6/tottle.6.gz" >"$scratch/man.out" 2>"$scratch/man.err"
[ -s "$scratch/man.err" ] && fail "man -l tottle.6.gz said: $(head -c 2000 "$scratch/man.err")"
options() { grep -oE '(^|[][ ,(|])--?[a-z][a-z-]*' "$1" | grep -oE -- '--?[a-z][a-z-]*' | sort -u; }
options "$scratch/help.out" >"$scratch/help.options"
options "$scratch/man.out" >"$scratch/man.options"
if ! grep -qx -- --dir "$scratch/help.options" || ! grep -qx -- --version "$scratch/help.options"; then
  fail "no --dir or no --version found in --help: $(tr '\n' ' ' <"$scratch/help.options")"
elif ! diff -u "$scratch/help.options" "$scratch/man.options" >"$scratch/options.diff"; then
  fail "the manual page and --help name different options (- --help, + the page):"
  cat "$scratch/options.diff" >&2
else
  ok "man -l tottle.6.gz names each of the $(wc -l <"$scratch/help.options") options of --help, and no other: $(tr '\n' ' ' <"$scratch/help.options")"
fi
# Each option with its value, as --help lists them, is an entry of OPTIONS.
forms() { awk '{ sub(/^ +/, ""); sub(/  .*/, ""); print }'; }
grep -E '^  -' "$scratch/help.out" | forms >"$scratch/help.forms"
sed -n '/^OPTIONS$/,/^[A-Z]/p' "$scratch/man.out" | grep -E '^       -' | forms >"$scratch/man.forms"
if diff -u "$scratch/help.forms" "$scratch/man.forms" >"$scratch/forms.diff"; then
  ok "the manual's OPTIONS are the options of --help: $(paste -sd '|' "$scratch/man.forms")"
else
  fail "the manual's OPTIONS are not those of --help (- --help, + the page):"
  cat "$scratch/forms.diff" >&2
fi
grep -q "^Tottle $version  *$changelog_date  *TOTTLE(6)\$" "$scratch/man.out" ||
  fail "the manual page's footer is not Tottle $version of $changelog_date: $(tail -1 "$scratch/man.out")"
grep -q "^       /usr/share/tottle/\$" "$scratch/man.out" ||
  fail "the manual page does not name /usr/share/tottle/ among the files"

# ---------------------------------------------------------------- a game
cat >"$scratch/play.txt" <<'EOF'
dump
key F1
wait 500
dump
key Right
wait 400
key Down
wait 400
key Left
wait 300
key Space
wait 600
key Up
wait 800
dump
wait 2000
dump
EOF
mkdir -p "$scratch/installed-data" "$scratch/build-data"
cp -a "$root/usr/share/tottle/." "$scratch/installed-data/"
cp -a "$build/data/." "$scratch/build-data/"
rm -f "$scratch/build-data/CMakeLists.txt"

run_game() { # NAME BINARY DATA-DIR; the installed one is found on the PATH
  PATH="$root/usr/games:$PATH" "$2" --dir "$3" --headless --seed 7 --script "$scratch/play.txt" \
    >"$scratch/$1.out" 2>"$scratch/$1.err"
  echo $? >"$scratch/$1.rc"
}
found=$(PATH="$root/usr/games:$PATH" command -v tottle)
[ "$found" = "$root/usr/games/tottle" ] || fail "tottle on the PATH is '$found', not the installed one"
ok "tottle is found on the PATH: $found"
run_game installed tottle "$scratch/installed-data"
run_game build "$build/tottle" "$scratch/build-data"
for which in installed build; do
  if [ "$(cat "$scratch/$which.rc")" != 0 ]; then
    fail "the $which binary exited with $(cat "$scratch/$which.rc"): $(head -c 2000 "$scratch/$which.err")"
  fi
done
dumps=$(grep -c '"event":"dump"' "$scratch/installed.out")
if [ "$dumps" != 4 ]; then
  fail "the installed binary printed $dumps dumps, not 4"
elif ! diff -u "$scratch/build.out" "$scratch/installed.out" >"$scratch/play.diff"; then
  fail "the installed binary played differently:"
  head -40 "$scratch/play.diff" >&2
else
  ok "the installed binary plays as the build tree's ($(wc -l <"$scratch/installed.out") lines alike)"
fi

# ---------------------------------------------------------------- --user-data
printf 'dump\n' >"$scratch/dump.txt"
xdg=$scratch/xdg
run_user() { # NAME
  XDG_DATA_HOME=$xdg "$root/usr/games/tottle" --user-data --headless --script "$scratch/dump.txt" \
    >"$scratch/$1.out" 2>"$scratch/$1.err"
  local rc=$?
  [ $rc -eq 0 ] || fail "tottle --user-data ($1) exited with $rc: $(head -c 2000 "$scratch/$1.err")"
  grep -q '"event":"dump"' "$scratch/$1.out" || fail "tottle --user-data ($1) printed no dump"
}
run_user user-first
filled=1
for f in "${mazes[@]}" usr/share/tottle/sndfx.sdl; do
  n=$(basename "$f")
  if ! cmp -s "$xdg/tottle/$n" "$root/$f"; then
    fail "--user-data did not copy $n into \$XDG_DATA_HOME/tottle"
    filled=0
  fi
done
[ $filled -eq 1 ] && ok "--user-data filled \$XDG_DATA_HOME/tottle with the 50 mazes and sndfx.sdl"

# A changed maze stays as the player left it; a deleted one comes back.
if [ -f "$xdg/tottle/b50.qwe" ] && [ -f "$xdg/tottle/b49.qwe" ]; then
  printf '\n' >>"$xdg/tottle/b50.qwe"
  cp "$xdg/tottle/b50.qwe" "$scratch/b50.changed"
  rm "$xdg/tottle/b49.qwe"
  run_user user-second
  if cmp -s "$xdg/tottle/b50.qwe" "$scratch/b50.changed"; then
    ok "a second --user-data run kept the changed b50.qwe"
  else
    fail "a second --user-data run overwrote the changed b50.qwe"
  fi
  cmp -s "$xdg/tottle/b49.qwe" "$root/usr/share/tottle/b49.qwe" ||
    fail "a second --user-data run did not bring back the deleted b49.qwe"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package check passed"
