#!/usr/bin/env bash
# Installs what is missing, checks which source folders include which, then builds and runs every test twice: in the normal
# build and under AddressSanitizer and UndefinedBehaviorSanitizer; last, the
# browser build's page test in headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/folder-edges.sh"

"$root/scripts/build.sh" build -DHOCKEY_BENCH=ON
(cd "$root/build" && ctest --output-on-failure -j "$(nproc)")

"$root/scripts/build.sh" build-sanitize -DHOCKEY_SANITIZE=ON
# Tests that open a window are labelled "window" and run in the normal build only.
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$(nproc)" -LE window)

"$root/scripts/web.sh" test
