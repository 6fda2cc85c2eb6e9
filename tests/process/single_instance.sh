#!/usr/bin/env bash
# Single instance with real processes, without a display: the program runs on
# the headless backend in a session of its own (a DISPLAY name nobody uses).
#   1. a first copy runs; a second exits with 0 at once and the first keeps running;
#   2. the first is killed (no clean-up at all); a new copy starts and runs;
#   3. that copy ends on SIGTERM through its close path with 0.
set -u
program=$1
export VK_BACKEND=headless
export DISPLAY=":vk-single-instance-$$"
lock="VORNAKESTRIL:ElMutex@$(id -u)/$DISPLAY"
first=""; third=""
cleanup() { for p in $first $third; do kill -9 "$p" 2>/dev/null; done; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

lock_held() { grep -qF "@$lock" /proc/net/unix; }
wait_for_lock() {  # pid
    for _ in $(seq 100); do
        lock_held && return 0
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

"$program" & first=$!
wait_for_lock "$first" || fail "first copy did not take the lock"

start=$(date +%s%N)
timeout 10 "$program"; code=$?   # a copy that did not give way would run until the timeout
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$code" -eq 0 ] || fail "second copy exited with $code, expected 0"
[ "$elapsed" -lt 8000 ] || fail "second copy took ${elapsed} ms to give way"
kill -0 "$first" 2>/dev/null || fail "first copy stopped when the second started"
echo "second copy gave way in ${elapsed} ms; first still running"

kill -9 "$first"; wait "$first" 2>/dev/null; first=""
"$program" & third=$!
wait_for_lock "$third" || fail "a new copy did not start after the first was killed"
sleep 0.3
kill -0 "$third" 2>/dev/null || fail "the new copy stopped"
echo "a new copy runs after the first was killed"

kill -TERM "$third"
for _ in $(seq 100); do kill -0 "$third" 2>/dev/null || break; sleep 0.05; done
wait "$third"; code=$?; third=""
[ "$code" -eq 0 ] || fail "close request ended the program with $code, expected 0"
lock_held && fail "lock still held after the program ended"
echo "close request ended the program with 0"
