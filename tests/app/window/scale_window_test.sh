#!/usr/bin/env bash
# On a 3840 x 2160 screen with Scale on Auto the game is drawn 3 times larger:
# the background fills 2400 x 1800 pixels in the middle of the screen, painted
# at that size, the tiles are exact 3 x 3 blocks of their pixels, and a click
# on the drawn Start button starts the game. On 1920 x 1080 it is drawn at its
# own size, the background pixel for pixel as the game draws it headless.
#   SCREEN=WxHx24 is set for each half by this script.
set -euo pipefail
here=$(dirname "$0")

check_screen() { # W H SCALE
    local W=$1 H=$2 s=$3
    (
        export SCREEN="${W}x${H}x24"
        source "$here/../../support/xvfb.sh"
        export XDG_CONFIG_HOME="$work/config" # no settings of the player's: Auto
        start_game --seed 7
        geometry=$(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
        [ "$geometry" = "${W}x${H}" ] || fail "window is $geometry, not the whole screen"
        sleep 1 # the background at a new scale is painted right after the first frame
        import -window root "$work/idle.png"
        # The background, centred in units of the game: the screen is W/s x H/s of them.
        local L=$(((W / s / 2 - 400) * s)) T=$(((H / s / 2 - 300) * s))
        local BW=$((800 * s)) BH=$((600 * s))
        [ "$(pixel "$work/idle.png" $((L - 1)) $((T + BH / 2)))" = 000000 ] || fail "black left of the background"
        [ "$(pixel "$work/idle.png" $((L + BW)) $((T + BH / 2)))" = 000000 ] || fail "black right of the background"
        [ "$(pixel "$work/idle.png" $((L + 3 * s)) $((T + BH / 2)))" != 000000 ] || fail "no background at its left edge"
        [ "$(pixel "$work/idle.png" $((L + BW - 3 * s)) $((T + BH / 2)))" != 000000 ] || fail "no background at its right edge"
        # Start: a click in the middle of the drawn button, at the scale.
        xdotool mousemove --sync $((L + (12 + 68) * s)) $((T + (28 + 28) * s)) click 1
        sleep 1
        import -window root "$work/maze.png"
        # Cell 1 of maze 1 is a wall: its tile, s times larger, in exact s x s blocks.
        local FX=$((L + 180 * s)) FY=$((T + 20 * s)) C=$((20 * s))
        convert "$work/maze.png" -crop "${C}x${C}+${FX}+${FY}" +repage "$work/cell.png"
        [ "$(pixel "$work/cell.png" 1 1)" != 808000 ] || fail "maze 1 is not drawn after the click"
        convert "$work/cell.png" -sample 20x20 -sample "${C}x${C}" "$work/blocks.png"
        differing=$(compare -metric AE "$work/cell.png" "$work/blocks.png" null: 2>&1 || true)
        [ "$differing" = 0 ] || fail "the wall tile is not made of ${s}x${s} blocks ($differing pixels differ)"
        if [ "$s" = 1 ]; then
            # The background as the game draws it headless, pixel for pixel (the
            # left column, away from the field and the read-outs).
            printf 'shot %s\n' "$work/headless.png" >"$work/shot.txt"
            "$TOTTLE" --dir "$game_dir" --headless --seed 7 --script "$work/shot.txt" >/dev/null 2>&1
            hw=$(identify -format %w "$work/headless.png") hh=$(identify -format %h "$work/headless.png")
            local HL=$((hw / 2 - 400)) HT=$((hh / 2 - 300))
            convert "$work/idle.png" -crop "170x430+$((L + 5))+$((T + 20))" +repage "$work/a.png"
            convert "$work/headless.png" -crop "170x430+$((HL + 5))+$((HT + 20))" +repage "$work/b.png"
            differing=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
            [ "$differing" = 0 ] || fail "the background at 1x differs from today's ($differing pixels)"
        fi
        cp "$work/maze.png" "${SHOT_DIR:-/tmp}/tottle-scale-${s}x.png" 2>/dev/null || true
        echo "ok at ${W}x${H}: drawn ${s}x"
    )
}

check_screen 3840 2160 3
check_screen 1920 1080 1
