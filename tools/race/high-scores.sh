#!/usr/bin/env bash
# Two games that end at the same moment in one game folder, both entering a
# result into the high-score table: the table must keep both entries.
#
#   tools/race/high-scores.sh [ROUNDS] [BINARY]     (defaults: 200, build/tottle)
#
# Each round starts two headless games on 50 mazes without enemies, plays
# both into the name entry, and only then presses Enter in both at once, so
# the two saves meet. It prints the entries lost over all rounds and the files
# the saves left in the game folder besides the mazes and the table, and exits
# 1 when any entry was lost or any file left.
set -euo pipefail
rounds=${1:-200}
bin=$(realpath "${2:-build/tottle}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game="$work/game"
mkdir -p "$game"
for level in $(seq 1 50); do
  printf 'Race %d\r\nXXXXXXXXXXXXXXXXXXXXXX\r\nXS                   X\r\nXXXXXXXXXXXXXXXXXXXXXX\r\n' \
    "$level" >"$game/b$level.qwe"
done

lost=0
for round in $(seq 1 "$rounds"); do
  rm -f "$game/highscr.qwe"
  pids=()
  for who in 1 2; do
    rm -f "$work/in$who" "$work/out$who"
    mkfifo "$work/in$who"
    "$bin" --dir "$game" --headless --seed "$round$who" --script - <"$work/in$who" \
      >"$work/out$who" 2>"$work/err$who" &
    pids+=($!)
  done
  exec 3>"$work/in1" 4>"$work/in2"
  printf 'key F1\nwait 6000\ntext Al\ndump\n' >&3
  printf 'key F1\nwait 6000\ntext Bo\ndump\n' >&4
  until grep -q '"event":"dump"' "$work/out1" 2>/dev/null &&
        grep -q '"event":"dump"' "$work/out2" 2>/dev/null; do
    sleep 0.01
  done
  printf 'key Enter\n' >&3
  printf 'key Enter\n' >&4
  exec 3>&- 4>&-
  wait "${pids[@]}"
  for name in Al Bo; do
    grep -q "Points  $name" "$game/highscr.qwe" 2>/dev/null || lost=$((lost + 1))
  done
done
left=$(find "$game" -mindepth 1 ! -name 'b*.qwe' ! -name highscr.qwe -printf '%f\n' | paste -sd' ')
echo "rounds: $rounds, entries lost: $lost, files left: ${left:-none}"
[ "$lost" -eq 0 ] && [ -z "$left" ]
