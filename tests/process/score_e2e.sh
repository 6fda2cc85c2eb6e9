#!/usr/bin/env bash
# End to end in a real X server with the real program on SDL2: shooting
# enemies raises the score that the panel shows. An invincible ship starts
# stage one, the panel reads 00000000; with every fire key held the first
# enemies go down and the panel reads a higher score, and a moment later no
# lower one. The panel's digits are read from the screenshots by matching them
# against the game's digit picture. Skips (77) without Xvfb, xdotool or
# ImageMagick.
#
# Arguments as for scenes_e2e.sh: the program, its display width, height and
# play-field x, and 1 for a full-screen build or 0 for a window build.
set -u
source "$(dirname "$0")/xvfb_lib.sh" "$@"
xvfb_require Xvfb xdotool import convert compare

xvfb_start_for_build
game_start dummy
field=360x${height}+${field_x}+0
wait_for_title "$field"
digits_prepare
shot title

# The score's lower eight digits, 20 px apart, along the top of the play field.
panel() { try_shot "$1" && read_digits "$1" "$field_x" 0 8; }

# O: no death, so no continue prompt can stop the stage (a paced build starts
# with energy 1).
key o
leave_title
started=$(now)

# The title's picture dissolves for a moment; then the panel shows 0.
zero_read() { reading=$(panel start) && [ "$reading" = 00000000 ]; }
poll 20 0.2 zero_read || fail "the panel does not read 00000000 at the stage start (read ${reading:-nothing})"
echo "stage one started, the panel reads $reading"

# The first enemies come at about 6 s into the stage and cross the ship's fire.
hold_keys c v b n m Shift_L Control_L
higher_read() { reading=$(panel scored) && [[ "$reading" =~ ^[0-9]{8}$ ]] && [ "$((10#$reading))" -gt 0 ]; }
poll 90 0.3 higher_read || fail "the score did not rise while the ship fired (last read ${reading:-nothing})"
first=$reading
echo "$(elapsed_since "$started") s into the stage the panel reads $first"

sleep 0.5
after_read() { reading=$(panel later) && [[ "$reading" =~ ^[0-9]{8}$ ]]; }
poll 10 0.2 after_read || fail "the panel no longer reads as digits (read ${reading:-nothing})"
[ "$((10#$reading))" -ge "$((10#$first))" ] || fail "the score went down from $first to $reading"
echo "a moment later it reads $reading"
release_keys

quit_with_escape
