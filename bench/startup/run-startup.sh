#!/usr/bin/env bash
# Start-up time to the first drawn frame, resident memory once idle and idle
# CPU use of the game in a real window under Xvfb, each the median of several
# runs, beside a minimal Qt program that shows one window.
#   bench/startup/run-startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
game="$build/tottle" minimal="$build/bench/startup/tottle_minimal_window"
[ -x "$game" ] && [ -x "$minimal" ] || { echo "build the game and the benchmarks first"; exit 2; }

work=$(mktemp -d /tmp/tottle-startup-XXXXXX)
display=70
while [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work"
sleep 1
mkdir -p "$work/game" && cp "$build"/data/* "$work/game"/ 2>/dev/null || true

median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# measure NAME CMD...: prints "first-frame-ms rss-kib cpu-percent" for each run.
measure() {
    local name=$1; shift
    for _ in $(seq "$runs"); do
        TOTTLE_LAUNCH_NS=$(date +%s%N) "$@" 2>"$work/$name.err" >/dev/null &
        local pid=$!
        local ms=""
        for _ in $(seq 100); do
            [ -f "$work/$name.err" ] && ms=$(awk '/first-frame-ms/{print $2}' "$work/$name.err")
            [ -n "$ms" ] && break
            sleep 0.05
        done
        sleep 2
        local rss=$(awk '/VmRSS/{print $2}' /proc/$pid/status)
        local t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
        sleep 10
        local t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
        local hz=$(getconf CLK_TCK)
        local cpu=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN{printf "%.2f", (b - a) / hz / 10 * 100}')
        kill $pid; wait $pid 2>/dev/null || true
        echo "$ms $rss $cpu"
    done >"$work/$name.runs"
    for col in 1 2 3; do awk -v c=$col '{print $c}' "$work/$name.runs" | median; done | paste -sd' '
}

read -r gms grss gcpu <<<"$(measure game "$game" --dir "$work/game")"
read -r mms mrss mcpu <<<"$(measure minimal "$minimal")"
printf '%-22s %10s %10s\n' "median of $runs runs" "game" "minimal Qt"
printf '%-22s %10s %10s\n' "first frame (ms)" "$gms" "$mms"
printf '%-22s %10s %10s\n' "resident memory (KiB)" "$grss" "$mrss"
printf '%-22s %10s %10s\n' "idle CPU (% of a core)" "$gcpu" "$mcpu"
awk -v g="$gms" -v m="$mms" -v gr="$grss" -v mr="$mrss" -v c="$gcpu" 'BEGIN{
  printf "start-up ratio %.2f (target 1.2), memory ratio %.2f (target 1.3), idle CPU %.2f%% (target 0.5)\n", g/m, gr/mr, c }'
