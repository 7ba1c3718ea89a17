#!/usr/bin/env bash
# Builds the test suites with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build directory of their own and runs them; the first finding fails the run.
#
#   tools/sanitizer-test.sh [--all] [build-dir]
#
# By default only the suites under tests/engine, tests/core and tests/tools
# are built and run: the engine API and the readers of documents, part files,
# DXF, scripts, settings, colour, light and texture-bank files and the
# generators' tables. --all builds and runs every suite. The benchmarks are never built.
# The build directory defaults to build-asan in the source tree.
# OpenGL suites need a display: ctest runs on one Xvfb of its own
# (tools/with-display.sh) when none is set.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common/stage-timer.sh
source tools/common/failed-tests-digest.sh

all=0
if [ "${1:-}" = "--all" ]; then all=1; shift; fi
build_dir="${1:-build-asan}"

# halt_on_error and -fno-sanitize-recover make any finding end the test with
# a failure, a leak included. Libraries opened at run time are kept loaded
# (keep_libraries_loaded.c, preloaded): a plugin unloaded at exit would leave
# its blocks with frames of an unknown module, which no suppression can name.
# The preload need not come first, so the sanitizer's link-order check is off.
# The runtime of this compiler takes a thread-local block of a library opened
# at run time (libasound, which the sound module brings, Mesa's driver and
# LLVM) that happens to start 16 bytes into a page for a header of an old C
# library and reads the words before it as a range to scan: the leak check's
# tracer then dies at exit ("Tracer caught signal 11") after every test has
# passed. Without its __tls_get_addr interceptor those blocks, which the C
# library allocates through malloc, are still scanned as heap reachable from
# each thread's descriptor.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1:print_stacktrace=1:verify_asan_link_order=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/sanitizer/leak-suppressions.txt:print_suppressions=0"

# -O1 -g1: the level the sanitizers advise, and line tables only, which
# still give file and line in every stack trace.
configure() {
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORA_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DSORA_SANITIZE=ON -DSORA_BUILD_BENCH=OFF -DSORA_BUILD_TESTS=ON
  cc -shared -fPIC -O2 -Wall -Werror -o "$build_dir/keep_libraries_loaded.so" tools/sanitizer/keep_libraries_loaded.c
}
timed_stage sanitizer-configure configure

jobs="$(nproc)"
if [ "$all" = 1 ]; then
  timed_stage sanitizer-build cmake --build "$build_dir" --parallel "$jobs"
  ctest_filter=()
else
  # Every test program registered under tests/engine, tests/core and tests/tools.
  mapfile -t targets < <(grep -rhoE --include=CMakeLists.txt 'sora_add_test\([A-Za-z0-9_]+' tests/engine tests/core tests/tools \
    | sed 's/^sora_add_test(//' | sort -u)
  if [ "${#targets[@]}" -eq 0 ]; then
    echo "sanitizer-test: no test programs found under tests/engine, tests/core and tests/tools" >&2
    exit 1
  fi
  timed_stage sanitizer-build cmake --build "$build_dir" --parallel "$jobs" --target "${targets[@]}"
  pattern="$(IFS='|'; echo "${targets[*]}")"
  ctest_filter=(-R "^($pattern)\$")
fi

# A suite that fails is run once more: the session suites start the whole
# program on a software-rendered display, and on a slow two-core machine under
# the sanitizers one of them has failed once without a finding we could repeat.
# A failure that comes back still fails the run, and the output of the failed
# attempt stays in the log.
ctest_args=(--test-dir "$build_dir" --output-on-failure --repeat until-pass:2 --parallel "$jobs" "${ctest_filter[@]}")
# The suites run in a D-Bus session of their own, as on a desktop. Without a
# session bus, libdbus starts one by forking: Qt's accessibility does so on
# the main thread and SDL on the game controllers' thread. The sanitizers'
# allocator of this compiler is not safe across fork: a child forked while
# another thread allocates can hang before it runs dbus-launch, and the
# program then waits for it for ever.
# The display server and the session bus start before the preload, which is
# for the suites only.
preload="$(cd "$build_dir" && pwd)/keep_libraries_loaded.so${LD_PRELOAD:+:$LD_PRELOAD}"
status=0
timed_stage sanitizer-tests tools/with-display.sh dbus-run-session -- env LD_PRELOAD="$preload" ctest "${ctest_args[@]}" \
  || status=$?
[ "$status" -eq 0 ] || failed_tests_digest "$build_dir"
exit "$status"
