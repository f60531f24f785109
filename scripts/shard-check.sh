#!/usr/bin/env bash
# shard-check.sh HOCKEY: a small balance run played on one machine, then again
# as four slices side by side under GNU Parallel and merged. The merged folder
# must be the whole run's byte for byte, but for the real time each match took
# (the last column of balance.csv and matches.csv), which differs between any
# two runs.
set -euo pipefail
hockey=$1
command -v parallel > /dev/null || { echo "shard-check: GNU Parallel is missing (scripts/deps.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=(--simulate 2 --levels 1-3 --jobs 1 --seed 5)

"$hockey" "${run[@]}" --out "$work/whole" > "$work/whole.txt" 2> /dev/null
parallel --will-cite --halt now,fail=1 "$hockey" "${run[@]}" --shard {}/4 --out "$work/slice-{}" \
  '>' "$work/slice-{}.txt" '2>' /dev/null ::: 1 2 3 4
"$hockey" --merge "$work"/slice-4 "$work"/slice-2 "$work"/slice-1 "$work"/slice-3 --out "$work/merged" > "$work/merged.txt"

status=0
for f in win-rate.svg run.json; do
  cmp "$work/whole/$f" "$work/merged/$f" || status=1
done
without_time() { sed 's/,[^,]*$//' "$1"; }
for f in balance.csv matches.csv; do
  diff <(without_time "$work/whole/$f") <(without_time "$work/merged/$f") || { echo "shard-check: $f differs" >&2; status=1; }
done
# Six matches in slices of two, two, one and one.
for i in 1 2 3 4; do
  want=$(( i <= 2 ? 2 : 1 ))
  got=$(( $(wc -l < "$work/slice-$i/matches.csv") - 1 ))
  [ "$got" -eq "$want" ] || { echo "shard-check: slice $i/4 played $got matches, not $want" >&2; status=1; }
done
[ $status -eq 0 ] && echo "shard-check: four slices merged into the whole run's table and plot"
exit $status
