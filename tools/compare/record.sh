#!/usr/bin/env bash
# Plays every shipped maze through the script driver and keeps what the game
# printed and drew, so that two builds can be compared byte for byte:
#
#   tools/compare/record.sh BINARY OUTDIR [DATA]     (DATA: build/data)
#   diff -r OUTDIR-before OUTDIR-after
#
# For each maze N a game folder gets the shipped mazes turned round so that
# level 1 is maze N, and a script of its own (the same for every build: made
# by awk from N) starts a game and presses arrows, SPACE and P with waits in
# between for a minute of game time, opening the panels and the editor now
# and then, with dumps and pictures on the way. Each run is headless, seeded
# with N. GAME_ARGS go to the game as well (say, --settings FILE, to compare
# a build whose new choices are off there).
set -euo pipefail
bin=$(realpath "$1")
out=$(realpath -m "$2")
data=$(realpath "${3:-build/data}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script() {
  awk -v n="$1" -v dir="$2" 'BEGIN {
    srand(n)
    keys[0] = "Left"; keys[1] = "Right"; keys[2] = "Up"; keys[3] = "Down"; keys[4] = "Space"
    print "wait " int(rand() * 900)
    print "dump"
    print "key F1"
    for (i = 1; i <= 600; i++) {
      r = rand()
      if (r < 0.01) print "key P"
      else if (r < 0.012) print "key F4\nwait 300\nshot " dir "/credits-" i ".png\nkey Enter"
      else if (r < 0.014) print "key F2\nwait 200\nshot " dir "/high-" i ".png\nkey Enter"
      else print "key " keys[int(rand() * 5)]
      print "wait " int(rand() * 180)
      if (i % 25 == 0) print "dump"
      if (i % 150 == 0) print "shot " dir "/main-" i ".png"
    }
    print "key F3"
    print "select FormMaze.Listm " (n % 50 + 1)
    print "shot FormMaze " dir "/editor.png"
    print "dump"
  }'
}

for n in $(seq 1 50); do
  game="$work/game$n"
  mkdir -p "$game"
  cp "$data/sndfx.sdl" "$game/"
  for level in $(seq 1 50); do
    cp "$data/b$(( (n + level - 2) % 50 + 1 )).qwe" "$game/b$level.qwe"
  done
  dir="$out/maze$n"
  mkdir -p "$dir"
  script "$n" "$dir" >"$work/script$n.txt"
  (cd "$work" && "$bin" --dir "$game" --headless --seed "$n" --script "$work/script$n.txt" ${GAME_ARGS:-}) \
    >"$dir/out.jsonl" 2>/dev/null || echo "maze $n: exit $?" >>"$dir/out.jsonl"
done
echo "recorded $(ls "$out" | wc -l) runs in $out"
