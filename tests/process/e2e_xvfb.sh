#!/usr/bin/env bash
# End to end in a real X server: Xvfb on a free display, the real program on
# SDL2. The window "VORNAKESTRIL" appears, a second copy exits with 0 while the
# first runs, Esc ends the program with 0. Skips (77) without Xvfb or xdotool.
set -u
program=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "SKIP: Xvfb or xdotool missing"; exit 77; }
tmp=$(mktemp -d)
xvfb=""; game=""
cleanup() {
    [ -n "$game" ] && kill -9 "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$tmp/game.err" ] && sed 's/^/program: /' "$tmp/game.err" >&2; exit 1; }

# Xvfb picks a free display number itself and tells us which.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.err" & xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "SKIP: Xvfb did not start: $(head -c 300 "$tmp/xvfb.err")"; exit 77; }
export DISPLAY=":$(head -1 "$tmp/display")"
# The server is ready once a client gets an answer from it.
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
export SDL_AUDIODRIVER=dummy          # no sound card in CI; sound is not what this test is about
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"   # X11 and SDL keep caches to exit
unset VK_BACKEND

"$program" 2>"$tmp/game.err" & game=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^VORNAKESTRIL$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || fail "program ended before its window appeared"
    sleep 0.05
done
[ -n "$window" ] || fail "no window named VORNAKESTRIL appeared"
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
