#!/usr/bin/env bash
# The editor in a real X11 window: F3 on the game window opens "Edit Mazes", a
# click chooses a maze, typed text goes into it, Save writes it to the disk and
# Close gives the keyboard back to the game.
#   real_window_test.sh TOTTLE_BINARY [MAZE_DIR [SOUND_DIR]]
# The mazes come from MAZE_DIR when it holds any; the sound library from
# SOUND_DIR, so that start-up has nothing to report.
set -u
bin=$1
mazes=${2:-}
sounds=${3:-}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is needed beside Xvfb"; exit 1; }

fail() { echo "FAIL: $*"; exit 1; }

folder=$(mktemp -d /tmp/tottle-editor-window-XXXXXX)
xvfb_pid= game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$folder"
}
trap cleanup EXIT

# A display of our own: Xvfb writes its number to the file once it listens,
# and exits at once when another server holds that number.
display=97
while :; do
    : >"$folder/.display"
    Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/.display" \
        >/dev/null 2>&1 &
    xvfb_pid=$!
    while kill -0 "$xvfb_pid" 2>/dev/null && [ ! -s "$folder/.display" ]; do sleep 0.05; done
    [ -s "$folder/.display" ] && break
    wait "$xvfb_pid" 2>/dev/null
    display=$((display + 1))
    [ "$display" -lt 140 ] || fail "no free X display from :97 to :139"
done
export DISPLAY=":$display"
# The real window, whatever scale factor of a desktop the caller's environment sets.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
# Games in the window are recorded into the player's data folder: ours.
export XDG_DATA_HOME="$folder/data"

# The mazes: the shipped ones when there are, else a few of our own.
if compgen -G "$mazes/*.qwe" >/dev/null; then
    cp "$mazes"/*.qwe "$folder"/
else
    for n in 1 2 3 4 5; do
        {
            printf 'Maze %s\r\n' "$n"
            printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'
            for _ in $(seq 26); do printf 'XOOOOOOOOOOOOOOOOOOOOX\r\n'; done
            printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'
        } >"$folder/b$n.qwe"
    done
fi
[ -f "$sounds/sndfx.sdl" ] && cp "$sounds/sndfx.sdl" "$folder/"
# The window as it is without the maze beside its text.
mkdir -p "$folder/.config/tottle"
# At 1x: the editor's own size (the scale has tests of its own).
printf '[display]\nscale=1\n[editor]\nshowPreview=false\n' >"$folder/.config/tottle/tottle.conf"
export XDG_CONFIG_HOME="$folder/.config"
before=$(cat "$folder/b3.qwe")

QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$bin" --dir "$folder" >"$folder/.out" 2>&1 &
game_pid=$!

# Waits for a visible window with the title; prints its id.
window() {
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

main=$(window "Wobbo - the baby") || fail "the game window did not appear"
sleep 0.5
xdotool windowfocus --sync "$main"
xdotool key F3
editor=$(window "Edit Mazes") || fail "F3 did not open the editor"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$editor")"
ex=$X ey=$Y
[ "$WIDTH" = 533 ] && [ "$HEIGHT" = 476 ] || fail "the editor is ${WIDTH}x$HEIGHT"

# "Maze 3": the third row of the list (16, 32; rows of 13 pixels).
xdotool mousemove $((ex + 50)) $((ey + 32 + 2 + 2 * 13 + 6)) click 1
sleep 0.3
# Into the text, to its very start, and type.
xdotool mousemove $((ex + 200)) $((ey + 100)) click 1
sleep 0.2
xdotool key ctrl+Home
xdotool type --delay 20 "EDITED"
sleep 0.2
# Save Maze (239, 4, 75 x 25).
xdotool mousemove $((ex + 276)) $((ey + 16)) click 1
for _ in $(seq 50); do
    [ "$(head -c 6 "$folder/b3.qwe")" = EDITED ] && break
    sleep 0.1
done
after=$(cat "$folder/b3.qwe")
[ "$after" = "EDITED$before" ] || fail "b3.qwe holds: $(head -c 60 "$folder/b3.qwe" | od -c | head -3)"

# Close (431, 4, 75 x 25): the editor goes and the game window has the keys.
xdotool mousemove $((ex + 468)) $((ey + 16)) click 1
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Edit Mazes$' 2>/dev/null)" ] || fail "Close left the editor open"
[ "$(xdotool getwindowfocus)" = "$main" ] || fail "the keyboard is not back on the game window"
# F5 (Quit) reaches the game at once.
xdotool key F5
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "F5 after Close did not reach the game"
game_pid=
ls -A "$folder" | grep -q '^\.b3\.qwe\.save-' && fail "a temporary file was left"
echo "PASS"
