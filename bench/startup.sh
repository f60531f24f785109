#!/usr/bin/env bash
# Start-up and memory of the game as a player meets them: the time from
# process start to the first frame of the menu, headless and in a window
# under Xvfb (median of 5 each), and the peak resident memory of a 60 s
# headless match played by the autopilot.
#   bench/startup.sh [path/to/hockey]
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

median_of_5() {
    local runs=()
    for _ in 1 2 3 4 5; do runs+=("$("$@")"); done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}

echo "menu opens on frame $menu_frame"
echo "start-up to the menu, headless: $(median_of_5 run_ms "$hockey" --headless --frames "$frames") ms (median of 5)"

if command -v Xvfb >/dev/null; then
    display=":$((90 + RANDOM % 900))"
    Xvfb "$display" -screen 0 1080x2340x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    # The screenshot run renders the given frames and quits; it includes writing the PNG.
    window_ms="$(DISPLAY="$display" median_of_5 run_ms "$hockey" --screenshot "$scratch/menu.png" --frames "$frames")"
    echo "start-up to the menu, window under Xvfb: $window_ms ms (median of 5, PNG written included)"
else
    echo "start-up in a window: not measured (no Xvfb)"
fi

rm -rf "$scratch/data"
/usr/bin/time -f '%M' -o "$scratch/rss" "$hockey" --headless --autoplay --scene ClassicLevel --seconds 60.5 \
    --data-dir "$scratch/data" >/dev/null 2>&1
echo "peak resident memory of a 60 s classic match, headless: $(( $(cat "$scratch/rss") / 1024 )) MiB"
