#!/usr/bin/env bash
# A real click on the showcase scene in a real window: Xvfb is the display, xdotool moves the mouse there and
# presses its button, SDL hands the events to the game's input, and the game's log tells what the missile did.
# Usage: showcase_click.sh VORTANE_DEV
set -uo pipefail

program=$1
source "$(dirname "$0")/real_window.sh"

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
