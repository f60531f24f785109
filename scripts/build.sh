#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [cmake options...]
set -euo pipefail
dir=$1; shift
root="$(cd "$(dirname "$0")/.." && pwd)"
# A compiler cache when the machine has one (and none named when it has not,
# in case the folder was configured with one before).
# Its depend mode reads the compiler's own dependency list instead of running
# the preprocessor a second time on every miss.
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
if command -v ccache > /dev/null; then
  launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DEPEND=1;ccache" "-DCMAKE_C_COMPILER_LAUNCHER=env;CCACHE_DEPEND=1;ccache")
fi
# Ninja for a new folder: it starts a library's files without waiting for the
# libraries below it. A folder keeps the generator it was made with.
generator=()
if [ ! -f "$root/$dir/CMakeCache.txt" ] && command -v ninja > /dev/null; then
  generator=(-G Ninja)
fi
# A warning in the game's own code fails the project's builds (and CI's).
cmake -S "$root" -B "$root/$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOCKEY_WERROR=ON \
  "${launcher[@]}" "$@" > /dev/null
cmake --build "$root/$dir" -j "$(nproc)"
