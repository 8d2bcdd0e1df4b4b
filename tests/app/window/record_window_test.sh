#!/usr/bin/env bash
# Games in the real window, driven by xdotool from outside while the script
# only waits and dumps, replay headless to the same dumps at the same clock
# times: keys typed at once after F3 and after F6 (which the window may take
# before the new window has the keyboard), a run in Edit Mazes that picks a
# maze with the mouse, places the caret with a click, types and pastes, and a
# game played with "Pause while Edit Mazes is open" on, and one with "Pause
# when the window loses focus" on. A game lost with no key pressed after its start is
# kept, and its copy ends in the game over; a game left with F5 is kept, and
# its copy plays to the moment it ended; two games that end in the same
# second, at the same level with the same points, keep a copy each.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v python3 >/dev/null || exit 77
# A screen the game fills at 1, so that the clicks below land in Edit Mazes'
# parts where they are at the game's own size.
export SCREEN=800x600x24
source "$here/../../support/xvfb.sh"
replays="$XDG_DATA_HOME/tottle/replays"

# run_case NAME SECONDS [game args]: the game with a script of waits and dumps
# for SECONDS; the player's keys come from the function NAME_player.
run_case() {
    local name=$1 seconds=$2
    shift 2
    rm -rf "$replays" "$work/plain"
    cp -r "$game_dir" "$work/plain" # the folder as the run starts
    for _ in $(seq 1 $((seconds * 4))); do printf 'wait 250\ndump\n'; done >"$work/$name.txt"
    start_game --seed 5 --script "$work/$name.txt" "$@"
    "${name}_player"
    wait "$game_pid" || fail "$name: the window run failed: $(cat "$work/game.err")"
    [ -s "$replays/last.tts" ] || fail "$name: no recording: $(cat "$work/game.err")"
    cp "$replays/last.tts" "$work/$name.tts"
    grep '"event":"dump"' "$work/game.out" >"$work/$name.window" || true
    # The recording with its comments "# dump" made dumps again, as a plain
    # script in the folder the run started with, with the defaults.
    sed 's/^# dump$/dump/' "$work/$name.tts" >"$work/$name.plain.tts"
    "$TOTTLE" --dir "$work/plain" --headless --seed 5 --script "$work/$name.plain.tts" \
        >"$work/$name.plain.out" 2>"$work/$name.plain.err" ||
        fail "$name: the plain script failed: $(cat "$work/$name.plain.err")"
    grep '"event":"dump"' "$work/$name.plain.out" >"$work/$name.plain" || true
    # The recording itself, cut before its last "# dump", replayed where none
    # of the game's files is: it ends in the window's last dump.
    mkdir -p "$work/elsewhere"
    local last
    last=$(grep -n '^# dump$' "$work/$name.tts" | tail -n 1 | cut -d: -f1)
    head -n $((last - 1)) "$work/$name.tts" >"$work/$name.cut.tts"
    "$TOTTLE" --dir "$work/elsewhere" --headless --replay "$work/$name.cut.tts" \
        >"$work/$name.cut.out" 2>"$work/$name.cut.err" ||
        fail "$name: the replay failed: $(cat "$work/$name.cut.err")"
    # The game under way when the script ended is kept: its copy ends there too.
    local copy
    copy=$(ls "$replays" | grep -v '^last\.tts$' | tail -n 1 || true)
    [ -n "$copy" ] || fail "$name: the game under way at the script's end is not kept"
    "$TOTTLE" --dir "$work/elsewhere" --headless --replay "$replays/$copy" \
        >"$work/$name.copy.out" 2>"$work/$name.copy.err" ||
        fail "$name: the copy does not replay: $(cat "$work/$name.copy.err")"
    python3 - "$work" "$name" <<'PY' || exit 1
import json, sys
work, name = sys.argv[1], sys.argv[2]
load = lambda f: [json.loads(l) for l in open(f"{work}/{f}") if '"event":"dump"' in l]
window, plain, cut = load(f"{name}.window"), load(f"{name}.plain"), load(f"{name}.cut.out")
# The scale the window is drawn at is the screen's; a replay plays the same
# game at any scale.
def same(w, p, what):
    w, p = ({k: v for k, v in d.items() if k != "scaleInEffect"} for d in (w, p))
    if w != p:
        diff = [k for k in w if w.get(k) != p.get(k)]
        sys.exit(f"FAIL: {name}: the dumps at t={w['t']} differ in {diff} ({what})")
assert len(window) > 8, f"FAIL: {name}: {len(window)} dumps"
assert len(plain) == len(window), f"FAIL: {name}: {len(plain)} dumps in the plain script, {len(window)} in the window"
for w, p in zip(window, plain):
    same(w, p, "the plain script")
same(window[-1], cut[-1], "the replay")
same(window[-1], load(f"{name}.copy.out")[-1], "the kept copy")
levels = sorted({d["levelNo"] for d in window})
print(f"{name}: {len(window)} dumps, levels {levels}, points {window[-1]['point']}")
PY
}

# Keys typed at once after F3 and after F6: some reach the main window before
# the new window has the keyboard, some the new window, as the system likes.
at_once_player() {
    xdotool key F1
    sleep 0.5
    for _ in 1 2 3; do
        xdotool key F3 Right space Down
        sleep 0.6
        xdotool key Escape Left space
        sleep 0.4
        xdotool key F6 Up Down space
        sleep 0.6
        xdotool key Escape Right
        sleep 0.4
    done
}
run_case at_once 9

# In Edit Mazes: a maze picked with the mouse, the caret placed with a click,
# letters typed, a word selected with a double click, copied and pasted
# elsewhere, the paste undone and done again.
editor_player() {
    xdotool key F1
    sleep 0.3
    xdotool key F3
    local editor
    editor=$(timeout 10 xdotool search --sync --onlyvisible --name '^Edit Mazes$' | head -n 1)
    [ -n "$editor" ] || fail "editor: F3 did not open the editor"
    sleep 0.4
    eval "$(xdotool getwindowgeometry --shell "$editor")"
    local ex=$X ey=$Y
    xdotool mousemove $((ex + 16 + 40)) $((ey + 32 + 7)) click 1 # Maze 1 in the list
    sleep 0.4
    xdotool mousemove $((ex + 151 + 30)) $((ey + 30 + 60)) click 1 # in the text
    xdotool type --delay 30 "QQ"
    sleep 0.2
    xdotool mousemove $((ex + 151 + 20)) $((ey + 30 + 7)) click --repeat 2 --delay 80 1 # a word
    xdotool key ctrl+c
    xdotool mousemove $((ex + 151 + 50)) $((ey + 30 + 120)) click 1
    xdotool key ctrl+v
    sleep 0.3
    xdotool key ctrl+z
    sleep 0.2
    xdotool key ctrl+shift+z
    xdotool type --delay 30 "W"
}
run_case editor 6
grep -q '^select FormMaze.Listm 1$' "$work/editor.tts" || fail "editor: the pick is not in the recording"
grep -q '^caret FormMaze.Memo ' "$work/editor.tts" || fail "editor: no caret in the recording"
grep -q '^edit FormMaze.Memo ' "$work/editor.tts" || fail "editor: the paste is not in the recording"

# The game pauses while Edit Mazes is open: the replay pauses where it did,
# with the points that the banknotes on Wobbo's way give, and an enemy about.
printf '[play]\npauseInEditor=true\n' >"$work/pause.conf"
{
    printf 'Banknotes\r\n'
    printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'
    printf 'XSKKKKKKKKKKKKKKKKKKKX\r\n'
    printf 'XOOOOOOOOOOOOOOOOOOOFX\r\n'
    for r in $(seq 4 28); do printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'; done
} >"$game_dir/b1.qwe"
pause_player() {
    xdotool key F1
    for _ in 1 2 3; do
        sleep 0.4
        xdotool key Right Right space Down space
        sleep 0.3
        xdotool key F3
        sleep 0.8
        xdotool key Escape
    done
}
run_case pause 8 --settings "$work/pause.conf"
grep -q '^setting play pauseInEditor true$' "$work/pause.tts" || fail "pause: the setting is not in the recording"
grep -q '"paused":true' "$work/pause.window" || fail "pause: the game never paused"
grep -q '"point":"0"' <(tail -n 1 "$work/pause.window") && fail "pause: no points"

# The game pauses when another program takes the keyboard: the replay loses
# it at the same moment, pauses there, and goes on after P as the window did.
printf '[play]\npauseOnFocusLoss=true\n' >"$work/focus.conf"
focus_player() {
    xdotool key F1
    for _ in 1 2; do
        sleep 0.4
        xdotool key Right Right space Down space
        xmessage -geometry +0+0 "another program" 2>/dev/null &
        local other=$!
        local xm
        xm=$(timeout 10 xdotool search --sync --class Xmessage 2>/dev/null | head -n 1 || true)
        [ -n "$xm" ] && xdotool windowfocus --sync "$xm" 2>/dev/null || true
        sleep 0.6
        kill "$other" 2>/dev/null || true
        wait "$other" 2>/dev/null || true
        xdotool windowfocus --sync "$wid" 2>/dev/null || true
        sleep 0.3
        xdotool key p
    done
}
run_case focus 6 --settings "$work/focus.conf"
grep -q '^setting play pauseOnFocusLoss true$' "$work/focus.tts" || fail "focus: the setting is not in the recording"
grep -q '^deactivate$' "$work/focus.tts" || fail "focus: the lost keyboard is not in the recording"
grep -q '"paused":true' "$work/focus.window" || fail "focus: the game never paused"

# A game lost with no key pressed after F1 (four enemies round Wobbo) is
# kept, and its copy, played as it is, ends in the game over: no energy left.
{
    printf 'Lost\r\n'
    printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'
    printf 'XXOFXXXXXXXXXXXXXXXXXX\r\n'
    printf 'XFOSOFXXXXXXXXXXXXXXXX\r\n'
    printf 'XXXOXXXXXXXXXXXXXXXXXX\r\n'
    printf 'XXXFXXXXXXXXXXXXXXXXXX\r\n'
    for r in $(seq 6 28); do printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'; done
} >"$game_dir/b1.qwe"
printf 'wait 12000\n' >"$work/lost.txt"
rm -rf "$replays"
start_game --seed 13 --script "$work/lost.txt"
xdotool key F1
wait "$game_pid" || fail "lost: the window run failed: $(cat "$work/game.err")"
mapfile -t copies < <(ls "$replays" | grep -v '^last\.tts$' || true)
[ "${#copies[@]}" = 1 ] || fail "lost: ${#copies[@]} copies kept: ${copies[*]}"
"$TOTTLE" --dir "$work/elsewhere" --headless --replay "$replays/${copies[0]}" >"$work/lost.out" 2>"$work/lost.err" ||
    fail "lost: the copy does not replay: $(cat "$work/lost.err")"
python3 - "$work/lost.out" <<'PY' || exit 1
import json, sys
end = [json.loads(l) for l in open(sys.argv[1]) if '"event":"dump"' in l][-1]
assert end["energy"] == 0 and end["highPanel"], f"FAIL: lost: the copy ends with energy {end['energy']}"
PY

# A game left with F5: kept, and its copy plays to the moment it ended.
printf 'wait 60000\n' >"$work/long.txt"
rm -rf "$replays"
start_game --seed 9 --script "$work/long.txt"
xdotool key F1
sleep 1.5
xdotool key F5
wait "$game_pid" || fail "F5: the window run failed: $(cat "$work/game.err")"
mapfile -t copies < <(ls "$replays" | grep -v '^last\.tts$' || true)
[ "${#copies[@]}" = 1 ] || fail "F5: ${#copies[@]} copies kept: ${copies[*]}"
"$TOTTLE" --dir "$work/elsewhere" --headless --replay "$replays/${copies[0]}" >"$work/f5.out" 2>"$work/f5.err" ||
    fail "F5: the copy does not replay: $(cat "$work/f5.err")"
python3 - "$work/f5.out" "$replays/${copies[0]}" <<'PY' || exit 1
import json, sys
end = [json.loads(l) for l in open(sys.argv[1]) if '"event":"dump"' in l][-1]
waited = sum(int(l.split()[1]) for l in open(sys.argv[2]) if l.startswith("wait "))
assert end["t"] >= 1500 and waited == end["t"], f"FAIL: F5: the copy ends at {end['t']} ms, its waits at {waited}"
PY

# Two games that end in the same second at the same level with the same
# points (F5 just after F1, at level 1 with 0 points): each keeps its copy.
rm -rf "$replays"
start_game --seed 21 --script "$work/long.txt"
first_pid=$game_pid first=$wid
xdotool search --name '^Wobbo - the baby$' | sort >"$work/before"
start_game --seed 22 --script "$work/long.txt"
second=$(xdotool search --name '^Wobbo - the baby$' | sort | comm -13 "$work/before" - | head -n 1)
[ -n "$second" ] || second=$wid
xdotool key --window "$first" F1
xdotool key --window "$second" F1
sleep 0.5
xdotool key --window "$first" F5
xdotool key --window "$second" F5
wait "$first_pid" || fail "same second: the first run failed"
wait "$game_pid" || fail "same second: the second run failed"
mapfile -t copies < <(ls "$replays" | grep -v '^last\.tts$' || true)
[ "${#copies[@]}" = 2 ] || fail "same second: ${#copies[@]} copies kept: ${copies[*]}"
echo "ok"
