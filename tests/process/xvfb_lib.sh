# Shared by the end-to-end runs of the real program on SDL2 in a private X
# server: start Xvfb, start the program and find its window, hold keys, take
# screenshots and measure regions of them. Sourced, not run.
#
# Sourced with the script's arguments: the program, its display width, height
# and play-field x, and 1 for a full-screen build (the picture fills an X
# screen of its own size) or 0 for a window build (the window is captured on a
# larger screen). The caller then calls, in this order: xvfb_require (tools),
# xvfb_start_for_build (or xvfb_start with a screen size), game_start (SDL
# audio driver), wait_for_title.
# Screenshots are PNG files in $tmp named by their first argument; regions are
# ImageMagick geometries WxH+X+Y in window coordinates. When VK_E2E_KEEP names
# a folder, the run's screenshots and logs are copied there at exit.

program=${1:-}
width=${2:-800}; height=${3:-600}; field_x=${4:-220}; full=${5:-1}
tmp=""; xvfb=""; game=""; window=""; held=()

# Exits with 77 (skipped) when a tool is missing.
xvfb_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 77; }
    done
}

xvfb_cleanup() {
    [ ${#held[@]} -gt 0 ] && [ -n "${DISPLAY:-}" ] && timeout 5 xdotool keyup "${held[@]}" 2>/dev/null
    [ -n "$game" ] && kill -9 "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    if [ -n "${VK_E2E_KEEP:-}" ] && [ -n "$tmp" ]; then rm -rf "$VK_E2E_KEEP"; cp -r "$tmp" "$VK_E2E_KEEP"; fi
    [ -n "$tmp" ] && rm -rf "$tmp"
}

fail() {
    echo "FAIL: $*"
    [ -s "$tmp/game.err" ] && sed 's/^/program: /' "$tmp/game.err" >&2
    # Whether the X server was still there tells a program fault from a lost server.
    if [ -n "$xvfb" ]; then
        if ! kill -0 "$xvfb" 2>/dev/null; then echo "Xvfb had ended" >&2
        elif ! timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1; then echo "Xvfb runs but does not answer" >&2
        else echo "Xvfb runs and answers" >&2; fi
        [ -s "$tmp/xvfb.err" ] && sed 's/^/Xvfb: /' "$tmp/xvfb.err" | tail -5 >&2
    fi
    exit 1
}

# Seconds since the epoch, with fractions, for deadlines and timings.
now() { date +%s.%N; }
elapsed_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }
log() { echo "$(date +%T) $*"; }

# Starts Xvfb with a screen of WxH on a display it chooses itself; skips (77)
# if it does not come up. Further arguments go to Xvfb. No reset: by default
# the server starts over when its last client leaves, and a client that
# connects just then (the program, right after one of our xdotool calls) can
# be closed with the rest.
xvfb_start() {
    tmp=$(mktemp -d)
    trap xvfb_cleanup EXIT
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset "${@:2}" 3>"$tmp/display" 2>"$tmp/xvfb.err" & xvfb=$!
    local i
    for i in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
    [ -s "$tmp/display" ] || { echo "SKIP: Xvfb did not start: $(head -c 300 "$tmp/xvfb.err")"; exit 77; }
    export DISPLAY=":$(head -1 "$tmp/display")"
    # The server is ready once a client gets an answer from it.
    for i in $(seq 200); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
}

# A full-screen build gets a screen of its own size, so its picture is not
# scaled. Arguments go to Xvfb.
xvfb_start_for_build() {
    if [ "$full" -eq 1 ]; then xvfb_start "${width}x${height}" "$@"; else xvfb_start 800x600 "$@"; fi
}

# Starts the program with the given SDL audio driver ("disk" writes the sound
# to $tmp/audio.raw) and waits for its window.
game_start() {
    export SDL_AUDIODRIVER=${1:-dummy}
    if [ "$SDL_AUDIODRIVER" = disk ]; then
        export SDL_DISKAUDIOFILE="$tmp/audio.raw"
        export SDL_DISKAUDIODELAY=10
    fi
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"   # X11 and SDL keep caches to exit
    unset VK_BACKEND
    "$program" 2>"$tmp/game.err" & game=$!
    local i
    for i in $(seq 200); do
        window=$(xdotool search --name '^VORNAKESTRIL$' 2>/dev/null | head -1)
        [ -n "$window" ] && return 0
        kill -0 "$game" 2>/dev/null || fail "program ended before its window appeared"
        sleep 0.05
    done
    fail "no window named VORNAKESTRIL appeared"
}

# The window found first may be replaced while the display is set up.
window_refresh() {
    local found
    found=$(xdotool search --name '^VORNAKESTRIL$' 2>/dev/null | tail -1)
    [ -n "$found" ] && window=$found
    return 0
}

# There is no window manager: the keyboard goes where it is sent.
window_focus() {
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || timeout 5 xdotool windowfocus "$window" 2>/dev/null
}

game_gone() { ! kill -0 "$game" 2>/dev/null; }
game_alive() { kill -0 "$game" 2>/dev/null || fail "the program ended unexpectedly"; }

# The window's picture, as the X server shows it: try_shot NAME [SECONDS].
# An import of a window that goes away meanwhile waits for ever, hence the
# time limit; shot tries again with a longer one before it gives up.
try_shot() { timeout "${2:-5}" import -window "$window" "$tmp/$1.png" 2>/dev/null; }
shot() { try_shot "$1" || try_shot "$1" 20 || fail "screenshot $1 failed"; }
# Mean brightness (0 to 1) of a region of a screenshot.
mean() { convert "$tmp/$1.png" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# Pixels that differ between two screenshots in a region.
differ() {
    convert "$tmp/$1.png" -crop "$3" +repage "$tmp/a.png"
    convert "$tmp/$2.png" -crop "$3" +repage "$tmp/b.png"
    compare -metric AE "$tmp/a.png" "$tmp/b.png" null: 2>&1 | cut -d' ' -f1
}
is_zero() { awk -v v="$1" 'BEGIN { exit !(v + 0 == 0) }'; }
# True when a number is above a limit; both may have fractions.
above() { awk -v v="$1" -v l="$2" 'BEGIN { exit !(v + 0 > l + 0) }'; }

# The title is up once the play field ($1) is no longer black. The program
# loads its pictures after its window shows, and the first window may be
# replaced by another while the display is set up.
wait_for_title() {
    title_shown() {
        kill -0 "$game" 2>/dev/null || fail "program ended before showing the title"
        window_refresh
        try_shot title 2 && ! is_zero "$(mean title "$1")"
    }
    poll 120 0.1 title_shown "$1" || fail "no title picture in the play field"
    window_focus
    sleep 0.5
}

# Keys are held a moment, as a hand does: the title reads a key only while it
# is down, and a press and release handled before the same frame go unseen.
key() {
    log "key $1"
    xdotool keydown --clearmodifiers "$1"; sleep 0.3; xdotool keyup "$1"
}
# Keys pressed and left down (no --clearmodifiers: Shift and Control are
# among them); release_keys lets go of all of them.
hold_keys() {
    log "hold $*"
    held+=("$@")
    xdotool keydown "$@"
}
release_keys() {
    [ ${#held[@]} -gt 0 ] || return 0
    log "release ${held[*]}"
    xdotool keyup "${held[@]}"
    held=()
}

# Runs a check every `pause` seconds until it succeeds or `limit` seconds
# have passed: poll LIMIT PAUSE COMMAND...; fails only by returning 1.
poll() {
    local limit=$1 pause=$2 start
    shift 2
    start=$(now)
    while :; do
        "$@" && return 0
        above "$(elapsed_since "$start")" "$limit" && return 1
        sleep "$pause"
    done
}

# Enter on the title, and waits until the field no longer shows the "title"
# screenshot (into "stage"). A key can arrive before the window has the
# keyboard, so Enter is sent once more if the title is still there; a second
# Enter in the stage does nothing.
leave_title() {
    key Return
    left_title() { try_shot stage && [ "$(differ title stage "$field")" -gt 10000 ]; }
    poll 3 0.1 left_title || { key Return; poll 20 0.1 left_title || fail "Enter did not leave the title"; }
}

# Ends the program with Esc (sent again if the first is not seen) and checks
# that it exits with 0.
quit_with_escape() {
    local _ code
    for _ in 1 2 3; do
        window_refresh
        window_focus
        key Escape
        poll 3 0.05 game_gone && break
    done
    kill -0 "$game" 2>/dev/null && fail "Esc did not end the program"
    wait "$game"; code=$?; game=""
    [ "$code" -eq 0 ] || fail "program ended with $code after Esc, expected 0"
    echo "Esc ended the program with 0"
}

# Reading digits from a screenshot. Score and ranking digits are drawn from
# the game's own digit picture (ten 20x25 cells side by side, black is
# transparent), so a screen cell is read as the digit whose drawn pixels it
# shows; the background shows through the transparent ones and is ignored.
digits_prepare() {
    local picture
    picture="$(dirname "$program")/IMAGE/SUJI09_2.BMP"
    [ -r "$picture" ] || fail "no digit picture at $picture"
    convert "$picture" -crop 20x25 +repage +adjoin "$tmp/digit%d.png"
    convert "$tmp"/digit[0-9].png -fill white +opaque black +adjoin "$tmp/mask%d.png"
    read -r -a digit_pixels < <(convert "$tmp"/mask[0-9].png -colorspace Gray -format '%[fx:round(mean*500)] ' info:)
    [ ${#digit_pixels[@]} -eq 10 ] || fail "could not cut the digit picture into ten digits"
}
# read_digits SHOT X Y N: the N digits of the cells from (X, Y) rightwards, a
# "?" for a cell that matches no digit closely. One ImageMagick call: for each
# digit, the cells masked to that digit's drawn pixels and compared with it;
# colours may be off by the 16-bit back buffer's rounding, hence the
# threshold. The result, scaled to one pixel per cell and digit, is the
# fraction of each cell's area where a pixel of the digit is missing.
read_digits() {
    local d n=$4 args=() copies=()
    [ "$n" -gt 1 ] && copies=(-duplicate $((n - 1)))
    for d in 0 1 2 3 4 5 6 7 8 9; do
        args+=("(" -clone 0 "(" "$tmp/mask$d.png" "${copies[@]}" +append ")" -compose multiply -composite
               "(" "$tmp/digit$d.png" "${copies[@]}" +append ")" -compose difference -composite ")")
    done
    convert "$tmp/$1.png" -crop "$((20 * n))x25+$2+$3" +repage "${args[@]}" -delete 0 -append \
        -colorspace Gray -threshold 15% -scale "${n}x10!" -depth 16 -compress none pgm:- |
        tail -n +4 | tr -s ' \n' '\n' | grep . |
        awk -v n="$n" -v pixels="${digit_pixels[*]}" '
            BEGIN { split(pixels, count, " ") }
            { d = int((NR - 1) / n); c = (NR - 1) % n; miss = $1 / 65535 * 500 / count[d + 1]
              if (!(c in best) || miss < best[c]) { best[c] = miss; digit[c] = d } }
            END { for (c = 0; c < n; ++c) printf "%s", (best[c] < 0.1 ? digit[c] : "?"); print "" }'
}

# picture_miss SHOT PICTURE X Y: the fraction (0 to 1) of the picture's drawn
# (non-black) pixels that the screenshot does not show at (X, Y).
picture_miss() {
    local size
    size=$(identify -format '%wx%h' "$2") || fail "cannot read $2"
    convert "$tmp/$1.png" -crop "$size+$3+$4" +repage "(" "$2" -fill white +opaque black ")" \
        "(" -clone 0 -clone 1 -compose multiply -composite "$2" -compose difference -composite \
            -colorspace Gray -threshold 15% ")" -delete 0 -format '%[fx:mean] ' info: |
        awk '{ print ($1 > 0 ? $2 / $1 : 1) }'
}
