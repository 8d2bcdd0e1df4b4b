# Shared by the real-window tests: a private X server and the game's folder.
# Sourced by a test script; exits 77 (skipped) when Xvfb is missing.
set -euo pipefail
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null || exit 77

work=$(mktemp -d /tmp/tottle-window-XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb writes its number to the file once it listens,
# and exits at once when another server holds that number, so two tests that
# start at the same moment never share one.
display=60
while :; do
    : >"$work/.display"
    Xvfb ":$display" -displayfd 3 -screen 0 "${SCREEN:-1280x1024x24}" -nolisten tcp \
        3>"$work/.display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    while kill -0 "$xvfb_pid" 2>/dev/null && [ ! -s "$work/.display" ]; do sleep 0.05; done
    [ -s "$work/.display" ] && break
    wait "$xvfb_pid" 2>/dev/null || true
    display=$((display + 1))
    [ "$display" -lt 97 ] || { echo "no free X display from :60 to :96"; exit 1; }
done
pids+=("$xvfb_pid")
export DISPLAY=":$display"
# The real window on that server, whatever the caller's environment asks for:
# an offscreen platform or a scale factor of the desktop's would change what
# these tests look at.
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Games in the window are recorded into the player's data folder: ours.
export XDG_DATA_HOME="$work/data"

# The game's folder: the shipped data of the build tree.
game_dir="$work/game"
mkdir -p "$game_dir"
cp "$DATA_DIR"/* "$game_dir"/ 2>/dev/null || true
if [ ! -f "$game_dir/b1.qwe" ]; then
    { printf 'A test maze\r\n'; printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'; printf 'XSOOOOOOOOOOOOOOOOOOFX\r\n'; } >"$game_dir/b1.qwe"
fi

# start_game ARGS...: runs the game and waits for its window; sets $wid.
start_game() {
    "$TOTTLE" --dir "$game_dir" "$@" >"$work/game.out" 2>"$work/game.err" &
    pids+=($!)
    game_pid=$!
    wid=$(timeout 20 xdotool search --sync --name '^Wobbo - the baby$' | head -n 1)
    [ -n "$wid" ] || {
        echo "FAIL: no game window on $DISPLAY within 20 s (QT_QPA_PLATFORM=$QT_QPA_PLATFORM)"
        echo "the game's standard error:"; cat "$work/game.err"
        exit 1
    }
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 1
}

# pixel FILE X Y: prints the colour of one pixel as rrggbb.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'A-F' 'a-f'
}

fail() { echo "FAIL: $*"; exit 1; }

# The game's scale in twentieths (36 is 1.8): px T UNITS prints a length in
# the game's units as pixels, to the nearest, a half up; units T PIXELS the
# whole units that many pixels hold.
px() { echo $((($2 * $1 + 10) / 20)); }
units() { echo $(($2 * 20 / $1)); }
