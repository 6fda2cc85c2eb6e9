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
program=$1
width=${2:-800}; height=${3:-600}; field_x=${4:-220}; full=${5:-1}
for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
done
tmp=$(mktemp -d)
xvfb=""; game=""
cleanup() {
    [ -n "$game" ] && kill -9 "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    if [ -n "${VK_E2E_KEEP:-}" ]; then rm -rf "$VK_E2E_KEEP"; cp -r "$tmp" "$VK_E2E_KEEP"; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -s "$tmp/game.err" ] && sed 's/^/program: /' "$tmp/game.err" >&2
    exit 1
}

# A full-screen build gets a screen of its own size, so its picture is not scaled.
if [ "$full" -eq 1 ]; then screen=${width}x${height}; else screen=800x600; fi
Xvfb -displayfd 3 -screen 0 ${screen}x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.err" & xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "SKIP: Xvfb did not start: $(head -c 300 "$tmp/xvfb.err")"; exit 77; }
export DISPLAY=":$(head -1 "$tmp/display")"
# The server is ready once a client gets an answer from it.
for _ in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$tmp/audio.raw"
export SDL_DISKAUDIODELAY=10
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset VK_BACKEND

# The window's picture, as the X server shows it.
shot() { timeout 20 import -window "$window" "$tmp/$1.png" 2>/dev/null || fail "screenshot $1 failed"; }
# Mean brightness (0 to 1) of a region WxH+X+Y of a screenshot.
mean() { convert "$tmp/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# Pixels that differ between two screenshots in a region.
differ() {
    convert "$tmp/$1.png" -crop "$3" +repage "$tmp/a.png"
    convert "$tmp/$2.png" -crop "$3" +repage "$tmp/b.png"
    compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1 | cut -d' ' -f1
}
is_zero() { awk -v v="$1" 'BEGIN { exit !(v + 0 == 0) }'; }
# Keys are held a moment, as a hand does: the title reads a key only while it
# is down, and a press and release handled before the same frame go unseen.
key() {
    echo "$(date +%T) key $1"
    xdotool keydown --clearmodifiers "$1"; sleep 0.3; xdotool keyup "$1"
}
# Non-zero bytes in the disk audio written since byte offset $1.
audio_size() { stat -c %s "$tmp/audio.raw" 2>/dev/null || echo 0; }
loud_bytes() { tail -c +"$(($1 + 1))" "$tmp/audio.raw" | tr -d '\000' | wc -c; }

"$program" 2>"$tmp/game.err" & game=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^VORNAKESTRIL$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$game" 2>/dev/null || fail "program ended before its window appeared"
    sleep 0.05
done
[ -n "$window" ] || fail "no window named VORNAKESTRIL appeared"

field=360x${height}+${field_x}+0
whole=${width}x${height}+0+0
sides=()
[ "$field_x" -gt 0 ] && sides+=("${field_x}x${height}+0+0")
right_x=$((field_x + 360))
[ "$right_x" -lt "$width" ] && sides+=("$((width - right_x))x${height}+${right_x}+0")

# The window shows before the pictures are loaded; wait for the title. The
# window found first may be replaced while the display is set up.
for _ in $(seq 150); do
    kill -0 "$game" 2>/dev/null || fail "program ended before showing the title"
    found=$(xdotool search --name '^VORNAKESTRIL$' 2>/dev/null | tail -1)
    [ -n "$found" ] && window=$found
    timeout 20 import -window "$window" "$tmp/title.png" 2>/dev/null || { sleep 0.1; continue; }
    is_zero "$(mean title $field)" || break
    sleep 0.1
done
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
sleep 0.5
shot title
for side in "${sides[@]}"; do
    is_zero "$(mean title "$side")" || fail "beside the field ($side) is not black on the title"
done
is_zero "$(mean title $field)" && fail "the title picture is not in the field"
sleep 0.5
title_audio=$(audio_size)
[ "$(loud_bytes 0)" -eq 0 ] || fail "the title is not silent"
echo "title shown, black at its sides"

# A key can arrive before the window has the keyboard; Enter is sent again
# if the title is still there (a second Enter in the stage does nothing).
# O first: no death during the checks (a paced build starts with energy 1, and
# the continue prompt would hold the stage that S is checked on).
key o
key Return
for attempt in $(seq 60); do
    sleep 0.1
    shot stage1
    [ "$(differ title stage1 $field)" -gt 10000 ] && break
    [ "$attempt" -eq 30 ] && key Return
done
[ "$(differ title stage1 $field)" -gt 10000 ] || fail "Enter did not leave the title"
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

key Escape
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game" 2>/dev/null && fail "Esc did not end the program"
wait "$game"; code=$?; game=""
[ "$code" -eq 0 ] || fail "program ended with $code after Esc, expected 0"
echo "Esc ended the program with 0"
