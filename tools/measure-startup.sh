#!/usr/bin/env bash
# Measures the program's start-up as the user sees it: the time from starting
# it until the X server first shows its window (build/tools/bare-window/
# first_shown: the first Expose of a top-level window), against a bare Qt
# window (bare_window) timed the same way on the same display. Each is
# started RUNS times (default 10), in turns, after one unmeasured warm-up
# start of each; every run's ratio, the medians and their ratio are printed,
# and how many runs stayed within GOAL times the bare window's (default 2.5).
#
#   tools/measure-startup.sh [build-folder]      (default: build)
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/measure-startup.sh
#
# Run it on a display of its own: the first window any program shows there
# is taken. The program runs with the build's share folder, and so with the
# starter library a user has, and with its log, lock, settings and temp
# folders in a folder of the script's own, so the user's files are never
# touched.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${RUNS:-10}"
program="$build/app/soraberuta"
bare="$build/tools/bare-window/bare_window"
watcher="$build/tools/bare-window/first_shown"
goal="${GOAL:-2.5}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "measure-startup: no display; run it under xvfb-run" >&2
  exit 2
fi
for binary in "$program" "$bare" "$watcher"; do
  if [ ! -x "$binary" ]; then
    echo "measure-startup: $binary is missing; build first (cmake --build $build)" >&2
    exit 2
  fi
done

source "$root/tools/program-sandbox.sh"

export SORABERUTA_SHARE_DIR="$build/share/soraberuta"

# time_shown <command...>: starts the command until its window is first
# shown, ends it and sets elapsed_ms to the milliseconds taken.
elapsed_ms=0
time_shown() {
  local out
  if ! out="$("$watcher" "$@" 2>"$sandbox/output")"; then
    echo "measure-startup: $1 showed no window; its output:" >&2
    cat "$sandbox/output" >&2
    exit 1
  fi
  out="${out##*: }"
  elapsed_ms="${out% ms}"
}

# median <numbers...>
median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The program and the bare window start in turn, one of each a round, after
# one unmeasured warm-up start of each: a host that grows busier or quieter
# during the run then weighs on both alike.
cd "$sandbox/work"
time_shown "$program"
time_shown "$bare"
program_times=()
bare_times=()
within=0
ratios=()
for ((i = 0; i < runs; i++)); do
  time_shown "$program"
  program_times+=("$elapsed_ms")
  time_shown "$bare"
  bare_times+=("$elapsed_ms")
  ratio="$(awk -v p="${program_times[-1]}" -v b="$elapsed_ms" 'BEGIN { printf "%.2f", (b > 0 ? p / b : 0) }')"
  ratios+=("$ratio")
  if awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r <= g) }'; then within=$((within + 1)); fi
done
printf '%-12s runs (ms): %s\n' "soraberuta" "${program_times[*]}"
printf '%-12s runs (ms): %s\n' "bare_window" "${bare_times[*]}"
printf '%-12s per run:   %s\n' "ratio" "${ratios[*]}"
program_ms="$(median "${program_times[@]}")"
bare_ms="$(median "${bare_times[@]}")"
echo "soraberuta  median: $program_ms ms"
echo "bare_window median: $bare_ms ms"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "ratio: %.2f\n", (b > 0 ? p / b : 0) }'
echo "runs within ${goal}x: $within of $runs"
