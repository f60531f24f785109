# Sourced by test.sh and web.sh: timed NAME COMMAND... runs the command and
# prints "$timed_label: NAME took N s (CPU M s)", its wall time and the CPU
# time that it and its children used.
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
# Sets children to the CPU seconds of this script's finished children; "times"
# runs in this shell, not in a subshell, so that it sees them.
children_cpu() {
  times > "$times_file"
  children=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$times_file")
}
timed() {
  local name=$1; shift
  local start=$SECONDS
  children_cpu
  local cpu_start=$children
  "$@"
  children_cpu
  echo "$timed_label: $name took $((SECONDS - start)) s (CPU $((children - cpu_start)) s)"
}
