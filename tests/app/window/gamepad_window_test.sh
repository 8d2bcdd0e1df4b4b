#!/usr/bin/env bash
# In a real window the game starts the gamepads after its first frame and
# watches the devices' folders for a pad to come (an inotify descriptor of its
# own); a script run in the window never opens them, so it has none.
source "$(dirname "$0")/../../support/xvfb.sh"
export XDG_CONFIG_HOME="$work/config" # the player's settings: none, the defaults

watches() { ls -l "/proc/$1/fd" 2>/dev/null | grep -c 'anon_inode:inotify' || true; }

printf 'wait 4294967296\n' >"$work/wait.txt"
start_game --seed 1 --script "$work/wait.txt"
sleep 1
[ "$(watches "$game_pid")" = 0 ] || fail "a script run watches the devices"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true

start_game --seed 1
for _ in $(seq 50); do
    [ "$(watches "$game_pid")" = 0 ] || break
    sleep 0.1
done
[ "$(watches "$game_pid")" = 1 ] || fail "the game does not watch the devices for a pad"
kill -0 "$game_pid" || fail "the game ended: $(cat "$work/game.err")"
echo "ok"
