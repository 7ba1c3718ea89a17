#!/usr/bin/env bash
# Measures the program's start-up as a whole process: the time from starting
# it to its main window being shown, against a bare Qt window (bare_window)
# on the same display. Each is started RUNS times (default 10), in turns,
# after one unmeasured warm-up start; the medians and their ratio are printed.
#
#   tools/measure-startup.sh [build-folder]      (default: build)
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/measure-startup.sh
#
# The program is timed until its operation log holds "MainWindow Form_Load 終了",
# the line it writes right before showing its window; the bare window until
# it prints "window shown". Both are polled every 10 ms. The program runs with
# its log, lock, settings and temp folders in a folder of the script's own,
# so the user's files are never touched.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${RUNS:-10}"
program="$build/app/soraberuta"
bare="$build/tools/bare-window/bare_window"
limit_us=30000000

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "measure-startup: no display; run it under xvfb-run" >&2
  exit 2
fi
for binary in "$program" "$bare"; do
  if [ ! -x "$binary" ]; then
    echo "measure-startup: $binary is missing; build first (cmake --build $build)" >&2
    exit 2
  fi
done

source "$root/tools/program-sandbox.sh"

# time_start <file> <line> <command...>: starts the command, waits until the
# file holds the line, ends the command and sets elapsed_ms to the
# milliseconds taken.
output="$sandbox/output"
elapsed_ms=0
time_start() {
  local file="$1" line="$2"
  shift 2
  rm -f "$file"
  local start end
  start="$(now_us)"
  start_and_wait "$file" "$line" "$limit_us" "$@"
  end="$(now_us)"
  kill -KILL "$started_pid" 2>/dev/null || true
  wait "$started_pid" 2>/dev/null || true
  started_pid=""
  elapsed_ms=$(((end - start) / 1000))
}

# median <numbers...>
median() {
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The program and the bare window start in turn, one of each a round, after
# one unmeasured warm-up start of each: a host that grows busier or quieter
# during the run then weighs on both alike.
cd "$sandbox/work"
time_start "$program_log" "MainWindow Form_Load 終了" "$program"
time_start "$output" "window shown" "$bare"
program_times=()
bare_times=()
for ((i = 0; i < runs; i++)); do
  time_start "$program_log" "MainWindow Form_Load 終了" "$program"
  program_times+=("$elapsed_ms")
  time_start "$output" "window shown" "$bare"
  bare_times+=("$elapsed_ms")
done
printf '%-12s runs (ms): %s\n' "soraberuta" "${program_times[*]}"
printf '%-12s runs (ms): %s\n' "bare_window" "${bare_times[*]}"
program_ms="$(median "${program_times[@]}")"
bare_ms="$(median "${bare_times[@]}")"

echo "soraberuta  median: $program_ms ms"
echo "bare_window median: $bare_ms ms"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "ratio: %.2f\n", (b > 0 ? p / b : 0) }'
