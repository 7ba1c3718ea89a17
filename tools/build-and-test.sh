#!/usr/bin/env bash
# Configures, builds (warnings are errors) and runs every test suite.
# OpenGL suites need a display: the whole run goes under xvfb-run when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORA_WERROR=ON
cmake --build build --parallel
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir build --output-on-failure --parallel "$(nproc)"
fi
exec ctest --test-dir build --output-on-failure --parallel "$(nproc)"
