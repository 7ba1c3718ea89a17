# Sourced by the CI scripts: `timed_stage <name> <command...>` runs the
# command and prints how long it took as "ci-stage: <name> <seconds> s"
# (tools/measure-ci.sh collects these lines). The command's status is kept.
timed_stage() {
  local name=$1
  shift
  local start=$SECONDS status=0
  "$@" || status=$?
  echo "ci-stage: $name $((SECONDS - start)) s" >&2
  return "$status"
}
