#!/usr/bin/env bash
# The real program in a real X server shows its pictures: after start the
# screen holds the title picture, drawn through the sprite blits and presented
# through SDL2, not a blank or single-colour window. Skips (77) without Xvfb or
# ImageMagick.
set -u
source "$(dirname "$0")/../process/xvfb_lib.sh" "$@"
xvfb_require Xvfb xdotool import convert

xvfb_start 1024x768
started=$(date +%s)
game_start dummy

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
