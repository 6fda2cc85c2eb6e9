#!/usr/bin/env bash
# End to end through the scenes, in a real X server with the real program on
# SDL2: the title shows in the play field with black at its sides; Enter starts
# stage one, whose scrolling picture differs from the title and moves on; S
# freezes it and S again lets it go on; T brings the title back; Esc ends the
# program with 0. Sound goes to SDL2's disk driver: silent on the title, the
# stage music after Enter. Skips (77) without Xvfb, xdotool or ImageMagick.
#
# Arguments: the program, then its display width, height and play-field x, and
# 1 for a full-screen build (the picture fills an X screen of its own size) or
# 0 for a window build (the window is captured on a larger screen).
set -u
source "$(dirname "$0")/xvfb_lib.sh" "$@"
xvfb_require Xvfb xdotool import convert compare

xvfb_start_for_build
game_start disk

# Non-zero bytes in the disk audio written since byte offset $1.
audio_size() { stat -c %s "$tmp/audio.raw" 2>/dev/null || echo 0; }
loud_bytes() { tail -c +"$(($1 + 1))" "$tmp/audio.raw" | tr -d '\000' | wc -c; }

field=360x${height}+${field_x}+0
whole=${width}x${height}+0+0
sides=()
[ "$field_x" -gt 0 ] && sides+=("${field_x}x${height}+0+0")
right_x=$((field_x + 360))
[ "$right_x" -lt "$width" ] && sides+=("$((width - right_x))x${height}+${right_x}+0")

# The window shows before the pictures are loaded; wait for the title.
wait_for_title "$field"
shot title
for side in "${sides[@]}"; do
    is_zero "$(mean title "$side")" || fail "beside the field ($side) is not black on the title"
done
is_zero "$(mean title $field)" && fail "the title picture is not in the field"
sleep 0.5
title_audio=$(audio_size)
[ "$(loud_bytes 0)" -eq 0 ] || fail "the title is not silent"
echo "title shown, black at its sides"

# O first: no death during the checks (a paced build starts with energy 1, and
# the continue prompt would hold the stage that S is checked on).
key o
leave_title
sleep 2
shot stage1
sleep 0.5
shot stage2
[ "$(differ stage1 stage2 $field)" -gt 0 ] || fail "stage one does not scroll"
[ "$(loud_bytes "$title_audio")" -gt 0 ] || fail "no music after Enter"
echo "Enter started stage one: it scrolls, with music"

# Frozen: two screenshots apart in time are the same.
frozen() {
    for _ in $(seq 10); do
        shot "$1"; sleep 0.4; shot "$2"
        [ "$(differ "$1" "$2" $field)" -eq 0 ] && return 0
    done
    return 1
}
key s
frozen paused1 paused2 || fail "S did not freeze the stage"
key s
sleep 0.5
shot resumed
[ "$(differ paused2 resumed $field)" -gt 0 ] || fail "S again did not let the stage go on"
echo "S froze the stage and S again let it go on"

key t
for _ in $(seq 50); do
    sleep 0.1
    shot title2
    [ "$(differ title title2 $whole)" -eq 0 ] && break
done
[ "$(differ title title2 $whole)" -eq 0 ] || fail "T did not bring back the title"
echo "T showed the title again"

quit_with_escape
