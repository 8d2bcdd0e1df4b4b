#!/usr/bin/env bash
# How fast the game runs through the script driver without a window: the time
# of one `key`/`wait 100` pair (a key press and one game tick) and the ticks a
# second that makes, the median of several runs. A recording of an hour of
# play is 36,000 ticks, so this is what replaying one costs.
#   bench/headless/run-headless.sh [BINARY] [PAIRS] [RUNS]
# (defaults: build/tottle, 20000, 5). The start-up time (the same script with
# no pairs) is taken off.
set -euo pipefail
bin=$(realpath "${1:-build/tottle}")
pairs=${2:-20000}
runs=${3:-5}
data=$(dirname "$bin")/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game"
cp "$data"/*.qwe "$data/sndfx.sdl" "$work/game/"

# The game runs on maze 1 all the while: arrows walk, SPACE throws, enemies
# move and throw, the gauges and the floating points change.
awk -v n="$pairs" 'BEGIN {
  srand(1)
  k[0] = "Left"; k[1] = "Right"; k[2] = "Up"; k[3] = "Down"; k[4] = "Space"
  print "key F1"
  for (i = 0; i < n; i++) { print "key " k[int(rand() * 5)]; print "wait 100" }
  print "dump"
}' >"$work/pairs.txt"
printf 'key F1\ndump\n' >"$work/none.txt"

median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
timed() {
  local t0 t1
  t0=$(date +%s%N)
  "$bin" --dir "$work/game" --headless --seed 7 --script "$1" >/dev/null 2>&1
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000))
}
for _ in $(seq "$runs"); do timed "$work/none.txt"; done | median >"$work/base"
for _ in $(seq "$runs"); do timed "$work/pairs.txt"; done | median >"$work/full"
awk -v b="$(cat "$work/base")" -v f="$(cat "$work/full")" -v n="$pairs" 'BEGIN {
  us = (f - b) / n
  printf "start-up %.1f ms; %d pairs in %.1f ms: %.1f us a key/wait 100 pair, %.0f ticks a second\n",
         b / 1000, n, (f - b) / 1000, us, 1e6 / us }'
