#!/usr/bin/env bash
# The game in a real window under Xvfb, beside a minimal Qt program that shows
# one window of the same size, measured in the same run (the ratios are what
# counts; absolute times move with the machine):
#   - first pixels: the first frame of the window, drawn and sent;
#   - whole frame: the first whole frame at the size of the screen;
#   - resident memory once idle on the title screen;
#   - CPU idle on the title screen, over 10 s;
#   - CPU playing: a game started, 5 keys a second for 10 s.
# Each figure is the median of RUNS runs.
#   bench/startup/run-startup.sh [BUILD_DIR] [RUNS] [OTHER_GAME_BINARY]
# OTHER_GAME_BINARY (an earlier build, say) is measured beside them.
# SCREEN=WxH sets the screen (1920x1080 by default); GAME_ARGS adds options to
# the game's command line, OTHER_ARGS to the other game's, for instance
#   SCREEN=3840x2160 GAME_ARGS="--settings scale1.conf" \
#   bench/startup/run-startup.sh build 7 build/tottle
# (a file of "[display]" and "scale=1") measures the game drawn at 1 beside
# the same game drawn at 3.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
other=${3:+$(realpath "$3")}
game="$build/tottle" minimal="$build/bench/startup/tottle_minimal_window"
[ -x "$game" ] && [ -x "$minimal" ] || { echo "build the game and the benchmarks first"; exit 2; }
screen=${SCREEN:-1920x1080}

work=$(mktemp -d /tmp/tottle-startup-XXXXXX)
display=70
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work" XDG_DATA_HOME="$work/data"
sleep 1
mkdir -p "$work/game" && cp "$build"/data/* "$work/game"/ 2>/dev/null || true

median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu() { # PID SECONDS [KEYS]: the CPU share of a core over SECONDS, pressing KEYS a second
    local t0 t1 hz
    hz=$(getconf CLK_TCK)
    t0=$(ticks "$1")
    if [ "${3:-0}" -gt 0 ]; then
        local keys=(Left Up Right Down space)
        for i in $(seq $(($2 * $3))); do
            xdotool key "${keys[$((i % 5))]}" 2>/dev/null || true
            sleep "$(awk -v k="$3" 'BEGIN{print 1 / k}')"
        done
    else
        sleep "$2"
    fi
    t1=$(ticks "$1")
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$2" 'BEGIN{printf "%.2f", (b - a) / hz / s * 100}'
}

# measure NAME CMD...: per run "first-pixels-ms whole-frame-ms rss-kib idle-cpu play-cpu".
measure() {
    local name=$1; shift
    for _ in $(seq "$runs"); do
        rm -f "$work/$name.err"
        TOTTLE_LAUNCH_NS=$(date +%s%N) "$@" 2>"$work/$name.err" >/dev/null &
        local pid=$! first="" whole=""
        for _ in $(seq 200); do
            first=$(awk '/first-pixels-ms/{print $2}' "$work/$name.err" 2>/dev/null)
            whole=$(awk '/whole-frame-ms/{print $2}' "$work/$name.err" 2>/dev/null)
            [ -n "$whole" ] && break
            sleep 0.05
        done
        sleep 2
        local rss idle play
        rss=$(awk '/VmRSS/{print $2}' "/proc/$pid/status")
        idle=$(cpu "$pid" 10)
        xdotool key F1 2>/dev/null || true
        sleep 0.5
        play=$(cpu "$pid" 10 5)
        kill "$pid"; wait "$pid" 2>/dev/null || true
        echo "${first:-0} ${whole:-0} $rss $idle $play"
    done >"$work/$name.runs"
    [ -n "${VERBOSE:-}" ] && sed "s/^/  $name run: /" "$work/$name.runs" >&2
    for col in 1 2 3 4 5; do awk -v c=$col '{print $c}' "$work/$name.runs" | median; done | paste -sd' '
}

read -r gp gw gr gi gc <<<"$(measure game "$game" --dir "$work/game" ${GAME_ARGS:-})"
read -r mp mw mr mi mc <<<"$(measure minimal "$minimal")"
if [ -n "$other" ]; then
    read -r op ow or oi oc <<<"$(measure other "$other" --dir "$work/game" ${OTHER_ARGS:-})"
fi
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b > 0) printf "%.2f", a / b; else print "-" }'; }
printf 'screen %s, median of %s runs\n' "$screen" "$runs"
printf '%-24s %10s %10s %7s' "" "game" "minimal" "ratio"
[ -n "$other" ] && printf ' %10s %7s' "other" "ratio"
printf '\n'
row() { # LABEL GAME MINIMAL OTHER
    printf '%-24s %10s %10s %7s' "$1" "$2" "$3" "$(ratio "$2" "$3")"
    [ -n "$other" ] && printf ' %10s %7s' "$4" "$(ratio "$4" "$3")"
    printf '\n'
}
row "first pixels (ms)" "$gp" "$mp" "${op:-}"
row "whole frame (ms)" "$gw" "$mw" "${ow:-}"
row "resident memory (KiB)" "$gr" "$mr" "${or:-}"
row "CPU idle (%)" "$gi" "$mi" "${oi:-}"
row "CPU playing (%)" "$gc" "$mc" "${oc:-}"
