#!/usr/bin/env bash
# Measures what the running program holds: the peak resident size of the
# program started (1) with an empty document, (2) with a script of COUNT
# spheres (default 1000) of 16 x 32 divisions (960 triangles each, so about
# 960,000 triangles) and (3) with the benchmarks' generated document of
# DOC_TRIANGLES triangles (default 1,000,000) in DOC_PARTS parts (default
# 2,000), each drawn in its panes.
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
writer="$build/bench/write_generated_document"
doc_triangles="${DOC_TRIANGLES:-1000000}"
doc_parts="${DOC_PARTS:-2000}"
limit_us=300000000

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "measure-memory: no display; run it under xvfb-run" >&2
  exit 2
fi
for binary in "$program" "$bare" "$writer"; do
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

document="$sandbox/work/generated.qrm"
"$writer" "$doc_triangles" "$doc_parts" "$document"

# report NAME KB TRIANGLES: one line of the peak, per triangle when there are any.
report() {
  awk -v name="$1" -v kb="$2" -v t="$3" 'BEGIN {
    printf "%s: peak resident size %.1f MB", name, kb / 1024
    if (t > 0) printf ", %.0f bytes per triangle", kb * 1024 / t
    printf "\n"
  }'
}

# measure NAME TRIANGLES [ARGUMENT]: starts the program (with ARGUMENT),
# waits for its steady peak and reports it.
measure() {
  rm -f "$program_log"
  start_and_wait "$program_log" "MainWindow Form_Load 終了" "$limit_us" "$program" "${@:3}"
  steady_peak
  report "$1" "$peak" "$2"
}

cd "$sandbox/work"
measure "empty document" 0
measure "spheres script ($count spheres)" "$triangles" "$script"
measure "generated document ($doc_parts parts)" "$doc_triangles" "$document"
start_and_wait "$sandbox/output" "window shown" "$limit_us" "$bare"
steady_peak
report "bare_gl_window" "$peak" 0
