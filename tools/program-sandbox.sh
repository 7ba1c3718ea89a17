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
