#!/usr/bin/env bash
# The game starts in a real window titled "Wobbo - the baby" that fills the
# screen, with the background centred and the olive field in its middle; F1
# then draws maze 1.
source "$(dirname "$0")/../../support/xvfb.sh"
W=1280 H=1024
start_game
geometry=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[ "$geometry" = "${W}x${H}" ] || fail "window is $geometry, not the whole screen"
import -window root "$work/idle.png"
L=$((W / 2 - 400)) T=$((H / 2 - 300))
# Outside the background: black. Inside it, left of the field: the artwork.
[ "$(pixel "$work/idle.png" $((L - 3)) $((T + 300)))" = 000000 ] || fail "left of the background is not black"
[ "$(pixel "$work/idle.png" $((L + 90)) $((T + 10)))" != 000000 ] || fail "no background at its place"
# The field's corner cell: olive before a game (the idle babies come and go).
field_left=$((W / 2 - 220)) field_top=$((H / 2 - 280))
xdotool key --window "$wid" F1
sleep 1
import -window root "$work/maze.png"
corner=$(pixel "$work/maze.png" $((field_left + 10)) $((field_top + 10)))
[ "$corner" != 808000 ] && [ "$corner" != 000000 ] || fail "maze 1 is not drawn (corner $corner)"
cp "$work/idle.png" "${SHOT_DIR:-/tmp}/tottle-window-idle.png" 2>/dev/null || true
cp "$work/maze.png" "${SHOT_DIR:-/tmp}/tottle-window-maze.png" 2>/dev/null || true
echo "ok"
