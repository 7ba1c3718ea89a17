#!/usr/bin/env bash
# Measures what the running program holds with a large scene open: the peak
# resident size of the program after it has started with a script of COUNT
# spheres (default 1000) of 16 x 32 divisions (960 triangles each, so about
# 960,000 triangles) and drawn it in its panes.
#
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/measure-memory.sh [build-folder]
#
# The program is watched until its operation log holds "MainWindow Form_Load
# 終了" and then until its peak size has not grown for 3 s (the panes are
# drawn); it is ended and the peak (VmHWM) is printed, also per triangle.
# Then the same for a bare window whose four panes are drawn through one
# off-screen OpenGL context (bare_gl_window): what the display, Qt and the
# OpenGL driver take before the program holds anything of its own.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
count="${COUNT:-1000}"
program="$build/app/soraberuta"
bare="$build/tools/bare-window/bare_gl_window"
limit_us=300000000

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "measure-memory: no display; run it under xvfb-run" >&2
  exit 2
fi
for binary in "$program" "$bare"; do
  if [ ! -x "$binary" ]; then
    echo "measure-memory: $binary is missing; build first (cmake --build $build)" >&2
    exit 2
  fi
done

source "$root/tools/program-sandbox.sh"

# Spheres of the default divisions, a metre across, in rows of 40.
script="$sandbox/work/spheres.qrs"
{
  echo "qrs 1"
  for ((i = 0; i < count; i++)); do
    echo "part \"球$i\""
    echo "location $((i % 40 * 1200)) $((i / 40 * 1200)) 500"
    echo "shape sphere \"球\""
  done
} > "$script"
triangles=$((count * 960))

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$started_pid/status"; }

# steady_peak: waits until the started program's peak has not grown for 3 s,
# ends it and sets peak to that peak in kB.
steady_peak() {
  local last now steady=0
  last="$(peak_kb)"
  while [ "$steady" -lt 30 ]; do
    sleep 0.1
    now="$(peak_kb)"
    if [ "$now" = "$last" ]; then steady=$((steady + 1)); else steady=0; last="$now"; fi
  done
  kill -KILL "$started_pid" 2>/dev/null || true
  wait "$started_pid" 2>/dev/null || true
  started_pid=""
  peak="$last"
}

cd "$sandbox/work"
start_and_wait "$program_log" "MainWindow Form_Load 終了" "$limit_us" "$program" "$script"
steady_peak
program_kb="$peak"
start_and_wait "$sandbox/output" "window shown" "$limit_us" "$bare"
steady_peak
bare_kb="$peak"
echo "spheres: $count, triangles: $triangles"
# An empty document (COUNT=0) has no size per triangle.
awk -v kb="$program_kb" -v t="$triangles" 'BEGIN {
  printf "peak resident size: %.1f MB", kb / 1024
  if (t > 0) printf ", %.0f bytes per triangle", kb * 1024 / t
  printf "\n"
}'
awk -v kb="$bare_kb" 'BEGIN { printf "bare_gl_window peak resident size: %.1f MB\n", kb / 1024 }'
