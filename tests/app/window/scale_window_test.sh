#!/usr/bin/env bash
# Scale on Auto fills the screen in full screen, and the window in a window,
# in twentieths that keep a cell whole pixels: 1.8 on 1920 x 1080 (the olive
# field 792 x 1008), 2 on 2560 x 1440, 3 on 3840 x 2160 (the tiles exact
# blocks of their pixels), 1.5 in a window resized to 1200 x 900. The
# background fills its place in the middle, painted at that size, and a click
# on the drawn Start button starts the game at each. Chosen 1 on 1920 x 1080,
# it is drawn at its own size, the background pixel for pixel as the game
# draws it headless.
#   SCREEN=WxHx24 is set for each case by this script.
set -euo pipefail
here=$(dirname "$0")

check() { # W H T(twentieths) [window|1]
    local W=$1 H=$2 t=$3 how=${4:-}
    (
        export SCREEN="${W}x${H}x24"
        source "$here/../../support/xvfb.sh"
        export XDG_CONFIG_HOME="$work/config" # no settings of the player's but these
        mkdir -p "$work/config/tottle"
        case "$how" in
        window) printf '[display]\nwindow=window\n' >"$work/config/tottle/tottle.conf" ;;
        1) printf '[display]\nscale=1\n' >"$work/config/tottle/tottle.conf" ;;
        esac
        start_game --seed 7
        local X=0 Y=0 WW=$W WH=$H
        if [ "$how" = window ]; then
            WW=1200 WH=900
            xdotool windowsize --sync "$wid" $WW $WH
            sleep 1
        fi
        eval "$(xwininfo -id "$wid" | awk '/Absolute upper-left X:/{print "X="$4} /Absolute upper-left Y:/{print "Y="$4} /Width:/{print "gw="$2} /Height:/{print "gh="$2}')"
        [ "${gw}x${gh}" = "${WW}x${WH}" ] || fail "window is ${gw}x${gh}, not ${WW}x${WH}"
        sleep 1 # the first frames
        import -window root "$work/idle.png"
        # The background, centred in the window's units.
        local Lu=$(($(units $t $WW) / 2 - 400)) Tu=$(($(units $t $WH) / 2 - 300))
        local L=$((X + $(px $t $Lu))) T=$((Y + $(px $t $Tu)))
        local BW=$(px $t 800) BH=$(px $t 600)
        if [ "$L" -gt "$X" ]; then
            [ "$(pixel "$work/idle.png" $((L - 1)) $((T + BH / 2)))" = 000000 ] || fail "black left of the background"
            [ "$(pixel "$work/idle.png" $((L + BW)) $((T + BH / 2)))" = 000000 ] || fail "black right of the background"
        fi
        [ "$(pixel "$work/idle.png" $((L + 3 * t / 20)) $((T + BH / 2)))" != 000000 ] || fail "no background at its left edge"
        [ "$(pixel "$work/idle.png" $((L + BW - 3 * t / 20 - 1)) $((T + BH / 2)))" != 000000 ] || fail "no background at its right edge"
        # The olive field: 440 x 560 units, at 180, 20 in the background.
        local FX=$((X + $(px $t $((Lu + 180))))) FY=$((Y + $(px $t $((Tu + 20)))))
        local FW=$(px $t 440) FH=$(px $t 560)
        [ "$(pixel "$work/idle.png" "$FX" "$FY")" = 808000 ] || fail "the field's top left is not olive"
        [ "$(pixel "$work/idle.png" $((FX + FW - 1)) $((FY + FH - 1)))" = 808000 ] || fail "the field's bottom right is not olive"
        [ "$(pixel "$work/idle.png" $((FX - 1)) "$FY")" != 808000 ] || fail "olive left of the field"
        [ "$(pixel "$work/idle.png" $((FX + FW)) $((FY + FH - 1)))" != 808000 ] || fail "olive right of the field"
        [ "$(pixel "$work/idle.png" "$FX" $((FY - 1)))" != 808000 ] || fail "olive above the field"
        [ "$(pixel "$work/idle.png" "$FX" $((FY + FH)))" != 808000 ] || fail "olive under the field"
        # Start: a click in the middle of the drawn button, at the scale.
        xdotool mousemove --sync $((X + $(px $t $((Lu + 80))))) $((Y + $(px $t $((Tu + 56))))) click 1
        sleep 1
        import -window root "$work/maze.png"
        # Cell 1 of maze 1 is a wall: drawn at the cell's pixel size.
        local C=$(px $t 20)
        convert "$work/maze.png" -crop "${C}x${C}+${FX}+${FY}" +repage "$work/cell.png"
        [ "$(pixel "$work/cell.png" 1 1)" != 808000 ] || fail "maze 1 is not drawn after the click"
        if [ $((t % 20)) = 0 ]; then
            # At a whole scale, in exact blocks of its pixels.
            convert "$work/cell.png" -sample 20x20 -sample "${C}x${C}" "$work/blocks.png"
            differing=$(compare -metric AE "$work/cell.png" "$work/blocks.png" null: 2>&1 || true)
            [ "$differing" = 0 ] || fail "the wall tile is not made of blocks ($differing pixels differ)"
        fi
        if [ "$how" = 1 ]; then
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
        cp "$work/maze.png" "${SHOT_DIR:-/tmp}/tottle-scale-${W}x${H}-${t}${how:+-$how}.png" 2>/dev/null || true
        echo "ok at ${W}x${H} ${how:-full screen}: drawn at $t twentieths"
    )
}

check 1920 1080 36
check 2560 1440 40
check 3840 2160 60
check 1920 1080 30 window
check 1920 1080 20 1
