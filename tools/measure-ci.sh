#!/usr/bin/env bash
# Runs .ci/run as CI does, on a clean clone of a commit, pinned to a set of
# CPUs, and prints the time of each stage and of the whole run, so that the
# run can be kept within its budget on a two-core machine.
#
#   tools/measure-ci.sh [--cpus LIST] [--ref COMMIT] [--keep]
#
#   --cpus LIST   the CPUs to run on, as taskset takes them (default: the last
#                 two of this machine, e.g. 6,7); nproc then reports their number,
#                 so every stage runs as many jobs as on such a machine
#   --ref COMMIT  what to clone (default: HEAD; uncommitted changes are not measured)
#   --keep        keep the clone and its builds (default: removed at the end)
#
# The whole log is kept beside the summary in the folder it prints. Measure on
# an otherwise quiet machine: other work on the same cores or on the disk
# makes the figures larger.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
last=$(($(nproc --all) - 1))
cpus="$((last - 1)),$last"
ref=HEAD
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) cpus=$2; shift 2 ;;
    --ref) ref=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "measure-ci: unknown argument $1" >&2; exit 2 ;;
  esac
done

out="$(mktemp -d /tmp/measure-ci.XXXXXX)"
clone="$out/clone"
git clone --quiet --no-local "$root" "$clone"
git -C "$clone" checkout --quiet --detach "$(git -C "$root" rev-parse "$ref")"
cleanup() { [ "$keep" = 1 ] || rm -rf "$clone"; }
trap cleanup EXIT

echo "measure-ci: $(git -C "$clone" log -1 --format='%h %s') on CPUs $cpus; log in $out/ci.log"
status=0
start=$SECONDS
taskset -c "$cpus" bash "$clone/.ci/run" >"$out/ci.log" 2>&1 || status=$?
total=$((SECONDS - start))

{
  echo "stage                  seconds   minutes"
  grep -E '^ci-stage: ' "$out/ci.log" | grep -v ' total ' |
    awk '{ printf "%-22s %7d %9.1f\n", $2, $3, $3 / 60 }'
  awk -v t="$total" 'BEGIN { printf "%-22s %7d %9.1f\n", "whole run", t, t / 60 }'
  echo "status: $status"
} | tee "$out/summary.txt"
exit "$status"
