#!/usr/bin/env bash
# Checks every batch of the batched build (HOCKEY_UNITY) for clashing file-local
# names in a few seconds, by compiling each batch for syntax only; a clash it
# names goes into cmake/UnityLoners.cmake. Extra arguments go to cmake, e.g.
# -DHOCKEY_SANITIZE=ON for the sanitizer build's batches.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cmake -G Ninja -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOCKEY_BENCH=ON -DHOCKEY_UNITY=ON "$@" > /dev/null
cd "$dir"
ninja -t commands | grep -E " -c .*Unity/unity_" |
  sed 's/ -o [^ ]* -c / -fsyntax-only /; s/ -MD -MT [^ ]* -MF [^ ]*//' > batches.txt
echo "unity-check: $(wc -l < batches.txt) batches"
xargs -P "$(nproc)" -d '\n' -I{} sh -c '{}' < batches.txt > check.log 2>&1 || true
if grep -q "error:" check.log; then
  grep "error:" check.log | sort -u
  exit 1
fi
echo "unity-check: no clashes"
