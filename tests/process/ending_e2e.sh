#!/usr/bin/env bash
# The whole game end to end, in a real X server with the real program on
# SDL2, driven by keys as a player would: O (invincible) and Enter on the
# title, then every fire key held through stage one, its boss, stage two and
# its boss, into the ending: the congratulation banner over the live play, the
# ranking with the player's score in its place, the closing lines, the two
# pictures, and the title again. Each scene is recognised in screenshots; the
# run takes about four minutes of real time. Skips (77) without Xvfb, xdotool
# or ImageMagick. With VK_E2E_KEEP set to a folder, the screenshots of each
# scene as it was recognised are kept there.
#
# Arguments as for scenes_e2e.sh: the program, its display width, height and
# play-field x, and 1 for a full-screen build or 0 for a window build.
set -u
source "$(dirname "$0")/xvfb_lib.sh" "$@"
xvfb_require Xvfb xdotool import convert compare identify

xvfb_start_for_build
# The 600-high builds move centred things down by 60 and bottom-anchored ones by 120.
if [ "$height" -eq 600 ]; then centre_y=60; bottom_y=120; else centre_y=0; bottom_y=0; fi
images="$(dirname "$program")/IMAGE"
field=360x${height}+${field_x}+0
whole=${width}x${height}+0+0

game_start dummy
wait_for_title "$field"
digits_prepare
shot title
run_start=$(now)

# Keeps the screenshot by which a scene was recognised under the scene's name.
keep() { cp "$tmp/$1.png" "$tmp/$2.png"; }
# Logs a scene with the time since Enter.
arrived() { log "$(elapsed_since "$started") s: $*"; }

panel() { read_digits "$1" "$field_x" 0 8; }
is_number() { [[ "$1" =~ ^[0-9]+$ ]]; }

# Stage two flies between two girder towers whose four rails run down the
# whole height of the play field at fixed x (the front scenery strip). Each
# rail column's median colour down the field is the rail's, whatever the
# scroll and whatever crosses it; in stage one the same columns show rock and
# space. rails SOURCE X Y OUT: the medians of the four 8-px rails of a field
# whose left edge is at X, over 480 rows from Y, as a 32x1 picture.
rails() {
    local args=() rail
    for rail in 16 44 308 336; do args+=("(" -clone 0 -crop "8x480+$(($2 + rail))+$3" +repage ")"); done
    convert "$1" "${args[@]}" -delete 0 +append -statistic Median 1x480 -crop 32x1+0+240 +repage "$4"
}
rails "$images/BACK/BBACK2S.BMP" 0 0 "$tmp/rails.png"
# Mean colour error (0 to 1) of the screenshot's rail columns.
rails_error() {
    rails "$tmp/$1.png" "$field_x" $(((height - 480) / 2)) "$tmp/rails_shot.png"
    compare -metric MAE "$tmp/rails_shot.png" "$tmp/rails.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}
edge_brightness() {
    convert "$tmp/$1.png" "(" -clone 0 -crop "12x540+$((field_x + 2))+40" +repage ")" \
        "(" -clone 0 -crop "12x540+$((field_x + 346))+40" +repage ")" -delete 0 \
        -format '%[fx:round(255 * mean)] ' info:
}
both_below() { awk -v a="$1" -v b="$2" -v l="$3" 'BEGIN { exit !(a < l && b < l) }'; }
shows() { above 0.02 "$(picture_miss "$1" "$2" "$3" "$4")"; }

# --- Title to stage one -----------------------------------------------------
key o
leave_title
started=$(now)
zero_read() { try_shot poll && reading=$(panel poll) && [ "$reading" = 00000000 ]; }
poll 20 0.2 zero_read || fail "stage one did not start with the score 0 (read ${reading:-nothing})"
keep poll stage1
arrived "stage one, score $reading"
hold_keys c v b n m Shift_L Control_L

# --- Stage one, its boss, stage two -----------------------------------------
# The stage-one boss falls to the ship's fire, or by force 500 s into the stage.
stage_two() {
    game_alive
    try_shot poll || return 1
    rail_error=$(rails_error poll)
    above 0.04 "$rail_error"
}
poll 560 0.5 stage_two || fail "stage two did not come (rail colour error ${rail_error:-?})"
keep poll stage2
reading=$(panel poll)
stage_one_time=$(elapsed_since "$started")
arrived "stage two, score $reading"
is_number "$reading" && [ "$((10#$reading))" -gt 0 ] || fail "no score shown in stage two (read $reading)"
above "$stage_one_time" 490 && echo "NOTE: stage one lasted into the boss's forced end"
stage_two_start=$(now)

# --- Stage two, its boss, the ending -----------------------------------------
# The ending starts with the banner over the star field, the panel still up.
ending() {
    game_alive
    try_shot poll || return 1
    read -r left right < <(edge_brightness poll)
    both_below "$left" "$right" 20 || return 1
    shows poll "$images/MYGOODN.BMP" $((field_x + 30)) 100
}
poll 680 0.5 ending || fail "the ending did not come"
keep poll ending
stage_two_time=$(elapsed_since "$stage_two_start")
arrived "ending: banner over the star field"
above "$stage_two_time" 600 && echo "NOTE: stage two lasted into the boss's forced end"
# Nothing is left to shoot at; the keys go up as a player's hands would.
release_keys
score=""
ranking_rows() {
    local i
    for i in 0 1 2 3 4 5 6; do read_digits "$1" $((field_x + 90)) $((165 + centre_y + 40 * i)) 9; done
}
# The panel shows until the ranking replaces it; its last reading is the score.
ranking() {
    game_alive
    try_shot poll || return 1
    local now_read
    now_read=$(panel poll)
    is_number "$now_read" && score=$now_read
    [ "$(read_digits poll $((field_x + 90)) $((165 + centre_y)) 9)" = 100000000 ]
}
poll 60 0.3 ranking || fail "the ranking did not follow the banner"
keep poll ranking
arrived "ranking"
is_number "$score" || fail "the panel was never read in the ending"
# The high score (500 at start, raised with the score) takes the place of the
# first row that it reaches; the other rows keep their values.
high=$((10#$score > 500 ? 10#$score : 500))
expected=""; placed=""
for value in 100000000 70000000 30000000 20000000 1000000 700000 50000; do
    if [ -z "$placed" ] && [ "$high" -ge "$value" ]; then value=$high; placed=1; fi
    expected+="$(printf '%09d' "$value") "
done
shown="$(ranking_rows ranking | tr '\n' ' ')"
[ "$shown" = "$expected" ] || fail "the ranking reads '$shown', expected '$expected' for the score $score"
echo "the ranking shows the score $score in its place: $shown"

# --- Closing lines, the two pictures, the title again ------------------------
# Seven lines of white text, each on a dark-blue band.
lines() {
    game_alive
    try_shot poll || return 1
    local i args=()
    for i in 0 1 2 3 4 5 6; do
        args+=("(" -clone 0 -crop "40x8+$((field_x + 62))+$((181 + 20 * i))" +repage ")")
    done
    [ "$(convert "$tmp/poll.png" "${args[@]}" -delete 0 -format '%[fx:mean.b - mean.r > 0.3] ' info: |
        tr -d ' \n')" = 1111111 ]
}
poll 60 0.3 lines || fail "the closing lines did not follow the ranking"
keep poll lines
arrived "closing lines"
picture() {
    game_alive
    try_shot poll && shows poll "$1" "$field_x" "$bottom_y"
}
poll 60 0.3 picture "$images/TVXR1.BMP" || fail "the first closing picture did not follow the lines"
keep poll picture1
arrived "first closing picture"
poll 60 0.3 picture "$images/TVXR2.BMP" || fail "the second closing picture did not follow the first"
keep poll picture2
arrived "second closing picture"
title_again() {
    game_alive
    try_shot poll && [ "$(differ title poll "$whole")" -eq 0 ]
}
poll 60 0.3 title_again || fail "the title did not come back after the ending"
keep poll title_again
arrived "the title again"
echo "stage one took $stage_one_time s, stage two $stage_two_time s, the whole run $(elapsed_since "$run_start") s"

quit_with_escape
