#!/usr/bin/env bash
# Installs what is missing, checks which source folders include which, then builds
# and runs every test twice: in the normal build (then installs it and plays the
# installed game, and runs the docs' examples) and under AddressSanitizer and
# UndefinedBehaviorSanitizer;
# last, the browser build's page test in headless Chromium. Each phase prints its
# wall time and the CPU time it used.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
timed_label=test
source "$root/scripts/timed.sh"

timed "installing what is missing" "$root/scripts/deps.sh"
timed "the folder edges" "$root/scripts/folder-edges.sh"

# Built from scratch in batches (HOCKEY_UNITY), and with line tables only:
# the tests need backtraces, not a debugger's variables. Tests are turned on
# whatever run.sh left in build/, and a run that finds none fails.
timed "the native build" "$root/scripts/build.sh" build -DBUILD_TESTING=ON -DHOCKEY_BENCH=ON -DHOCKEY_UNITY=ON -DHOCKEY_LINE_TABLES=ON
timed "the native tests" bash -c "cd '$root/build' && ctest --no-tests=error --output-on-failure -j $(nproc)"
timed "the installed game and its package" "$root/scripts/install-check.sh" "$root/build"
timed "the docs' examples" "$root/scripts/doc-examples.sh" "$root/build"

timed "the sanitizer build" "$root/scripts/build.sh" build-sanitize -DBUILD_TESTING=ON -DHOCKEY_SANITIZE=ON -DHOCKEY_UNITY=ON
# Tests that open a window are labelled "window" and run in the normal build only.
timed "the sanitizer tests" bash -c "cd '$root/build-sanitize' && ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --no-tests=error --output-on-failure -j $(nproc) -LE window"

timed "the browser build and its tests" env HOCKEY_UNITY=ON "$root/scripts/web.sh" test
