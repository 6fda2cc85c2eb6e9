#!/usr/bin/env bash
# The real program in a real X server shows its pictures: after start the
# screen holds the title picture, drawn through the sprite blits and presented
# through SDL2, not a blank or single-colour window. Skips (77) without Xvfb or
# ImageMagick.
set -u
program=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v import >/dev/null && command -v convert >/dev/null ||
    { echo "SKIP: Xvfb, xdotool or ImageMagick missing"; exit 77; }
tmp=$(mktemp -d)
xvfb=""; game=""
cleanup() {
    [ -n "$game" ] && kill -9 "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$tmp/game.err" ] && sed 's/^/program: /' "$tmp/game.err" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.err" & xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "SKIP: Xvfb did not start"; exit 77; }
export DISPLAY=":$(head -1 "$tmp/display")"
# The server is ready once a client gets an answer from it.
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset VK_BACKEND

started=$(date +%s)
"$program" 2>"$tmp/game.err" & game=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^VORNAKESTRIL$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || fail "program ended before its window appeared"
    sleep 0.05
done
[ -n "$window" ] || fail "no window named VORNAKESTRIL appeared"

# Give the loader and the first frames time, then look until a picture shows.
shown=""
for _ in $(seq 20); do
    sleep 0.5
    import -window root "$tmp/shot.png" 2>/dev/null || continue
    read -r colours mean < <(convert "$tmp/shot.png" -format "%k %[fx:mean]" info:)
    if [ "${colours:-0}" -gt 200 ] && awk "BEGIN { exit !(${mean:-0} > 0.03) }"; then shown=yes; break; fi
done
[ -n "$shown" ] || fail "the screen shows no picture (colours ${colours:-?}, mean ${mean:-?})"
echo "after $(( $(date +%s) - started )) s a picture shows: $colours colours, mean brightness $mean"
if [ -n "${VK_SHOT_DIR:-}" ]; then cp "$tmp/shot.png" "$VK_SHOT_DIR/title.png"; fi
xdotool key --window "$window" Escape 2>/dev/null
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
exit 0
