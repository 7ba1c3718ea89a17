#!/usr/bin/env bash
# Configures, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORA_BUILD_TESTS=OFF -DSORA_BUILD_BENCH=OFF
cmake --build build --parallel
exec ./build/app/soraberuta "$@"
