#!/usr/bin/env bash
# Lists the include edges between the top folders of src/ ("game rink": a file
# in src/game/ includes one in src/rink/) and fails on an edge missing from
# scripts/folder-edges.txt. The engine layer, src/platform/, includes only itself.
# docs/architecture.md gives the reason for every allowed edge.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
allowed_file="$root/scripts/folder-edges.txt"

edges=$(cd "$root/src" && grep -rEo --include='*.h' --include='*.cpp' '^#include "[a-z]+/' . |
  sed -E 's#^\./([a-z]+)/[^:]*:\#include "([a-z]+)/#\1 \2#' | awk '$1 != $2' | sort | uniq -c)
allowed=$(grep -v '^#' "$allowed_file" | awk 'NF { print $1, $2 }' | sort -u)
used=$(awk '{ print $2, $3 }' <<<"$edges")

echo "Include edges between the folders of src/ (files including):"
awk '{ printf "  %-10s -> %-10s %4d\n", $2, $3, $1 }' <<<"$edges"

status=0
while read -r from to; do
  [ -z "$from" ] && continue
  if [ "$from" = platform ]; then
    echo "error: src/platform/ includes src/$to/; the engine layer includes only itself:" >&2
    status=1
  elif ! grep -qx "$from $to" <<<"$allowed"; then
    echo "error: src/$from/ includes src/$to/, an edge not allowed in scripts/folder-edges.txt:" >&2
    status=1
  else
    continue
  fi
  (cd "$root/src" && grep -rEl --include='*.h' --include='*.cpp' "^#include \"$to/" "$from" | sed 's#^#  src/#' >&2)
done <<<"$used"

stale=$(comm -23 <(echo "$allowed") <(echo "$used"))
if [ -n "$stale" ]; then
  echo "note: allowed but no longer used (drop them from scripts/folder-edges.txt and docs/architecture.md):"
  sed 's/^/  /' <<<"$stale"
fi
exit $status
