#!/usr/bin/env bash
# How fast the game runs through the script driver without a window, the
# median of several runs, start-up taken off (the same script with nothing
# after its first key):
#   - a `key`/`wait 100` pair: a key press and one game tick, on maze 1 all the
#     while (arrows walk, SPACE throws, enemies move and throw, the gauges and
#     the floating points change);
#   - random play: a tick at a time, a key on half of the ticks (a third of
#     them SPACE, a throw), and a new game every 400 ticks, so that the game
#     goes through its levels, deaths and starts as a player's does.
#   - the random play again as a recording (`--replay`), with the mazes'
#     texts in it: what replaying one costs (an hour of play is 36,000 ticks).
#   bench/headless/run-headless.sh [BINARY] [N] [RUNS]
# (defaults: build/tottle, 200000 pairs and as many ticks of play, 5 runs),
# in elapsed time and in the CPU time the game took (the steadier figure on a
# machine that runs other work).
# CPUS=2,3 runs the game on those cores only (taskset -c).
set -euo pipefail
bin=$(realpath "${1:-build/tottle}")
n=${2:-200000}
runs=${3:-5}
data=$(dirname "$bin")/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mazes"
cp "$data"/b*.qwe "$data/sndfx.sdl" "$work/mazes/"

awk -v n="$n" 'BEGIN {
  srand(1)
  k[0] = "Left"; k[1] = "Right"; k[2] = "Up"; k[3] = "Down"; k[4] = "Space"
  print "key F1"
  for (i = 0; i < n; i++) { print "key " k[int(rand() * 5)]; print "wait 100" }
  print "dump"
}' >"$work/pairs.txt"
# Enter first: should a game have ended in a name entry, it is taken, and F1
# starts the next game (the main window ignores an Enter of its own).
awk -v n="$n" 'BEGIN {
  srand(2)
  k[0] = "Left"; k[1] = "Right"; k[2] = "Up"; k[3] = "Down"; k[4] = "Space"; k[5] = "Space"
  print "key F1"
  for (i = 1; i <= n; i++) {
    if (rand() < 0.5) print "key " k[int(rand() * 6)]
    print "wait 100"
    if (i % 400 == 0) { print "key Enter"; print "key F1" }
  }
  print "dump"
}' >"$work/play.txt"
printf 'key F1\ndump\n' >"$work/none.txt"
# The same play as a recording of seed 7, the default settings and no
# high-score table, each maze's text in a block before it is first loaded.
python3 - "$work" <<'PY'
import glob, os, re, sys
work = sys.argv[1]
out = ["# tottle replay 1", "# seed 7", "# settings none"]
for path in sorted(glob.glob(os.path.join(work, "mazes", "b*.qwe")),
                   key=lambda p: int(re.search(r"b(\d+)\.qwe$", p).group(1))):
    level = re.search(r"b(\d+)\.qwe$", path).group(1)
    lines = open(path, "rb").read().split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    lines = [l[:-1] if l.endswith(b"\r") else l for l in lines][:29]
    out.append(f"# maze {level} {len(lines)}")
    for l in lines:
        out.append("#| " + "".join(
            f"%{c:02X}" if c < 32 or c == 37 or c >= 128 or (c == 32 and i == len(l) - 1)
            else chr(c) for i, c in enumerate(l)))
play = [l for l in open(os.path.join(work, "play.txt")).read().splitlines() if l != "dump"]
open(os.path.join(work, "replay.tts"), "w").write("\n".join(out + play) + "\n")
PY

median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
# SCRIPT: the microseconds from start to end and the CPU microseconds the game
# took (all its threads, as the kernel counts them: what other programs on a
# busy machine take from it is not in there), the dump checked. Each run plays
# in a fresh folder: a high-score table a run before wrote would change the game.
timed() {
  rm -rf "$work/game"
  cp -r "$work/mazes" "$work/game"
  local how=(--seed 7 --script "$1")
  [ "${1##*.}" = tts ] && how=(--replay "$1")
  python3 -c '
import os, subprocess, sys, time
t0 = time.monotonic_ns()
with open(sys.argv[2], "w") as out:
    p = subprocess.Popen(sys.argv[3:], stdout=out, stderr=subprocess.DEVNULL)
    _, status, ru = os.wait4(p.pid, 0)
t1 = time.monotonic_ns()
print((t1 - t0) // 1000, round((ru.ru_utime + ru.ru_stime) * 1e6), os.waitstatus_to_exitcode(status))
' "$work/out" "$work/out" ${CPUS:+taskset -c "$CPUS"} "$bin" --dir "$work/game" --headless "${how[@]}" >"$work/t"
  grep -q '"event":"dump"' "$work/out" || { echo "the game did not run $1 to its end" >&2; exit 1; }
  cat "$work/t"
}
# The runs of the four interleaved, so that a slow spell falls on all.
for _ in $(seq "$runs"); do
  for s in none pairs play replay; do
    [ $s = replay ] && f="$work/replay.tts" || f="$work/$s.txt"
    read -r wall cpu _ < <(timed "$f")
    echo "$wall" >>"$work/$s.wall"
    echo "$cpu" >>"$work/$s.cpu"
  done
done
for clock in wall cpu; do
  base=$(median <"$work/none.$clock")
  [ "$clock" = wall ] && name="time" || name="CPU time"
  printf '%s: start-up %.1f ms (median of %d runs)\n' "$name" "$(awk -v b="$base" 'BEGIN{print b / 1000}')" "$runs"
  for s in pairs play replay; do # the median and the range over the runs, start-up taken off
    case $s in
      pairs) label="key/wait 100 pair"; unit=pair ;;
      play) label="random play"; unit=tick ;;
      replay) label="its replay"; unit=tick ;;
    esac
    sort -n "$work/$s.$clock" | awk -v b="$base" -v n="$n" -v label="$label" -v unit="$unit" '{ us[NR] = ($1 - b) / n }
      END {
        m = NR
        med = (m % 2) ? us[(m + 1) / 2] : (us[m / 2] + us[m / 2 + 1]) / 2
        printf "  %-18s %.2f us a %s (%.2f-%.2f over the runs), %.0f a second, %d in %.1f ms\n",
               label ":", med, unit, us[1], us[m], 1e6 / med, n, med * n / 1000 }'
  done
done
