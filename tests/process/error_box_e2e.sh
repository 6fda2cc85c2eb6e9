#!/usr/bin/env bash
# The error box end to end, in a real X server with the real program on SDL2,
# started from a copy of its folder with a picture missing (one only the
# ending draws, so the title and the stage look as usual).
#
# Mode "shown": a box titled "エラー発生" comes up with the failing operation
# and its Japanese message, and the program waits: no title while it is up.
# Enter on the box closes it; the focus goes back to the game window, as a
# desktop would give it; the title shows, Enter starts stage one, Esc ends the
# program with 0.
# Mode "unshown": the X server has none of the core fonts the box is drawn
# with. The error's line on stderr is followed by one saying the box cannot
# be shown and why, and the game goes on to the title without waiting; Esc
# ends it with 0.
#
# Arguments: the program, its display width, height and play-field x, 1 for a
# full-screen build or 0 for a window build, and the mode. Skips (77) without
# Xvfb, xdotool, xwininfo or ImageMagick.
set -u
source "$(dirname "$0")/xvfb_lib.sh" "$@"
mode=${6:-shown}
xvfb_require Xvfb xdotool xwininfo import convert compare

missing=IMAGE/MYGOODN.BMP
error_line='エラー発生: elDraw::LoadObject : BMPファイルを読み込めません'
# The box draws its text in the characters of the locale: a UTF-8 one, as on
# a desktop, or the Japanese part would be left out.
export LC_ALL=C.UTF-8

if [ "$mode" = unshown ]; then xvfb_start_for_build -fp built-ins; else xvfb_start_for_build; fi

folder=$tmp/folder
mkdir "$folder"
ln "$program" "$folder/vornakestril" 2>/dev/null || cp "$program" "$folder/vornakestril"
for part in IMAGE SOUND MIDI; do
    cp -al "$(dirname "$program")/$part" "$folder/" 2>/dev/null || cp -r "$(dirname "$program")/$part" "$folder/"
done
rm "$folder/$missing"   # a link of its own: the original stays
program=$folder/vornakestril

field=360x${height}+${field_x}+0

# The box is a top-level window of its own; xdotool cannot match its UTF-8
# name, xwininfo shows it.
box=""
box_window() { xwininfo -root -children 2>/dev/null | awk '$2 == "\"エラー発生\":" { print $1; exit }'; }
box_up() {
    game_alive
    grep -q 'cannot show the error box' "$tmp/game.err" && fail "$(grep 'cannot show the error box' "$tmp/game.err")"
    box=$(box_window)
    [ -n "$box" ]
}
box_gone() { game_alive; [ -z "$(box_window)" ]; }
error_reported() { game_alive; grep -qxF "$error_line" "$tmp/game.err"; }

game_start dummy

if [ "$mode" = unshown ]; then
    poll 60 0.1 error_reported || fail "no line on stderr for $missing"
    poll 5 0.1 grep -q '^sdl: cannot show the error box' "$tmp/game.err" || fail "no line saying the box is not shown"
    follow=$(grep -A1 -xF "$error_line" "$tmp/game.err" | sed -n 2p)
    [[ "$follow" =~ ^"sdl: cannot show the error box: ".+ ]] ||
        fail "the error's line is followed by '$follow', not by the reason the box is not shown"
    echo "stderr: $follow"
    wait_for_title "$field"
    [ -z "$(box_window)" ] || fail "a box came up after all"
    echo "the title followed without a box"
    quit_with_escape
    exit 0
fi

poll 60 0.1 box_up || fail "no window titled エラー発生 appeared"
error_reported || fail "the box is up without its line on stderr"
echo "box $box titled エラー発生 is up"

# Its text, light on the box's dark face above the button. The Latin part
# alone ("elDraw::LoadObject : BMP") spans about 170 pixels; with the
# Japanese message drawn it spans about twice that. (A window build's box
# may stand partly beyond the screen's right edge; the capture keeps what is
# on the screen.)
timeout 10 import -window "$box" "$tmp/box.png" 2>/dev/null || fail "screenshot of the box failed"
read -r box_w box_h < <(identify -format '%w %h' "$tmp/box.png")
convert "$tmp/box.png" -crop "${box_w}x$((box_h - 50))+0+0" +repage -colorspace Gray -threshold 50% "$tmp/text.png"
extent=$(convert "$tmp/text.png" -format '%@' info:)
text_w=${extent%%x*}
text_x=${extent#*+}; text_x=${text_x%%+*}
[ "$text_w" -ge 300 ] || fail "the box's text spans $text_w pixels ($extent): the Japanese message is not drawn"
japanese=$(convert "$tmp/text.png" -crop "$((box_w - text_x - 200))x$((box_h - 50))+$((text_x + 200))+0" +repage \
    -format '%[fx:round(mean * w * h)]' info:)
[ "$japanese" -ge 200 ] || fail "only $japanese text pixels where the Japanese message should be"
echo "the box shows its text: $extent, $japanese pixels beyond the Latin part"

# While the box is up the program waits: the play field stays black where
# the box does not cover it.
window_refresh
read -r box_y < <(xwininfo -id "$box" | awk '/Absolute upper-left Y/ { print $NF }')
read -r window_y < <(xwininfo -id "$window" | awk '/Absolute upper-left Y/ { print $NF }')
rows=$((box_y - window_y))
[ "$rows" -gt "$height" ] && rows=$height
[ "$rows" -ge 50 ] || fail "the box covers the play field ($rows rows above it)"
above_box=360x${rows}+${field_x}+0
for n in 1 2; do
    shot "waiting$n"
    is_zero "$(mean "waiting$n" "$above_box")" || fail "the play field shows a picture while the box is up"
    [ "$n" -eq 1 ] && sleep 1.5
done
box_up || fail "the box closed by itself"
echo "the program waits behind the box"

# Enter on the box closes it (sent again if the first is not seen).
for _ in 1 2 3; do
    timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null || timeout 5 xdotool windowfocus "$box" 2>/dev/null
    key Return
    poll 3 0.1 box_gone && break
done
box_gone || fail "Enter did not close the box"
echo "Enter closed the box"

# No window manager gives the focus back to the game window: the test does,
# as a desktop would (a full-screen build runs no frame while it is not the
# active application). What the box covered keeps its pixels until the
# program draws there, so the title is looked for above it.
window_refresh
window_focus
wait_for_title "$above_box"
shot title
is_zero "$(mean title "$field")" && fail "the title picture is not in the field"
leave_title
echo "the title and stage one followed"

quit_with_escape
