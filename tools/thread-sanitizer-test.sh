#!/usr/bin/env bash
# Builds the suites of the program's own threads with ThreadSanitizer in a
# build directory of their own and runs them; a data race fails the run.
#
#   tools/thread-sanitizer-test.sh [build-dir]
#
# The suites: the engine's renderer (render_test: the panes of a scene above
# the threshold drawn side by side on the helpers' threads, each in its own
# OpenGL context), the scene (scene_test: the geometry worker's threads
# beside the picks of the main thread, which make the small groups'
# geometry themselves), the long work beside the interface
# (core_dialogs_test) and the pane surfaces (pane_surface_gl_test: a large
# scene read into the engine, whose geometry worker makes its picking
# geometry while the window's paint draws the four panes on the helpers).
# Only these targets are built. The build directory defaults to build-tsan.
# OpenGL suites need a display: ctest runs on one Xvfb of its own
# (tools/with-display.sh) when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common/stage-timer.sh
source tools/common/failed-tests-digest.sh

build_dir="${1:-build-tsan}"
targets=(render_test scene_test core_dialogs_test pane_surface_gl_test)

# Qt and Mesa are not built with the sanitizer: ignore_noninstrumented_modules
# leaves what they do inside unchecked (their calls to the pthread locks
# still give the order they make). The suppressions file names nothing: a
# race in the program's own code is mended where it is.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=4:ignore_noninstrumented_modules=1:suppressions=$(pwd)/tools/sanitizer/thread-suppressions.txt"

configure() {
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORA_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DSORA_SANITIZE_THREAD=ON -DSORA_BUILD_BENCH=OFF -DSORA_BUILD_TESTS=ON
}
timed_stage thread-sanitizer-configure configure

jobs="$(nproc)"
timed_stage thread-sanitizer-build cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]}"

pattern="$(IFS='|'; echo "${targets[*]}")"
ctest_args=(--test-dir "$build_dir" --output-on-failure --parallel "$jobs" -R "^($pattern)\$")
# The runtime maps its shadow memory at fixed addresses, which a randomised
# layout of a kernel with many bits of address randomness can take first
# ("unexpected memory mapping"): the suites run without the randomisation.
# The suites run in a D-Bus session of their own, as in the other sanitizer
# build (tools/sanitizer-test.sh says why).
status=0
timed_stage thread-sanitizer-tests tools/with-display.sh dbus-run-session -- \
  setarch "$(uname -m)" --addr-no-randomize ctest "${ctest_args[@]}" || status=$?
[ "$status" -eq 0 ] || failed_tests_digest "$build_dir"
exit "$status"
