#!/usr/bin/env bash
# Runs the examples of the README, CONTRIBUTING.md and docs/ as written: every
# fenced ```sh block, each in a fresh folder, with `hockey` and ./build/hockey
# being the given build's game, and a home of its own so that no example
# touches the player's real save. A block that fails fails the check, with
# its output.
# An example that cannot run here is fenced as ```sh REASON and only counted:
#   build    builds, installs or tests this checkout (run.sh, test.sh, cmake)
#   window   needs a window or what a window session left behind
#   cluster  runs on a batch system (Slurm, Kubernetes)
#   long     takes minutes (a long fuzzing run, a profile, ten minutes of --watch)
# Any other tag on a shell block (```bash, ```sh windw) is refused, so that no
# example drops out of the check unseen.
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
declare -A skipped=()
for doc in "$root/README.md" "$root/CONTRIBUTING.md" "$root"/docs/*.md; do
  name=${doc#"$root"/}
  rm -rf "$tmp/blocks"
  mkdir "$tmp/blocks"
  # One file per block to run, named by the line the block starts on; one
  # line per block not run, with its reason; one per badly tagged block.
  # A block in a list is indented as its fence is: that much is taken off.
  awk -v out="$tmp/blocks" '
    /^ *```(sh|bash|shell|console|zsh)( .*)? *$/ && !file {
      tag = $0; sub(/^ *```/, "", tag); sub(/ *$/, "", tag)
      if (tag == "sh") {
        file = sprintf("%s/%06d.sh", out, NR + 1); indent = index($0, "`") - 1
      } else if (tag ~ /^sh (build|window|cluster|long)$/) {
        sub(/^sh /, "", tag); print tag >> (out "/skipped")
        file = "/dev/null"
      } else {
        printf "%d: ```%s\n", NR, tag >> (out "/bad")
        file = "/dev/null"
      }
      next
    }
    /^ *```/ && file { if (file != "/dev/null") close(file); file = ""; next }
    file && file != "/dev/null" { print substr($0, indent + 1) > file }
  ' "$doc"
  if [ -e "$tmp/blocks/bad" ]; then
    while read -r line tag; do
      echo "doc-examples: $name:${line%:}: a shell example is fenced as $tag: fence it as \`\`\`sh to run it, or as \`\`\`sh build, window, cluster or long to say why it cannot run here" >&2
      failed=$((failed + 1))
    done < "$tmp/blocks/bad"
  fi
  if [ -e "$tmp/blocks/skipped" ]; then
    while read -r reason; do
      skipped[$reason]=$(( ${skipped[$reason]:-0} + 1 ))
    done < "$tmp/blocks/skipped"
  fi
  for block in "$tmp/blocks"/*.sh; do
    [ -e "$block" ] || continue
    count=$((count + 1))
    line=$((10#$(basename "$block" .sh)))
    work="$tmp/run-$count"
    mkdir -p "$work/home"
    ln -s "$build" "$work/build"
    if ! (cd "$work" && env -u XDG_DATA_HOME HOME="$work/home" PATH="$tmp/bin:$PATH" \
          bash -euo pipefail "$block") > "$work/output.txt" 2>&1; then
      echo "doc-examples: $name:$line: the example failed:" >&2
      sed 's/^/  /' "$block" >&2
      echo "  -- its output:" >&2
      tail -n 20 "$work/output.txt" | sed 's/^/  /' >&2
      failed=$((failed + 1))
    fi
  done
done
not_run=0
reasons=""
for reason in build window cluster long; do
  n=${skipped[$reason]:-0}
  [ "$n" -eq 0 ] && continue
  not_run=$((not_run + n))
  reasons+="${reasons:+, }$reason $n"
done
[ "$failed" -eq 0 ] || { echo "doc-examples: $failed of the examples failed or are badly fenced ($count run)" >&2; exit 1; }
echo "doc-examples: $count examples ran as written; $not_run not run here${reasons:+ ($reasons)}"
