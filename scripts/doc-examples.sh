#!/usr/bin/env bash
# Runs the examples of the README and docs/ as written: every fenced ```sh
# block, each in a fresh folder, with `hockey` and ./build/hockey being the
# given build's game, and a home of its own so that no example touches the
# player's real save. A block that fails fails the check, with its output.
#   doc-examples.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin"
ln -s "$build/hockey" "$tmp/bin/hockey"

count=0
failed=0
for doc in "$root/README.md" "$root"/docs/*.md; do
  rm -rf "$tmp/blocks"
  mkdir "$tmp/blocks"
  # One file per block, named by the line the block starts on.
  # A block in a list is indented as its fence is: that much is taken off.
  awk -v out="$tmp/blocks" '
    /^ *```sh *$/ { file = sprintf("%s/%06d.sh", out, NR + 1); indent = index($0, "`") - 1; next }
    /^ *```/ && file { close(file); file = ""; next }
    file { print substr($0, indent + 1) > file }
  ' "$doc"
  for block in "$tmp/blocks"/*.sh; do
    [ -e "$block" ] || continue
    count=$((count + 1))
    line=$((10#$(basename "$block" .sh)))
    work="$tmp/run-$count"
    mkdir -p "$work/home"
    ln -s "$build" "$work/build"
    if ! (cd "$work" && env -u XDG_DATA_HOME HOME="$work/home" PATH="$tmp/bin:$PATH" \
          bash -euo pipefail "$block") > "$work/output.txt" 2>&1; then
      echo "doc-examples: ${doc#"$root"/}:$line: the example failed:" >&2
      sed 's/^/  /' "$block" >&2
      echo "  -- its output:" >&2
      tail -n 20 "$work/output.txt" | sed 's/^/  /' >&2
      failed=$((failed + 1))
    fi
  done
done
[ "$failed" -eq 0 ] || { echo "doc-examples: $failed of $count examples failed" >&2; exit 1; }
echo "doc-examples: $count examples ran as written"
