#!/usr/bin/env bash
# A game played in the real window, on the real clock, with keys from xdotool
# arriving at random moments while the machine is busy, is recorded; its
# recording, run as a plain script with a dump at each moment the window run
# dumped, prints the same dumps, and its headless replay (which takes no dump
# line) cut before any of those moments ends in that dump. Several seeds, each
# on its own X server, at once. The window run's script only waits and dumps;
# the keys are the player's.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v python3 >/dev/null || exit 77
SEEDS=${SEEDS:-"11 4242 987654321"}
SECONDS_PLAYED=${SECONDS_PLAYED:-34}
own_keys_seed=$(echo $SEEDS | awk '{print $2}')
results=$(mktemp -d /tmp/tottle-replay-results-XXXXXX)
[ -z "${KEEP:-}" ] || echo "results in $results"
hogs=()
cleanup_all() {
    for p in "${hogs[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${KEEP:-}" ] || rm -rf "$results"
}
trap cleanup_all EXIT

# One seed: a game folder of small mazes (level 1 a box where the player and
# an enemy face each other, so a balloon clears it; the others clear as they
# load, so a game soon reaches level 51 and ends, and the next begins).
play_one() {
    local seed=$1 out=$2
    source "$here/../../support/xvfb.sh"
    rm -f "$game_dir"/b*.qwe
    {
        printf 'Face to face\r\n'
        printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'
        printf 'XSOFOOOOOOOOOOOOOOOKEX\r\n'
        printf 'XOOOOOOOOOOOOOOOOOOOAX\r\n'
        for r in $(seq 4 28); do printf 'XXXXXXXXXXXXXXXXXXXXXX\r\n'; done
    } >"$game_dir/b1.qwe"
    for n in $(seq 2 50); do printf 'Level %s\r\nXXXX\r\nXSOOX\r\n' "$n" >"$game_dir/b$n.qwe"; done
    # The folder as the run starts, for the recording played as a plain script.
    cp -r "$game_dir" "$work/plain"
    steps=$((SECONDS_PLAYED * 4 + 8))
    for _ in $(seq 1 "$steps"); do printf 'wait 250\ndump\n'; done >"$work/window.txt"
    # The second seed plays with keys of the player's own (I J K L, Enter to
    # throw): its recording names the keys the game took them for, and the
    # replay, with the default keys, plays the same.
    local settings=() keys=(Left Right Up Down space space space Right Left Up Down Return a b)
    if [ "$seed" = "$own_keys_seed" ]; then
        printf '[keys]\nset=own\nown=I J K L Enter\n' >"$work/own.conf"
        settings=(--settings "$work/own.conf")
        keys=(i j k l Return Return Return Left Right i k space a b)
    fi
    start_game --seed "$seed" --script "$work/window.txt" "${settings[@]}"
    # The player: F1, then random keys at random moments; now and then a
    # pause (P ... P), and F1 again after a game over, with a name and Enter.
    RANDOM=$seed
    xdotool key F1
    local end=$((SECONDS + SECONDS_PLAYED - 2)) again=$((SECONDS + SECONDS_PLAYED / 2))
    while [ "$SECONDS" -lt "$end" ] && kill -0 "$game_pid" 2>/dev/null; do
        if [ "$SECONDS" -ge "$again" ]; then xdotool key Return F1; again=$((end + 1)); fi
        case $((RANDOM % 40)) in
        0) xdotool key p; sleep 0.$((RANDOM % 9 + 1)); xdotool key p ;;
        *) xdotool key "${keys[RANDOM % ${#keys[@]}]}" ;;
        esac
        sleep 0.0$((RANDOM % 10))$((RANDOM % 10))
    done
    wait "$game_pid" || { echo "seed $seed: the window run failed"; cat "$work/game.err"; exit 1; }
    local rec="$XDG_DATA_HOME/tottle/replays/last.tts"
    [ -s "$rec" ] || { echo "seed $seed: no recording"; cat "$work/game.err"; exit 1; }
    cp "$rec" "$out/recording.tts"
    ls "$XDG_DATA_HOME/tottle/replays" >"$out/copies"
    grep '"event":"dump"' "$work/game.out" >"$out/window.dumps" || true
    # The recording with its comments "# dump" made dumps again, as a plain
    # script in a folder with the files the run started with.
    sed 's/^# dump$/dump/' "$rec" >"$out/plain.tts"
    "$TOTTLE" --dir "$work/plain" --headless --seed "$seed" --script "$out/plain.tts" >"$out/plain.out" 2>"$out/plain.err" ||
        { echo "seed $seed: the plain script failed"; cat "$out/plain.err"; exit 1; }
    grep '"event":"dump"' "$out/plain.out" >"$out/plain.dumps" || true
    # The recording itself, cut before some of its "# dump" lines (the first,
    # the last and some between), replayed where nothing of the game's folder
    # is: it plays from what it carries, and ends in the dump of that moment.
    mkdir -p "$work/elsewhere"
    mapfile -t at < <(grep -n '^# dump$' "$rec" | cut -d: -f1)
    local n=${#at[@]} k
    for k in $(printf '%s\n' 0 $((n / 5)) $((2 * n / 5)) $((3 * n / 5)) $((4 * n / 5)) $((n - 1)) | sort -un); do
        head -n $((at[k] - 1)) "$rec" >"$out/cut.tts"
        "$TOTTLE" --dir "$work/elsewhere" --headless --replay "$out/cut.tts" >"$out/cut.out" 2>"$out/cut.err" ||
            { echo "seed $seed: the replay failed"; cat "$out/cut.err"; exit 1; }
        printf '%s ' "$k" >>"$out/replay.dumps"
        grep '"event":"dump"' "$out/cut.out" | tail -n 1 >>"$out/replay.dumps"
    done
    echo done >"$out/ok"
}

# The machine is busy: a CPU hog beside the games.
for _ in 1 2; do
    (while :; do :; done) &
    hogs+=($!)
done
pids=()
for seed in $SEEDS; do
    mkdir -p "$results/$seed"
    (play_one "$seed" "$results/$seed") >"$results/$seed/log" 2>&1 &
    pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for p in "${hogs[@]}"; do kill "$p" 2>/dev/null || true; done

for seed in $SEEDS; do
    r="$results/$seed"
    [ -f "$r/ok" ] || { echo "seed $seed:"; cat "$r/log"; status=1; continue; }
    python3 - "$r" "$seed" "$SECONDS_PLAYED" "$own_keys_seed" <<'PY' || status=1
import json, sys
r, seed = sys.argv[1], sys.argv[2]
window = [json.loads(l) for l in open(f"{r}/window.dumps")]
plain = [json.loads(l) for l in open(f"{r}/plain.dumps")]
# The replays of the cut recordings: the number of the window's dump, and the replay's last.
replay = [(int(l.split(" ", 1)[0]), json.loads(l.split(" ", 1)[1])) for l in open(f"{r}/replay.dumps")]
rec = open(f"{r}/recording.tts").read().splitlines()
keys = sum(1 for l in rec if l.startswith(("key ", "click ", "text ")))
pauses = sum(1 for l in rec if l == "key P")
levels = sorted({d["levelNo"] for d in window})
overs = sum(1 for a, b in zip(window, window[1:]) if not a["highPanel"] and b["highPanel"])
print(f"seed {seed}: {len(window)} dumps, {keys} inputs, {pauses} P, levels {levels[:3]}..{levels[-1:]}, {overs} game overs")
assert rec[0] == "# tottle replay 1" and rec[1] == f"# seed {seed}", rec[:2]
assert len(window) >= 4 * int(sys.argv[3]), "too few dumps in the window run"
assert keys >= 50, "too few keys reached the game"
assert pauses >= 2, "no pause"
assert max(levels) > 1, "no level change"
assert overs >= 1, "no game over"
assert len(plain) == len(window), f"{len(plain)} dumps in the plain script, {len(window)} in the window"
assert len(replay) >= 5 and replay[-1][0] == len(window) - 1, [k for k, _ in replay]
# The window is drawn at the scale Auto gives its screen, a headless run at 1:
# that is the screen's, not the game's.
for d in window + plain + [d for _, d in replay]:
    d.pop("scaleInEffect")
own_keys = sys.argv[4] == seed
if own_keys:
    # The window played with other keys than the replay's defaults: the
    # settings in effect differ, and nothing else.
    for d in window + plain + [d for _, d in replay]:
        d.pop("settings")
def same(w, p, what):
    if w != p:
        diff = [k for k in w if w.get(k) != p.get(k)]
        sys.exit(f"seed {seed}: the dumps at t={w['t']} differ in {diff} ({what})")
for w, p in zip(window, plain):
    same(w, p, "the plain script")
for k, p in replay:
    same(window[k], p, f"the replay cut before dump {k}")
copies = [n for n in open(f"{r}/copies").read().split() if n != "last.tts"]
assert copies, "no copy of a finished game"
PY
done
[ "$status" = 0 ] && echo ok
exit "$status"
