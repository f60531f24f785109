#!/usr/bin/env bash
# Builds the game's libraries for the browser once: deps.sh CACHE_DIR JOBS.
# Sources are Debian's own source packages; the results go to CACHE_DIR/libraries,
# and a stamp keeps a rerun from building them again. (CACHE_DIR/prefix holds
# an older set, with SDL2_mixer, for checkouts from before it was dropped: a
# folder of its own, so that the two do not rebuild each other's.)
set -euo pipefail
cache=$1 jobs=$2
here="$(cd "$(dirname "$0")" && pwd)"
prefix=$cache/libraries src=$cache/src build=$cache/build
mkdir -p "$prefix/include" "$src" "$build"
export NODE_PATH=/usr/share/nodejs

# What the libraries' stamp holds: their recipe (the functions and files that
# build them, and the unpacked sources' names), so a changed recipe builds them anew.
packages=(libsdl2 bullet sqlite3)
recipe() {
  { declare -f build_sqlite_source build_libraries; echo "${sqlite_omit[*]}"; cat "$here/deps/CMakeLists.txt"
    for p in "${packages[@]}"; do basename "$(unpacked "$p")"; done; } | sha256sum | cut -c1-16
}
fresh() { [ "$(cat "$prefix/.stamp" 2>/dev/null)" = "$(recipe)" ]; }
timed() {
  local name=$1; shift
  local start=$SECONDS
  "$@"
  echo "web: $name took $((SECONDS - start)) s"
}

# The newest unpacked source of a package: its name, a dash and a version.
unpacked() { find "$src" -maxdepth 1 -type d -regex ".*/$1-[0-9][^/]*" | sort | tail -n 1; }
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

# What the preference store leaves out of SQLite, for a smaller page. The
# parser and the keyword table are generated without them too.
sqlite_omit=(DEPRECATED SHARED_CACHE PROGRESS_CALLBACK DECLTYPE UTF16 COMPLETE TRACE JSON GET_TABLE
  TCL_VARIABLE AUTHORIZATION ALTERTABLE ANALYZE VIRTUALTABLE WINDOWFUNC TRIGGER VIEW EXPLAIN
  AUTOVACUUM INCRBLOB CTE UPSERT GENERATED_COLUMNS REINDEX DATETIME_FUNCS LOCALTIME
  COMPILEOPTION_DIAGS INTROSPECTION_PRAGMAS FOREIGN_KEY COMPOUND_SELECT LOAD_EXTENSION)
sqlite_flags() { printf -- '-DSQLITE_OMIT_%s ' "${sqlite_omit[@]}"; }

build_sqlite_source() {
  # The amalgamation is generated from the full source tree (needs tclsh).
  local dir; dir=$(unpacked sqlite3)
  local out=$build/sqlite-amalgamation
  rm -rf "$out"
  mkdir -p "$out"
  : > "$out.log"
  (cd "$out" && logged "$out.log" "$dir/configure" --disable-tcl && logged "$out.log" make sqlite3.c OPTS="$(sqlite_flags)")
}

build_libraries() {
  local log=$build/deps.log
  : > "$log"
  # A fresh folder: one left by a checkout elsewhere names that checkout's
  # sources, and CMake refuses to configure it from this one.
  rm -rf "$build/deps"
  logged "$log" emcmake cmake -S "$here/deps" -B "$build/deps" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL2_SOURCE="$(unpacked libsdl2)" \
    -DBULLET_SOURCE="$(unpacked bullet)" -DSQLITE_AMALGAMATION="$build/sqlite-amalgamation" \
    -DSQLITE_OPTIONS="$(sqlite_flags)"
  logged "$log" cmake --build "$build/deps" -j "$jobs"
  logged "$log" cmake --install "$build/deps"
}

if ! fresh; then
  timed "fetching Debian sources (${packages[*]})" fetch "${packages[@]}"
  timed "generating SQLite's amalgamation" build_sqlite_source
  timed "building SDL2, Bullet, SQLite and stb" build_libraries
  recipe > "$prefix/.stamp"
fi

# Header-only libraries come from Debian's packages on this machine, linked in
# so that the compiler never searches the host's own system headers.
for dir in /usr/include/glm /usr/include/nlohmann /usr/include/stb; do
  ln -sfn "$dir" "$prefix/include/$(basename "$dir")"
done
