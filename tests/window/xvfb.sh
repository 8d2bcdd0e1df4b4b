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

# A free display number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${SCREEN:-1280x1024x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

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
    [ -n "$wid" ] || { echo "no game window"; cat "$work/game.err"; exit 1; }
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 1
}

# pixel FILE X Y: prints the colour of one pixel as rrggbb.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#' | tr 'A-F' 'a-f'
}

fail() { echo "FAIL: $*"; exit 1; }
