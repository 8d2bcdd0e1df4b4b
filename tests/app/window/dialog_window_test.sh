#!/usr/bin/env bash
# The game's windows as a desktop expects them, in window mode on a
# 1920 x 1080 screen: Settings (F6) is a dialog of the main window
# (WM_TRANSIENT_FOR names it) and stays above it after a click on the game;
# the window's size and place, moved and resized by the player, come back
# after F11 twice and after a restart; a chosen 2x, too large for the
# screen, is drawn at 1x in a window no larger than the screen; and a message
# box at start-up is a dialog of the main window.
export SCREEN=1920x1080x24
source "$(dirname "$0")/../../support/xvfb.sh"
export XDG_CONFIG_HOME="$work/config"
conf="$work/config/tottle/tottle.conf"
mkdir -p "$(dirname "$conf")"
printf '[display]\nwindow=window\n' >"$conf"

geometry() { # WINDOW: x y width height
    xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}

start_game --seed 3
xdotool key --window "$wid" F6
settings=$(timeout 10 xdotool search --sync --onlyvisible --name '^Settings - Wobbo the baby$' | head -n 1)
[ -n "$settings" ] || fail "F6 did not open Settings"
owner=$(xprop -id "$settings" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -n "$owner" ] && [ $((owner)) = $((wid)) ] || fail "Settings is transient for '${owner:-nothing}', not the game ($wid)"
read -r x y w h < <(geometry "$wid")
xdotool mousemove --sync $((x + 10)) $((y + 10)) click 1
sleep 0.5
# The root's children as xwininfo lists them, the top first: Settings above
# the game.
n=0 at_game=0 at_settings=0
for id in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*'); do
    n=$((n + 1))
    [ $((id)) = $((wid)) ] && at_game=$n
    [ $((id)) = $((settings)) ] && at_settings=$n
done
above=$((at_settings < at_game))
[ "$above" = 1 ] || fail "Settings is not above the game after a click on it"
xdotool key --window "$settings" Escape
sleep 0.3

# Moved and resized by the player; kept in the settings file.
xdotool windowsize --sync "$wid" 1200 900
xdotool windowmove --sync "$wid" 100 60
sleep 1.5 # saved a moment after the last move
read -r x y w h < <(geometry "$wid")
[ "$x $y $w $h" = "100 60 1200 900" ] || fail "the window is at $x $y $w $h after the player's move"
grep -q '^\[window\]' "$conf" || fail "no [window] place in the settings file: $(cat "$conf")"
xdotool key --window "$wid" F11
sleep 1
read -r x y w h < <(geometry "$wid")
[ "$w $h" = "1920 1080" ] || fail "F11 did not fill the screen ($w x $h)"
xdotool key --window "$wid" F11
sleep 1
read -r x y w h < <(geometry "$wid")
[ "$x $y $w $h" = "100 60 1200 900" ] || fail "F11 twice put the window at $x $y $w $h"

kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
start_game --seed 3
read -r x y w h < <(geometry "$wid")
[ "$x $y $w $h" = "100 60 1200 900" ] || fail "after a restart the window is at $x $y $w $h"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true

# 2x in a window on this screen: 1600 x 1200 does not fit; drawn at 1x, the
# window within the screen.
printf '[display]\nwindow=window\nscale=2\n' >"$conf"
start_game --seed 3
read -r x y w h < <(geometry "$wid")
[ "$w" -le 1920 ] && [ "$h" -le 1080 ] && [ "$y" -ge 0 ] || fail "2x made a window at $x $y $w $h"
[ "$w $h" = "800 600" ] || fail "2x refused is drawn in a window of $w x $h, not 800 x 600"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true

# A message box at start-up, before any window is active (no sound library):
# a dialog of the main window too.
rm -f "$game_dir/sndfx.sdl"
start_game --seed 3
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tottle$' | head -n 1)
[ -n "$box" ] || fail "no message box for the missing sound library"
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
[ -n "$owner" ] && [ $((owner)) = $((wid)) ] || fail "the message box is transient for '${owner:-nothing}', not the game ($wid)"
echo "ok"
