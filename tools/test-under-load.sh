#!/usr/bin/env bash
# Runs the whole test suite several times on a few CPUs while CPU hogs run on
# the same CPUs, as on a loaded two-core machine, and prints each run's result.
# A test that waits for time instead of for a condition fails here first.
#
#   tools/test-under-load.sh [--runs N] [--cpus LIST] [--hogs N] [build-dir]
#
#   --runs N      how many runs (default 3)
#   --cpus LIST   the CPUs, as taskset takes them (default: the last two)
#   --hogs N      stress-ng CPU workers beside the suite (default 8)
#   build-dir     a built tree (default: build)
#
# Needs stress-ng. Each run's log is kept in the folder it prints; the script
# fails when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."

last=$(($(nproc --all) - 1))
runs=3
cpus="$((last - 1)),$last"
hogs=8
build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --cpus) cpus=$2; shift 2 ;;
    --hogs) hogs=$2; shift 2 ;;
    -*) echo "test-under-load: unknown argument $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done
if ! command -v stress-ng >/dev/null; then
  echo "test-under-load: stress-ng is not installed" >&2
  exit 2
fi

out="$(mktemp -d /tmp/test-under-load.XXXXXX)"
taskset -c "$cpus" stress-ng --cpu "$hogs" >"$out/stress.log" 2>&1 &
hog_pid=$!
trap 'kill "$hog_pid" 2>/dev/null || true; wait "$hog_pid" 2>/dev/null || true' EXIT

jobs=$(taskset -c "$cpus" nproc)
failed=0
for run in $(seq 1 "$runs"); do
  start=$SECONDS
  status=0
  taskset -c "$cpus" tools/with-display.sh \
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" >"$out/run-$run.log" 2>&1 || status=$?
  [ "$status" = 0 ] || failed=1
  echo "run $run of $runs on CPUs $cpus beside $hogs hogs: $((SECONDS - start)) s," \
    "$(grep -E 'tests passed|tests failed' "$out/run-$run.log" || echo "status $status")"
done
echo "logs in $out"
exit "$failed"
