#!/usr/bin/env bash
# A new player's first level in the real game's window: Xvfb is the display and xdotool the mouse. The player taps
# the fire crystal at home, taps at the enemies until the victory window opens (after a second defeat, the rewarded
# skip opens it), collects, goes home and quits; the game started again finds the next level, and the coins are still
# in the save.
# Usage: play_click.sh VORTANE VORTANE_DEV
set -uo pipefail

game_program=$1
dev_program=$2
source "$(dirname "$0")/real_window.sh"

# How many lines of the log hold $1.
count() {
    grep -c -- "$1" "$folder/log"
}

# Waits up to $3 seconds until $2 lines of the log hold $1.
until_count() {
    for _ in $(seq $(($3 * 10))); do
        [ "$(count "$1")" -ge "$2" ] && return 0
        kill -0 "$game" 2>/dev/null || fail "the game ended before $2 lines of the log held \"$1\""
        sleep 0.1
    done
    fail "fewer than $2 lines of the log held \"$1\" within $3 s"
}

# The window is small, so that the software renderer keeps the frame rate up on a busy machine: the taps that a
# player may make follow the frames.
width=360
height=640

# A left click at a point of the game's window, given in pixels of a 540x960 window from the top left.
click() {
    xdotool mousemove --window "$window" $(($1 * width / 540)) $(($2 * height / 960)) click 1
}

# Starts the game over the player's data folder and waits for its window and for home.
start() {
    : >"$folder/log"
    "$game_program" --size "${width}x$height" --data-dir "$folder/data" >"$folder/log" 2>&1 &
    game=$!
    until_log "loading UI/CraftingWindow" 60
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vortane$' | head -1)
    [ -n "$window" ] || fail "no window named Vortane showed"
    # Until home has faded in.
    sleep 3
}

# The window's quit: SDL turns the signal into the ordinary quit, which saves, and the game ends cleanly.
quit() {
    kill -TERM "$game"
    wait "$game"
    local status=$?
    game=
    [ "$status" -eq 0 ] || fail "the game ended with status $status"
    if grep -q "^ERROR" "$folder/log"; then
        fail "the log holds errors"
    fi
}

# The fire crystal at the left of the first planet's table, then the ice crystal beside it: fire alone crafts while
# it is the only crystal owned, as at the first start; once the first level has given ice, the two craft together.
# A tap that lands while home is still fading in on a busy machine does nothing, so, as a player would, this taps
# again until the level loads: $1 lines of the log tell of a level loading once it has.
craft() {
    for _ in $(seq 12); do
        click 105 598
        sleep 1.5
        click 172 598
        for _ in $(seq 50); do
            [ "$(count "Loading level [0-9]* with id")" -ge "$1" ] && return 0
            sleep 0.1
        done
    done
}

start
SECONDS=0
craft 1
until_log "Loading level 1 with id: Level_1" 60

# The enemies stand in the middle of the picture, between the home button at the top left and the weapons on the
# right, above where the defeat window's skip button would show: a few taps a second over that part, until the
# level has a result. A player who loses tries again from home once; one who loses again skips the level with the
# rewarded ad, as a player may when the machine is too slow to keep up with the imps.
points=("270 430" "220 380" "320 470" "270 330" "180 470" "360 390" "230 450" "320 360" "400 470")
deaths=0
for round in $(seq 1500); do
    logged "loading UI/LevelCompletedWindow" && break
    kill -0 "$game" 2>/dev/null || fail "the game ended during the level"
    if [ "$(count "Player death!")" -gt "$deaths" ]; then
        deaths=$((deaths + 1))
        if [ "$deaths" -ge 2 ]; then
            # Skip, once the defeat window has opened after its wait and the ad has been watched.
            for _ in $(seq 30); do
                logged "loading UI/LevelCompletedWindow" && break
                sleep 1
                click 270 558
            done
            break
        fi
        homes=$(count "Unloading level")
        starts=$(count "Loading level 1 with id")
        # Retry, once the defeat window has opened after its wait.
        for _ in $(seq 20); do
            [ "$(count "Unloading level")" -gt "$homes" ] && break
            sleep 1
            click 270 655
        done
        sleep 3
        craft $((starts + 1))
        until_count "Loading level 1 with id" $((starts + 1)) 60
        continue
    fi
    read -r x y <<<"${points[$((round % ${#points[@]}))]}"
    click "$x" "$y"
    sleep 0.15
done
logged "loading UI/LevelCompletedWindow" && victory=yes || victory=
[ -n "$victory" ] || fail "no victory window opened"
# Its buttons show once its bar has filled; then collect.
sleep 4
click 270 728
until_log "Unloading level" 30
sleep 3
quit

if [ "$deaths" -ge 2 ]; then
    echo "Crafted, lost twice, skipped by the rewarded ad and collected the first level in $SECONDS s."
else
    echo "Crafted, won and collected the first level in $SECONDS s, after $deaths defeats."
fi

start
craft 1
until_log "Loading level 2 with id: Level_2" 60
quit

# The coins that the level paid, as home's counter shows them once it has counted up, from the save that the two
# sessions left.
printf 'until-window CraftingWindow\nwait 2\ndump %s\n' "$folder/home.json" |
    "$dev_program" run - --no-render --data-dir "$folder/data" >"$folder/check.log" 2>&1 ||
    { cat "$folder/check.log"; echo "FAILED: the saved game did not open home"; exit 1; }
coins=$(tr -d ' \n' <"$folder/home.json" | grep -o '"name":"CoinCounter".*' | grep -o '"text":"[0-9]*"' | head -1 |
    grep -o '[0-9][0-9]*')
[ -n "$coins" ] && [ "$coins" -gt 0 ] || fail "home's coin counter shows \"$coins\" after the level"
echo "Level 2 is next, and home shows $coins coins."
echo "1 passed, 0 failed"
