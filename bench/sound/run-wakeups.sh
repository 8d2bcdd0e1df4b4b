#!/usr/bin/env bash
# How often the game's threads wake while nothing is heard: the voluntary
# context switches of each thread (/proc/PID/task/*/status) over SECONDS, a
# second after each state is reached, in a real window under Xvfb on SDL's
# dummy audio driver. The states: the title screen with its tune; a game,
# then paused (P); the title screen muted (M); the title screen with the
# music and the effects off in the settings. SDL's audio thread is SDLAudioP2.
#   bench/sound/run-wakeups.sh [BINARY] [SECONDS]     (build/tottle, 5)
# CPUS=LIST runs Xvfb and the game on those cores only (taskset -c).
set -euo pipefail
bin=$(realpath "${1:-build/tottle}")
seconds=${2:-5}
data=$(dirname "$bin")/data
work=$(mktemp -d)
xpid=
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
pin=(${CPUS:+taskset -c "$CPUS"})
n=90
while [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; do n=$((n + 1)); done
"${pin[@]}" Xvfb :$n -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=:$n
sleep 1
printf '[sound]\nmusic=false\neffects=false\n' >"$work/off.conf"

switches() { # PID: "id:name:count" for each thread
  for t in /proc/"$1"/task/*; do
    echo "${t##*/}:$(cat "$t/comm"):$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status")"
  done
}
run() { # SETTINGS-or-empty STATE...: one start of the game through the states
  local conf=$1
  shift
  rm -rf "$work/game" "$work/home"
  mkdir -p "$work/game" "$work/home"
  cp "$data"/b*.qwe "$data/sndfx.sdl" "$work/game/"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb "${pin[@]}" "$bin" --dir "$work/game" \
    ${conf:+--settings "$conf"} >/dev/null 2>&1 &
  local pid=$!
  sleep 2.5
  for state in "$@"; do
    case $state in
      game) timeout 5 xdotool key F1; sleep 3 ;;
      paused) timeout 5 xdotool key p ;;
      muted) timeout 5 xdotool key m ;;
    esac
    sleep 1
    local before after woke=""
    before=$(switches "$pid")
    sleep "$seconds"
    after=$(switches "$pid")
    woke=$(join -t: <(sort <<<"$before") <(sort <<<"$after") |
      awk -F: '$5 > $3 { printf " %s %d", $2, $5 - $3 }')
    printf '%-22s%s\n' "$state:" "${woke:- nobody}"
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
echo "wake-ups in $seconds s, by thread"
run "" "title, tune" game paused
run "" muted
run "$work/off.conf" "title, sound off"
