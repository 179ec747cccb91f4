# What the real-window tests share, sourced by each: the tools they need (exit 77 to skip without them), a folder of
# their own, the game's log and how to wait for it, and an Xvfb display started for them and stopped at the end.
# The game started in the background goes into $game, so that the end stops it too.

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

# Whether a line of the log holds $1.
logged() {
    grep -q -- "$1" "$folder/log"
}

# Waits up to $2 seconds for a line of the log that holds $1.
until_log() {
    for _ in $(seq $(($2 * 10))); do
        logged "$1" && return 0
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
