#!/usr/bin/env bash
# Watching a recording in the real window, worked from outside with xdotool:
# - a recording the game cannot play, or one that cannot go on from a line,
#   says so in a box on the screen, which a key closes, and the exit status
#   is 2;
# - `--replay FILE` started where no sound library is says so in a box that
#   the player's key closes (the replay swallows every other key), then plays
#   under the line that says it is a replay; P, the arrows and Escape work it;
# - with the library in the player's folder it plays at once, runs to its end
#   and stays there until a key;
# - watched from the player's game (the list of kept games, Watch), the viewer
#   takes the game window's place, windowed or full screen, and Escape brings
#   the game window back as it was, with the list still open.
source "$(dirname "$0")/../../support/xvfb.sh"
W=1280 H=1024

# A game started at 2 s that runs 3 s more, on a maze of its own, in a window
# of another size than the player's.
rec="$work/game.tts"
printf '# tottle replay 1\n# seed 3\n# settings none\nwait 2000\nresize 900 650\nkey F1\n# maze 1 3\n#| A maze\n#| XXXXX\n#| XSOFX\nwait 3000\n' >"$rec"
# The game where nothing is beside it: no shipped sound library to find.
mkdir -p "$work/bin" "$work/empty"
cp "$TOTTLE" "$work/bin/tottle"

# wait_window REGEX [SECONDS]: the id of a visible window whose title matches.
wait_window() {
    local id
    for _ in $(seq 1 $((${2:-20} * 10))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
# shows TITLE: a window with that title comes (the viewer's title tells the pace).
shows() {
    local re
    re=$(printf '%s' "$1" | sed 's/[()]/\\&/g')
    wait_window "^$re\$" 5 >/dev/null || fail "no window titled \"$1\""
}
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x","y" "w"x"h}'; }
# ended PID STATUS: the program ends within 10 s with that exit status.
ended() {
    for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$1" 2>/dev/null && fail "the program did not end"
    local status=0
    wait "$1" || status=$?
    [ "$status" = "$2" ] || fail "exit status $status, not $2"
}

# A refusal, on the screen and in the exit status.
printf '# tottle replay 1\n# seed 3\n# settings none\njump 5\n' >"$work/bad.tts"
(cd "$work/empty" && exec "$work/bin/tottle" --replay "$work/bad.tts") >"$work/bad.out" 2>"$work/bad.err" &
bad=$!
pids+=("$bad")
box=$(wait_window '^Tottle$') || fail "no box for a recording that cannot be played"
import -window root "$work/refused.png"
xdotool key Return
ended "$bad" 2
grep -q 'line 4: unknown command: jump' "$work/bad.err" || fail "the refusal does not say why: $(cat "$work/bad.err")"

# No sound library anywhere: the box says where it looked, a key closes it.
(cd "$work/empty" && exec "$work/bin/tottle" --replay "$rec") >"$work/a.out" 2>"$work/a.err" &
viewer=$!
pids+=("$viewer")
box=$(wait_window '^Tottle$') || fail "no box for the missing sound library"
xdotool key Return
form=$(wait_window '^Wobbo - the baby \(replay') || fail "no replay window"
xdotool search --onlyvisible --name '^Tottle$' >/dev/null 2>&1 && fail "the box is still open"
# The line over the top of the window once the game shows: dark blue.
for _ in $(seq 1 50); do
    import -window root "$work/line.png"
    line=$(pixel "$work/line.png" 2 2)
    [ $((16#${line:4:2})) -gt $((16#${line:0:2} + 40)) ] && break
    sleep 0.2
done
[ $((16#${line:4:2})) -gt $((16#${line:0:2} + 40)) ] || fail "no replay line at the top (colour $line)"
xdotool key p
shows "Wobbo - the baby (replay paused)"
xdotool key Right
xdotool key p
shows "Wobbo - the baby (replay 2×)"
xdotool key Right Right Right
shows "Wobbo - the baby (replay 8×)"
xdotool key Left Left Left
shows "Wobbo - the baby (replay)"
xdotool key Escape
ended "$viewer" 0

# The library in the player's folder: no box; the replay runs to its end and
# waits there for a key.
mkdir -p "$XDG_DATA_HOME/tottle"
cp "$DATA_DIR/sndfx.sdl" "$XDG_DATA_HOME/tottle/"
(cd "$work/empty" && exec "$work/bin/tottle" --replay "$rec") >"$work/b.out" 2>"$work/b.err" &
viewer=$!
pids+=("$viewer")
form=$(wait_window '^Wobbo - the baby \(replay\)$') || fail "no replay window"
xdotool search --onlyvisible --name '^Tottle$' >/dev/null 2>&1 && fail "a box though the library is there"
grep -q 'sound library' "$work/b.err" && fail "the library was not found: $(cat "$work/b.err")"
sleep 5
kill -0 "$viewer" 2>/dev/null || fail "the replay did not wait at its end"
xdotool key space
ended "$viewer" 0

# A recording that cannot go on from a line: a box says why, exit status 2.
sed 's/^wait 3000$/wait 1000\nclick NoSuchThing/' "$rec" >"$work/stops.tts"
(cd "$work/empty" && exec "$work/bin/tottle" --replay "$work/stops.tts") >"$work/stops.out" 2>"$work/stops.err" &
stops=$!
pids+=("$stops")
box=$(wait_window '^Tottle$') || fail "no box for a recording that cannot go on"
xdotool key Return
ended "$stops" 2
grep -q 'no widget named NoSuchThing' "$work/stops.err" || fail "it does not say why it stopped: $(cat "$work/stops.err")"

# From the player's game, full screen and in a window of its own size.
copies="$XDG_DATA_HOME/tottle/replays"
mkdir -p "$copies"
cp "$rec" "$copies/2027-05-06-070809-L1-0.tts"
for window in fullscreen window; do
    printf '[display]\nwindow=%s\n' "$window" >"$work/$window.conf"
    start_game --settings "$work/$window.conf"
    before=$(geometry "$wid")
    [ "$window" = window ] || [ "$before" = "0,0 ${W}x${H}" ] || fail "not full screen: $before"
    # The right-click menu's last line, Kept games...; Return watches the newest.
    xdotool mousemove --window "$wid" 300 300 click 3
    sleep 0.5
    xdotool key Up Return
    list=$(wait_window '^Kept games$') || fail "no list of kept games"
    sleep 0.5
    xdotool key Return
    form=$(wait_window '^Wobbo - the baby \(replay') || fail "$window: Watch started no viewer"
    [ "$(geometry "$form")" = "$before" ] || fail "$window: the viewer is at $(geometry "$form"), the game was at $before"
    xdotool search --onlyvisible --name '^(Wobbo - the baby|Kept games)$' >/dev/null 2>&1 &&
        fail "$window: the game's windows stay on the screen beside the viewer"
    xdotool key Escape
    wait_window '^Kept games$' 10 >/dev/null || fail "$window: the list did not come back"
    back=$(wait_window '^Wobbo - the baby$' 10) || fail "$window: the game window did not come back"
    sleep 0.5
    [ "$(geometry "$back")" = "$before" ] || fail "$window: back at $(geometry "$back"), not $before"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null || true
done
cp "$work/refused.png" "${SHOT_DIR:-/tmp}/tottle-window-replay-refused.png" 2>/dev/null || true
echo "ok"
