#!/usr/bin/env bash
# Bad files, end to end: the real program on the headless backend, started
# from a copy of its folder in which one file is damaged per case. Every
# failing picture or sound load must say so on stderr (the error box's text),
# music fails silently, and in every case the game still gets from the title
# into stage one (Enter) and ends with 0 on Esc.
#
# Arguments: the program, the folder holding IMAGE/, SOUND/ and MIDI/, a
# working folder, and optionally how many cases to run at once (default 3).
# VK_BADFILE_CASES='regex' runs only the cases whose name matches.
set -u
program=$1
assets=$2
work=$3
jobs=${4:-3}

picture_message='elDraw::LoadObject : BMPファイルを読み込めません'
sound_message='elSound::LoadObject : '
box_title='エラー発生: '

# name | file | damage | argument [| expected message, where not the file's kind]
cases=(
    "intact|-|none|"
    "picture missing|IMAGE/TITLEC.BMP|missing|"
    "picture empty|IMAGE/TITLEC.BMP|truncate|0"
    "picture cut at 2|IMAGE/TITLEC.BMP|truncate|2"
    "picture cut at 14|IMAGE/TITLEC.BMP|truncate|14"
    "picture cut at 40|IMAGE/TITLEC.BMP|truncate|40"
    "picture cut at 54|IMAGE/TITLEC.BMP|truncate|54"
    "picture cut in the pixels|IMAGE/TITLEC.BMP|truncate|half"
    "picture is a WAV|IMAGE/TITLEC.BMP|other|SOUND/SHOT.WAV"
    "picture claims 65535x65535|IMAGE/TITLEC.BMP|patch32|18:65535 22:65535"
    "picture claims 2^31-1 wide|IMAGE/TITLEC.BMP|patch32|18:2147483647"
    "picture claims -2^31 high|IMAGE/TITLEC.BMP|patch32|22:2147483648"
    "picture is a folder|IMAGE/TITLEC.BMP|directory|"
    "stage picture missing|IMAGE/BACK/BBACK1S.BMP|missing|"
    "stage picture cut in the pixels|IMAGE/BACK/BBACK1S.BMP|truncate|half"
    "sound missing|SOUND/SHOT.WAV|missing|"
    "sound empty|SOUND/SHOT.WAV|truncate|0"
    "sound cut at 4|SOUND/SHOT.WAV|truncate|4"
    "sound cut at 12|SOUND/SHOT.WAV|truncate|12"
    "sound cut at 30|SOUND/SHOT.WAV|truncate|30"
    "sound cut at 44|SOUND/SHOT.WAV|truncate|44"
    "sound cut in the samples|SOUND/SHOT.WAV|truncate|half"
    "sound is a BMP|SOUND/SHOT.WAV|other|IMAGE/COIN1.BMP"
    # The chunks inside are whole: the sound is read and plays, as it should.
    "sound RIFF size huge|SOUND/SHOT.WAV|patch32|4:4294967280|none"
    "sound fmt size huge|SOUND/SHOT.WAV|patch32|16:4294967280"
    "sound fmt size 2|SOUND/SHOT.WAV|patch32|16:2"
    "sound data size huge|SOUND/SHOT.WAV|patch32|40:4294967280"
    "sound data size past the end|SOUND/SHOT.WAV|patch32|40:6200"
    "sound is a folder|SOUND/SHOT.WAV|directory|"
    "music missing|MIDI/VNKT1.MID|missing|"
    "music empty|MIDI/VNKT1.MID|truncate|0"
    "music cut at 4|MIDI/VNKT1.MID|truncate|4"
    "music cut at 14|MIDI/VNKT1.MID|truncate|14"
    "music cut at 30|MIDI/VNKT1.MID|truncate|30"
    "music cut in a track|MIDI/VNKT1.MID|truncate|half"
    "music is a WAV|MIDI/VNKT1.MID|other|SOUND/SHOT.WAV"
    "music header size huge|MIDI/VNKT1.MID|patch32be|4:4294967280"
    "music track size huge|MIDI/VNKT1.MID|patch32be|18:4294967280"
    "music is a folder|MIDI/VNKT1.MID|directory|"
)

# Times count from the first frame shown. The title stands still, so its two
# captures match; the stage moves, so its two differ, and from the title.
script='300 shot title1.ppm
700 shot title2.ppm
800 down Enter
1100 up Enter
2600 shot stage1.ppm
3400 shot stage2.ppm
3500 down Escape
3700 up Escape'

# Writes a 32-bit value at an offset of a file, little- or big-endian.
patch32() {  # file offset value big-endian(0/1)
    python3 - "$@" <<'PY'
import struct, sys
path, offset, value, be = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1"
with open(path, "r+b") as f:
    f.seek(offset)
    f.write(struct.pack(">I" if be else "<I", value))
PY
}

damage() {  # dir file kind argument
    local dir=$1 file=$2 kind=$3 arg=$4
    local target=$dir/$file original=$assets/$file
    [ "$kind" = none ] && return 0
    rm -f "$target"   # the tree is linked to the originals: never write through a link
    case $kind in
        missing) ;;
        truncate)
            local n=$arg
            [ "$n" = half ] && n=$(( $(stat -c %s "$original") / 2 ))
            head -c "$n" "$original" >"$target" ;;
        other) cp "$assets/$arg" "$target" ;;
        patch32|patch32be)
            cp "$original" "$target"
            local be=0 pair
            [ "$kind" = patch32be ] && be=1
            for pair in $arg; do patch32 "$target" "${pair%%:*}" "${pair#*:}" "$be"; done ;;
        directory) mkdir "$target" ;;
    esac
}

# One case, in a folder of its own; prints "name|outcome|error box|stage|exit".
run_case() {  # index
    local name file kind arg expect
    IFS='|' read -r name file kind arg expect <<<"${cases[$1]}"
    local dir; dir=$(mktemp -d "$work/case.XXXXXX")
    ln "$program" "$dir/vornakestril" 2>/dev/null || cp "$program" "$dir/vornakestril"
    cp -al "$assets/IMAGE" "$assets/SOUND" "$assets/MIDI" "$dir/" 2>/dev/null ||
        cp -r "$assets/IMAGE" "$assets/SOUND" "$assets/MIDI" "$dir/"
    damage "$dir" "$file" "$kind" "$arg"
    printf '%s\n' "$script" >"$dir/script"

    # A display name of its own, so that parallel copies hold separate instance locks.
    (cd "$dir" && VK_BACKEND=headless DISPLAY=":vk-badfile-$$-$1" VK_HEADLESS_SCRIPT=script \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        timeout -k 5 60 ./vornakestril >out 2>err)
    local code=$?

    local pictures sounds boxes message expected=none
    pictures=$(grep -cF "$picture_message" "$dir/err")
    sounds=$(grep -cF "$sound_message" "$dir/err")
    boxes=$(grep -cF "$box_title" "$dir/err")
    message=none
    [ "$pictures" -gt 0 ] && message=picture
    [ "$sounds" -gt 0 ] && { [ "$message" = none ] && message=sound || message="$message+sound"; }
    case $file in IMAGE/*) expected=picture ;; SOUND/*) expected=sound ;; esac
    [ -n "$expect" ] && expected=$expect

    local stage=no
    if [ -s "$dir/stage2.ppm" ] && cmp -s "$dir/title1.ppm" "$dir/title2.ppm" &&
       ! cmp -s "$dir/title2.ppm" "$dir/stage1.ppm" && ! cmp -s "$dir/stage1.ppm" "$dir/stage2.ppm"; then
        stage=yes
    fi

    local outcome=ok
    [ "$message" = "$expected" ] || outcome=FAIL
    # Music fails silently, and an intact folder says nothing: no error box line at all.
    [ "$expected" = none ] && [ "$boxes" -ne 0 ] && outcome=FAIL
    [ "$stage" = yes ] || outcome=FAIL
    [ "$code" -eq 0 ] || outcome=FAIL
    if [ "$outcome" = FAIL ]; then
        sed "s/^/  $name: /" "$dir/err" >&2
        echo "  $name: kept in $dir" >&2
    else
        rm -rf "$dir"
    fi
    printf '%s|%s|%s|%s|%s\n' "$name" "$outcome" "$message" "$stage" "$code"
}

mkdir -p "$work"
results=$(mktemp "$work/results.XXXXXX")
trap 'rm -f "$results"' EXIT
running=0
for i in "${!cases[@]}"; do
    if [ -n "${VK_BADFILE_CASES:-}" ] && ! [[ "${cases[$i]%%|*}" =~ $VK_BADFILE_CASES ]]; then continue; fi
    run_case "$i" >>"$results" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

failed=0
printf '%-34s %-7s %-13s %-6s %s\n' case outcome "error box" stage exit
while IFS='|' read -r name outcome message stage code; do
    printf '%-34s %-7s %-13s %-6s %s\n' "$name" "$outcome" "$message" "$stage" "$code"
    [ "$outcome" = ok ] || failed=$((failed + 1))
done <"$results"
[ "$failed" -eq 0 ] || { echo "$failed case(s) failed"; exit 1; }
echo "all cases passed"
