#!/usr/bin/env bash
# Start-up and memory of the game as a player meets them: the time from
# process start to the first frame of the menu, headless and in a window
# under Xvfb at 540x960, 1080x2340 and 1440x3200 (median of 5 each), and the
# peak resident memory of a 60 s match played by the autopilot, headless and
# replayed in the window at 540x960 and 1080x2340.
#   bench/startup.sh [path/to/hockey]
# Pin it to cores nothing else uses (taskset -c 0,1 bench/startup.sh): Xvfb
# and the software GL driver's threads, started from here, stay on them too.
set -euo pipefail
hockey="$(realpath "${1:-build/hockey}")"
scratch="$(mktemp -d)"
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The frame on which the menu first opens, from a headless report of a fresh store.
"$hockey" --headless --frames 30 --data-dir "$scratch/probe" --report "$scratch/probe.json" >/dev/null
menu_frame="$(python3 -c '
import json, sys
events = json.load(open(sys.argv[1]))["events"]
print(next(e["frame"] for e in events if e["type"] == "panel_opened" and e["name"].endswith("Menu")))
' "$scratch/probe.json")"
frames=$((menu_frame + 1))

# Milliseconds of wall time of one run of the command, from a fresh store.
run_ms() {
    rm -rf "$scratch/data"
    local start end
    start=$(date +%s%N)
    "$@" --data-dir "$scratch/data" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# Milliseconds from the launch of a window run to the moment its last frame
# was shown (the swap returned), from a fresh store: the run's --stats give
# that moment after the run's start, and the start on the wall clock.
shown_ms() {
    rm -rf "$scratch/data"
    local launched
    launched=$EPOCHREALTIME
    "$@" --stats --data-dir "$scratch/data" >"$scratch/stats" 2>&1
    python3 -c '
import re, sys
text = open(sys.argv[2]).read()
found = re.search(r"the last \(frame \d+\) ([0-9.]+) ms after it; the start: ([0-9.]+) s", text)
if not found:
    sys.exit("no start-up times in the window run'"'"'s output:\n" + text)
print(round((float(found.group(2)) - float(sys.argv[1])) * 1000 + float(found.group(1))))
' "$launched" "$scratch/stats"
}

median_of_5() {
    local runs=()
    for _ in 1 2 3 4 5; do runs+=("$("$@")"); done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}

echo "menu opens on frame $menu_frame"
echo "start-up to the menu, headless: $(median_of_5 run_ms "$hockey" --headless --frames "$frames") ms (median of 5)"

if command -v Xvfb >/dev/null; then
    display=":$((90 + RANDOM % 900))"
    Xvfb "$display" -screen 0 1440x3200x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    for size in 540x960 1080x2340 1440x3200; do
        shown="$(DISPLAY="$display" median_of_5 shown_ms "$hockey" --size "$size" --frames "$frames")"
        echo "start-up to the menu's first frame shown, window $size under Xvfb: $shown ms (median of 5)"
    done
    # The figure kept from before: a screenshot run of those frames, from launch to exit, writing the PNG included.
    window_ms="$(DISPLAY="$display" median_of_5 run_ms "$hockey" --screenshot "$scratch/menu.png" --frames "$frames")"
    echo "screenshot run of the menu's first frame, window 540x960 under Xvfb: $window_ms ms (median of 5, launch to exit, PNG written included)"
else
    echo "start-up in a window: not measured (no Xvfb)"
fi

# Peak resident memory in MiB of one run of the command, from a fresh store.
peak_mib() {
    rm -rf "$scratch/data"
    /usr/bin/time -f '%M' -o "$scratch/rss" "$@" --data-dir "$scratch/data" >/dev/null 2>&1
    echo $(( $(cat "$scratch/rss") / 1024 ))
}

match=(--autoplay --scene ClassicLevel --seconds 60.5 --seed 1)
echo "peak resident memory of a 60 s classic match, headless: $(peak_mib "$hockey" --headless "${match[@]}") MiB"
if [ -n "${xvfb:-}" ]; then
    # The same match recorded headless at the window's size, then replayed in
    # the window to its last frame, as long as it was played.
    for size in 540x960 1080x2340; do
        rm -rf "$scratch/data"
        "$hockey" --headless "${match[@]}" --size "$size" --record "$scratch/match.jsonl" --data-dir "$scratch/data" >/dev/null 2>&1
        last="$(grep -c '"frame"' "$scratch/match.jsonl")"
        rss="$(DISPLAY="$display" peak_mib "$hockey" --replay "$scratch/match.jsonl" --frames "$last")"
        echo "peak resident memory of that match replayed in the window, $size under Xvfb: $rss MiB"
    done
fi
