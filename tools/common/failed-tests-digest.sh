# Sourced by the CI scripts: `failed_tests_digest <build-dir>` prints, after
# a ctest run that failed, the lines of each failed test's output that say
# what went wrong (the failed checks with their values, the sanitizers'
# reports and their first stack frames), so that the end of a long CI log
# still shows why a suite failed. Prints nothing when nothing failed.
failed_tests_digest() {
  local build_dir=$1
  local failed="$build_dir/Testing/Temporary/LastTestsFailed.log"
  local log="$build_dir/Testing/Temporary/LastTest.log"
  [ -s "$failed" ] && [ -f "$log" ] || return 0
  local name
  # Lines are "<number>:<test name>".
  while IFS=: read -r _ name; do
    echo "---- why $name failed:"
    awk -v name="$name" '
      $0 ~ ("Test: " name "$") { inside = 1; next }
      inside && $0 ~ ("^\"" name "\" end time") { inside = 0; run = ""; next }
      !inside { next }
      /^\[ RUN      \]/ { run = $0; frames = 0; next }
      /^\[       OK \]/ { run = ""; next }
      /: Failure$/ { after = 6 }
      after > 0 || /^\[  FAILED  \]|ERROR: |WARNING: ThreadSanitizer|SUMMARY: |runtime error|Segmentation|Aborted|terminate called/ {
        if (run != "") { print run; run = "" }
        print
        if (after > 0) after--
        next
      }
      /^    #[0-9]+ / { if (frames++ < 12) print }
    ' "$log" | head -n 80
  done <"$failed"
}
