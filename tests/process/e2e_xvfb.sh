#!/usr/bin/env bash
# End to end in a real X server: Xvfb on a free display, the real program on
# SDL2. The window "VORNAKESTRIL" appears, a second copy exits with 0 while the
# first runs, Esc ends the program with 0. Skips (77) without Xvfb or xdotool.
set -u
source "$(dirname "$0")/xvfb_lib.sh" "$@"
xvfb_require Xvfb xdotool

xvfb_start 1024x768
game_start dummy          # no sound card in CI; sound is not what this test is about
echo "window $window appeared on $DISPLAY"

timeout 10 "$program" 2>/dev/null; code=$?
[ "$code" -eq 0 ] || fail "second copy exited with $code, expected 0"
kill -0 "$game" 2>/dev/null || fail "first copy stopped when the second started"
echo "second copy exited with 0"

# The full-screen window can be replaced while the display is set up, so the
# window is looked up again before each try; the key is held a moment.
for _ in 1 2 3; do
    found=$(xdotool search --name '^VORNAKESTRIL$' 2>/dev/null | tail -1)
    [ -n "$found" ] && window=$found
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
    sleep 0.2
    xdotool keydown --clearmodifiers Escape 2>/dev/null; sleep 0.2; xdotool keyup Escape 2>/dev/null
    for _ in $(seq 60); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$game" 2>/dev/null || break
done
kill -0 "$game" 2>/dev/null && fail "Esc did not end the program"
wait "$game"; code=$?; game=""
[ "$code" -eq 0 ] || fail "program ended with $code after Esc, expected 0"
echo "Esc ended the program with 0"
