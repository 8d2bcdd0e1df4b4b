#!/usr/bin/env bash
# In a real window, a wait longer than one Qt timer can take (2^32 ms) neither
# comes back at once nor leaves the game deaf: it lasts until the window
# closes (F5 quits), and then the game ends with status 0.
source "$(dirname "$0")/../../support/xvfb.sh"
printf 'wait 4294967296\ndump\n' >"$work/wait.txt"
start_game --seed 1 --script "$work/wait.txt"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the wait"
grep -q '"event":"dump"' "$work/game.out" && fail "the wait came back at once"
xdotool key --window "$wid" F5
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end when its window closed"
status=0
wait "$game_pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/game.err")"
grep -q '"event":"closed"' "$work/game.out" || fail "no closed event"
grep -q '"event":"dump"' "$work/game.out" && fail "the script went on after the close"
grep -qi "interval" "$work/game.err" && fail "Qt refused a timer: $(cat "$work/game.err")"
echo "ok"
