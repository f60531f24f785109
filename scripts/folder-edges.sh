#!/usr/bin/env bash
# Lists the include edges between folders ("game rink": a file in src/game/
# includes one in src/rink/) and fails on an edge missing from
# scripts/folder-edges.txt. The folders are the top folders of src/, the
# folders of the engine layer (platform/physics, ...), the folders of tests/
# (tests/platform holds the engine layer's tests) and bench/.
# Two rules stand without a line in the list: the engine layer includes only
# itself, and nothing in it includes its wiring (platform/engine); a test
# folder of the game (not tests/platform) may include any folder of src/,
# since it plays the game whole.
# docs/architecture.md gives the reason for every allowed game folder pair.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
allowed_file="$root/scripts/folder-edges.txt"
cd "$root"

# The folder a file belongs to, as the list names it.
unit() {
  local rest
  case $1 in
    src/platform/*) rest=${1#src/platform/}; echo "platform/${rest%%/*}" ;;
    src/*) rest=${1#src/}; echo "${rest%%/*}" ;;
    tests/platform/*) echo tests/platform ;;
    tests/*/*) rest=${1#tests/}; echo "tests/${rest%%/*}" ;;
    bench/*) echo bench ;;
  esac
}

# "FROM TO FILE" for every include that leaves its folder. An include is looked
# for where the build's include paths look: beside a benchmark, in tests/ for a
# test or a benchmark, then in src/. Outside the engine layer the engine layer
# counts as one folder, platform.
includes=$(grep -rEo --include='*.h' --include='*.cpp' '^#include "[^"]+"' src tests bench |
  sed -E 's#:\#include "#\t#; s#"$##')
edges=$(while IFS=$'\t' read -r file inc; do
  case $file in
    src/*) places=("src/$inc") ;;
    tests/*) places=("tests/$inc" "src/$inc") ;;
    *) places=("bench/$inc" "tests/$inc" "src/$inc") ;;
  esac
  for place in "${places[@]}"; do
    [ -e "$place" ] || continue
    from=$(unit "$file")
    to=$(unit "$place")
    [[ $from != platform/* && $to == platform/* ]] && to=platform
    [ "$from" != "$to" ] && echo "$from $to $file"
    break
  done
done <<<"$includes")

allowed=$(grep -v '^#' "$allowed_file" | awk 'NF { print $1, $2 }' | sort -u)
used=$(awk '{ print $1, $2 }' <<<"$edges" | sort | uniq -c)

echo "Include edges between folders (files including):"
awk '{ printf "  %-16s -> %-16s %4d\n", $2, $3, $1 }' <<<"$used"

status=0
while read -r _ from to; do
  [ -z "$from" ] && continue
  if [[ $from == platform/* && $to == platform/engine ]]; then
    echo "error: src/$from/ includes the engine's wiring (platform/engine); reach the service through core/EngineServices.h:" >&2
  elif [[ $from == platform/* && $to != platform/* ]]; then
    echo "error: src/$from/ includes src/$to/; the engine layer includes only itself:" >&2
  elif [[ $from == tests/* && $from != tests/platform && $to != tests* && $to != bench ]]; then
    continue
  elif ! grep -qx "$from $to" <<<"$allowed"; then
    echo "error: $from includes $to, an edge not allowed in scripts/folder-edges.txt:" >&2
  else
    continue
  fi
  status=1
  awk -v f="$from" -v t="$to" '$1 == f && $2 == t { print "  " $3 }' <<<"$edges" | sort -u >&2
done <<<"$used"

stale=$(comm -23 <(echo "$allowed") <(awk '{ print $2, $3 }' <<<"$used" | sort -u))
if [ -n "$stale" ]; then
  echo "note: allowed but no longer used (drop them from scripts/folder-edges.txt and docs/architecture.md):"
  sed 's/^/  /' <<<"$stale"
fi
exit $status
