#!/usr/bin/env bash
# A real click on the showcase scene in a real window: Xvfb is the display, xdotool moves the mouse there and
# presses its button, SDL hands the events to the game's input, and the game's log tells what the missile did.
# Usage: showcase_click.sh VORTANE_DEV
set -uo pipefail

program=$1
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "Skipped: $tool is not installed; scripts/packages.txt lists it under [test]."
        exit 77
    fi
done

folder=$(mktemp -d)
server=
game=
finish() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$folder"
}
trap finish EXIT

fail() {
    echo "FAILED: $1"
    echo "--- the game's log:"
    cat "$folder/log"
    exit 1
}

# Waits up to $2 seconds for a line of the log that holds $1.
until_log() {
    for _ in $(seq $(($2 * 10))); do
        grep -q -- "$1" "$folder/log" && return 0
        kill -0 "$game" 2>/dev/null || fail "the game ended before the log held \"$1\""
        sleep 0.1
    done
    fail "no line of the log held \"$1\" within $2 s"
}

Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$folder/display" 2>"$folder/server.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
done
[ -s "$folder/display" ] || { cat "$folder/server.log"; echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$folder/display")"
export SDL_AUDIODRIVER=dummy
# Under the address sanitizer: the display's libraries (D-Bus, and the GL driver that SDL unloads at the end) keep
# allocations of their own to the end, which the leak check cannot tell from ours. The headless runs check the same
# game for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

: >"$folder/log"
"$program" play --scene ShowcaseTest --size 540x960 --data-dir "$folder/data" >"$folder/log" 2>&1 &
game=$!
until_log "The fire missile is ready" 60
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vortane$' | head -1)
[ -n "$window" ] || fail "no window named Vortane showed"
# Some frames for the scene to settle, then a click on the imp, which stands a little right of the middle.
sleep 1
xdotool mousemove --window "$window" 330 509 click 1
until_log "The fire missile flies at" 20
until_log "Imp falls as a ragdoll of 11 bones" 20
until_log "SecondImp shatters into 8 pieces" 20
until_log "Crate shatters into 8 pieces" 20

# The window's quit: SDL turns the signal into the ordinary quit, and the program ends cleanly.
kill -TERM "$game"
wait "$game"
status=$?
game=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
if grep -q "^ERROR" "$folder/log"; then
    fail "the log holds errors"
fi
grep -E "^LOG The fire missile|falls as a ragdoll|shatters" "$folder/log"
echo "1 passed, 0 failed"
