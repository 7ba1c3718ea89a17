#!/usr/bin/env bash
# Configures, builds (warnings are errors) and runs every test suite.
# OpenGL suites need a display: the suites run on one Xvfb of their own
# (tools/with-display.sh) when none is set.
#
# Debug information is line tables only (-g1): every stack trace still names
# file and line, and the build takes much less time and disk than with full
# information.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common/stage-timer.sh
source tools/common/failed-tests-digest.sh

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORA_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
  cmake --build build --parallel
}
timed_stage build build
status=0
timed_stage tests tools/with-display.sh ctest --test-dir build --output-on-failure --parallel "$(nproc)" || status=$?
[ "$status" -eq 0 ] || failed_tests_digest build
exit "$status"
