#!/usr/bin/env bash
# Builds the fuzz configuration (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; engine and fuzz targets only) and runs every
# fuzz target over its seed corpus and its regression inputs.
#
#   tools/run-fuzzers.sh [RUNS]     RUNS inputs a target (default 3000), with
#                                   a fixed seed: the same inputs every time
#   FUZZ_SECONDS=600 tools/run-fuzzers.sh
#                                   a time budget a target instead (longer runs)
#
# Build folder: build-fuzz, or $FUZZ_BUILD_DIR. Findings (crash-*, timeout-*,
# oom-*) are written to <build>/fuzz/findings/<target>/; the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
source tools/common/stage-timer.sh
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
runs=${1:-3000}

build() {
  CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSORA_FUZZ=ON -DSORA_WERROR=ON -DSORA_BUILD_TESTS=OFF -DSORA_BUILD_BENCH=OFF
  cmake --build "$build_dir" --parallel
}
timed_stage fuzz-build build
fuzz_start=$SECONDS

targets=(fuzz_document fuzz_dxf fuzz_script fuzz_hierarchy_listing fuzz_settings fuzz_qvi_api fuzz_texture_bank fuzz_colour_file fuzz_raytrace_snapshot fuzz_lha_archive fuzz_xlsx_template)
if [ -n "${FUZZ_SECONDS:-}" ]; then
  budget=(-max_total_time="$FUZZ_SECONDS")
else
  budget=(-runs="$runs")
fi

failed=()
for target in "${targets[@]}"; do
  fuzz_dir="$build_dir/fuzz"
  # New inputs go to a folder of the run's own, so the seed corpus stays as written.
  work=$(mktemp -d)
  findings="$fuzz_dir/findings/$target"
  mkdir -p "$findings"
  corpora=("$work" "$fuzz_dir/corpus/$target")
  regressions="$source_dir/tests/fuzz-regressions/$target"
  [ -d "$regressions" ] && corpora+=("$regressions")
  echo "== $target"
  start=$SECONDS
  # 60 s for one input is a hang (the largest legal sphere, 512 x 512 divisions, takes
  # about 30 s to load, fit and pick under the sanitizers); 2 GB for one input is a fault.
  if ! "$fuzz_dir/$target" -seed=1 "${budget[@]}" -timeout=60 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "${corpora[@]}" \
       > "$fuzz_dir/$target.log" 2>&1; then
    failed+=("$target")
    grep -E "ERROR|SUMMARY|finding|Test unit written" "$fuzz_dir/$target.log" || tail -20 "$fuzz_dir/$target.log"
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$fuzz_dir/$target.log" || true
  echo "   $((SECONDS - start)) s"
  rm -rf "$work"
done

echo "ci-stage: fuzz-run $((SECONDS - fuzz_start)) s" >&2
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets with findings: ${failed[*]} (inputs in $build_dir/fuzz/findings/)"
  exit 1
fi
echo "all fuzz targets clean"
