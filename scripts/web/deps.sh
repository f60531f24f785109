#!/usr/bin/env bash
# Builds the game's libraries for the browser once: deps.sh CACHE_DIR JOBS.
# Sources are Debian's own source packages; the results go to CACHE_DIR/prefix,
# and a stamp per library keeps a rerun from building them again.
set -euo pipefail
cache=$1 jobs=$2
here="$(cd "$(dirname "$0")" && pwd)"
prefix=$cache/prefix src=$cache/src build=$cache/build
mkdir -p "$prefix/include" "$src" "$build"
export NODE_PATH=/usr/share/nodejs

# What a library's stamp holds: its recipe (the functions and files that
# build it, and the unpacked sources' names), so a changed recipe builds it anew.
recipe() {
  case $1 in
  sdl2) declare -f build_sdl; ls "$src" | grep '^libsdl2' || true ;;
  bullet-sqlite) declare -f build_sqlite_source build_bullet_sqlite; cat "$here/deps/CMakeLists.txt"
    ls "$src" | grep -E '^(bullet|sqlite3)' || true ;;
  esac | sha256sum | cut -c1-16
}
fresh() { [ "$(cat "$prefix/.stamp-$1" 2>/dev/null)" = "$(recipe "$1")" ]; }
stamp() { recipe "$1" > "$prefix/.stamp-$1"; }
timed() {
  local name=$1; shift
  local start=$SECONDS
  "$@"
  echo "web: $name took $((SECONDS - start)) s"
}

unpacked() { find "$src" -maxdepth 1 -type d -name "$1-*" | sort | tail -n 1; }
fetch() {
  local missing=()
  for p in "$@"; do [ -n "$(unpacked "$p")" ] || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] || (cd "$src" && logged "$build/sources.log" "$here/apt-sources.sh" "$cache/apt" "${missing[@]}")
}
# Runs a step with its output in a log, shown when the step fails.
logged() {
  local log=$1; shift
  "$@" >> "$log" 2>&1 || { tail -n 40 "$log" >&2; echo "web: failed: $* (log: $log)" >&2; exit 1; }
}

build_sdl() {
  local dir; dir=$(unpacked libsdl2)
  local log=$build/sdl2.log
  : > "$log"
  logged "$log" emcmake cmake -S "$dir" -B "$build/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  logged "$log" cmake --build "$build/sdl2" -j "$jobs"
  logged "$log" cmake --install "$build/sdl2"
}

build_sqlite_source() {
  # The amalgamation is generated from the full source tree (needs tclsh).
  local dir; dir=$(unpacked sqlite3)
  local out=$build/sqlite-amalgamation
  mkdir -p "$out"
  : > "$out.log"
  (cd "$out" && logged "$out.log" "$dir/configure" --disable-tcl && logged "$out.log" make sqlite3.c)
}

build_bullet_sqlite() {
  local log=$build/deps.log
  : > "$log"
  logged "$log" emcmake cmake -S "$here/deps" -B "$build/deps" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBULLET_SOURCE="$(unpacked bullet)" -DSQLITE_AMALGAMATION="$build/sqlite-amalgamation"
  logged "$log" cmake --build "$build/deps" -j "$jobs"
  logged "$log" cmake --install "$build/deps"
}

todo=()
fresh sdl2 || todo+=(libsdl2)
fresh bullet-sqlite || todo+=(bullet sqlite3)
if [ ${#todo[@]} -gt 0 ]; then
  timed "fetching Debian sources (${todo[*]})" fetch "${todo[@]}"
fi
if ! fresh sdl2; then
  timed "building SDL2" build_sdl
  stamp sdl2
fi
if ! fresh bullet-sqlite; then
  timed "generating SQLite's amalgamation" build_sqlite_source
  timed "building Bullet, SQLite and stb" build_bullet_sqlite
  stamp bullet-sqlite
fi

# Header-only libraries come from Debian's packages on this machine, linked in
# so that the compiler never searches the host's own system headers.
for dir in /usr/include/glm /usr/include/nlohmann /usr/include/stb; do
  ln -sfn "$dir" "$prefix/include/$(basename "$dir")"
done
