# Sourced by the measuring scripts: points the program's log, lock, settings
# and temp folders into a fresh folder ($sandbox), so the user's own files are
# never touched, and removes it (and any program still running as
# $started_pid) when the script ends.

sandbox="$(mktemp -d)"
started_pid=""
cleanup() {
  if [ -n "$started_pid" ]; then
    kill -KILL "$started_pid" 2>/dev/null || true
    wait "$started_pid" 2>/dev/null || true
  fi
  rm -rf "$sandbox"
}
trap cleanup EXIT

for folder in state runtime data config cache tmp work settings/machine settings/user; do
  mkdir -p "$sandbox/$folder"
done
chmod 700 "$sandbox/runtime"
export XDG_STATE_HOME="$sandbox/state" XDG_RUNTIME_DIR="$sandbox/runtime" XDG_DATA_HOME="$sandbox/data" \
  XDG_CONFIG_HOME="$sandbox/config" XDG_CACHE_HOME="$sandbox/cache" TMPDIR="$sandbox/tmp" \
  SORABERUTA_SETTINGS_DIR="$sandbox/settings"
program_log="$XDG_STATE_HOME/soraberuta/zelv.log"

# The clock in microseconds (bash's EPOCHREALTIME without its decimal mark).
now_us() { local t="${EPOCHREALTIME/[.,]/}"; echo "$((10#$t))"; }

# start_and_wait <file> <line> <limit-us> <command...>: starts the command in
# the background as $started_pid (its output goes to $sandbox/output) and
# waits until the file holds the line; the script ends with the command's
# output when the command ends first or the limit passes.
start_and_wait() {
  local file="$1" line="$2" limit="$3"
  shift 3
  local start
  start="$(now_us)"
  "$@" >"$sandbox/output" 2>&1 &
  started_pid=$!
  until grep -qF -- "$line" "$file" 2>/dev/null; do
    if ! kill -0 "$started_pid" 2>/dev/null; then
      echo "$(basename "$0"): $1 ended before \"$line\"; its output:" >&2
      cat "$sandbox/output" >&2
      exit 1
    fi
    if [ $(($(now_us) - start)) -gt "$limit" ]; then
      echo "$(basename "$0"): $1 did not get to \"$line\" within $((limit / 1000000)) s" >&2
      exit 1
    fi
    sleep 0.01
  done
}
