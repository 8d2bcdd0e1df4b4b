#!/usr/bin/env bash
# Painting in a real X11 window: a maze chosen with the keys, a letter chosen
# on the palette, a drag and a right click on the preview, Ctrl+Z and
# Ctrl+Shift+Z, Ctrl+S; then a change, Close and its question answered
# Discard. The saved file holds the painted letters; the recording of the run,
# replayed headless, ends with the same text in the editor.
#   TOTTLE=binary DATA_DIR=folder paint_window_test.sh
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/xvfb.sh"
export XDG_CONFIG_HOME="$work/config" # no settings of the player's but the scale:
# at 1x, the editor at its own size (the scale has tests of its own)
mkdir -p "$work/config/tottle"
printf '[display]\nscale=1\n' >"$work/config/tottle/tottle.conf"

cp "$game_dir/b3.qwe" "$work/b3-before.qwe"
mkdir -p "$work/plain" && cp "$game_dir"/* "$work/plain/"
start_game --seed 5
# A game under way (a recording is written from the first game on), paused.
xdotool key F1
sleep 0.3
xdotool key p
xdotool key F3
editor=$(timeout 10 xdotool search --sync --onlyvisible --name '^Edit Mazes$' | head -n 1)
[ -n "$editor" ] || fail "F3 did not open the editor"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$editor")"
ex=$X ey=$Y
[ "$WIDTH" = 783 ] || fail "the editor is $WIDTH wide, not 783"
# Maze 3 with the keys (a pick with the mouse is not recorded), then Tab to its text.
xdotool key Down Down
sleep 0.3
# The palette's F (the fourth letter, under the preview), and a drag over row 5
# from column 3 to 9, then down to row 7.
cell() { # ROW COLUMN: the middle of a cell of the preview, on the screen
    echo $((ex + 533 + 15 + ($2 - 1) * 10 + 5)) $((ey + 30 + ($1 - 1) * 10 + 5))
}
xdotool mousemove $((ex + 533 + 15 + 3 * 28 + 12)) $((ey + 314 + 12)) click 1
sleep 0.2
xdotool mousemove $(cell 5 3) mousedown 1
sleep 0.1
xdotool mousemove $(cell 5 6)
sleep 0.05
xdotool mousemove $(cell 5 9)
sleep 0.05
xdotool mousemove $(cell 7 9) mouseup 1
sleep 0.2
# A right click puts a passage; Ctrl+Z takes it back, Ctrl+Shift+Z puts it again.
xdotool mousemove $(cell 5 5) click 3
sleep 0.2
xdotool key ctrl+z
sleep 0.1
xdotool key ctrl+shift+z
sleep 0.1
import -window root "$work/palette.png"
xdotool key ctrl+s
for _ in $(seq 50); do cmp -s "$game_dir/b3.qwe" "$work/b3-before.qwe" || break; sleep 0.1; done
saved=$(sed -n 6p "$game_dir/b3.qwe" | tr -d '\r')
[ "${saved:2:7}" = "FFOFFFF" ] || fail "b3.qwe's line 6 holds $saved"
[ "$(sed -n 8p "$game_dir/b3.qwe" | cut -c9)" = F ] || fail "b3.qwe's line 8: $(sed -n 8p "$game_dir/b3.qwe")"
cp "$game_dir/b3.qwe" "$work/b3-saved.qwe"

# A change, then Close: the question; Discard gives the saved text back.
xdotool key Tab
sleep 0.1
xdotool type --delay 20 "QQ"
sleep 0.2
xdotool mousemove $((ex + 468)) $((ey + 16)) click 1
sleep 0.5
import -window root "$work/question.png"
[ -n "$(xdotool search --onlyvisible --name '^Edit Mazes$' 2>/dev/null)" ] || fail "Close did not ask"
xdotool mousemove $((ex + 121 + 107 + 37)) $((ey + 192 + 50 + 12)) click 1
sleep 0.5
[ -z "$(xdotool search --onlyvisible --name '^Edit Mazes$' 2>/dev/null)" ] || fail "Discard left the editor open"
cmp -s "$game_dir/b3.qwe" "$work/b3-saved.qwe" || fail "Discard changed the file"
xdotool key F5
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "F5 did not end the game"

rec="$XDG_DATA_HOME/tottle/replays/last.tts"
[ -s "$rec" ] || fail "no recording"
grep -q '^click FormMaze.Palette.F$' "$rec" || fail "the palette's click is not recorded"
grep -q '^paint ' "$rec" || fail "the stroke is not recorded"
grep -q '^erase ' "$rec" || fail "the right click is not recorded"
grep -q '^key Ctrl+Shift+Z$' "$rec" || fail "Ctrl+Shift+Z is not recorded"
grep -q '^click FormMaze.QuestionDiscard$' "$rec" || fail "the answer is not recorded"
# The recording up to F5, replayed headless as a plain script in the folder
# as the run started: the editor ends with the saved text.
head -n $(($(grep -n '^key F5$' "$rec" | tail -n 1 | cut -d: -f1) - 1)) "$rec" >"$work/cut.tts"
printf 'dump\n' >>"$work/cut.tts"
seed=$(sed -n 's/^# seed //p' "$rec")
"$TOTTLE" --dir "$work/plain" --headless --seed "$seed" --script "$work/cut.tts" >"$work/replay.out" 2>"$work/replay.err" ||
    fail "the replay failed: $(cat "$work/replay.err")"
python3 - "$work/replay.out" "$work/b3-saved.qwe" <<'PY' || fail "the replay's text differs"
import json, sys
dump = [json.loads(l) for l in open(sys.argv[1]) if '"event":"dump"' in l][-1]
saved = open(sys.argv[2], "rb").read().decode("latin-1")
memo = dump["formMaze"]["memo"]
assert memo == saved, (memo[:300], saved[:300])
assert not dump["formMaze"]["unsaved"]
PY
cp "$work/palette.png" "${SHOT_DIR:-/tmp}/tottle-editor-palette-window.png" 2>/dev/null || true
cp "$work/question.png" "${SHOT_DIR:-/tmp}/tottle-editor-question-window.png" 2>/dev/null || true
echo "PASS"
