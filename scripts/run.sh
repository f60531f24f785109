#!/usr/bin/env bash
# Installs what playing needs that is missing, builds and runs the game; extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" play
"$root/scripts/build.sh" build -DBUILD_TESTING=OFF
exec "$root/build/hockey" "$@"
