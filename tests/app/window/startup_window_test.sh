#!/usr/bin/env bash
# The game starts in a real window titled "Wobbo - the baby" that fills the
# screen, drawn at the scale Auto gives the screen (1.6 on 1280 x 1024), with
# the background centred and the olive field in its middle; F1 then draws
# maze 1.
source "$(dirname "$0")/../../support/xvfb.sh"
W=1280 H=1024 t=32
start_game
geometry=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[ "$geometry" = "${W}x${H}" ] || fail "window is $geometry, not the whole screen"
import -window root "$work/idle.png"
# The screen in the game's units, and the background centred in them.
Lu=$(($(units $t $W) / 2 - 400)) Tu=$(($(units $t $H) / 2 - 300))
L=$(px $t $Lu) T=$(px $t $Tu)
# Outside the background (above it: it takes the whole width): black.
# Inside it, left of the field: the artwork.
[ "$(pixel "$work/idle.png" $((L + 300)) $((T - 3)))" = 000000 ] || fail "above the background is not black"
[ "$(pixel "$work/idle.png" $((L + 90)) $((T + 10)))" != 000000 ] || fail "no background at its place"
# The field's corner cell: olive before a game (the idle babies come and go).
field_left=$(px $t $((Lu + 180))) field_top=$(px $t $((Tu + 20)))
xdotool key --window "$wid" F1
sleep 1
import -window root "$work/maze.png"
corner=$(pixel "$work/maze.png" $((field_left + 10)) $((field_top + 10)))
[ "$corner" != 808000 ] && [ "$corner" != 000000 ] || fail "maze 1 is not drawn (corner $corner)"
cp "$work/idle.png" "${SHOT_DIR:-/tmp}/tottle-window-idle.png" 2>/dev/null || true
cp "$work/maze.png" "${SHOT_DIR:-/tmp}/tottle-window-maze.png" 2>/dev/null || true
echo "ok"
