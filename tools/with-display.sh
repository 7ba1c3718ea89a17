#!/usr/bin/env bash
# Runs a command with a display for the OpenGL suites: the display already
# set, or else one Xvfb of this script's own for the whole command.
#
#   tools/with-display.sh <command> [arguments...]
#
# The server picks a free display number itself (-displayfd) and tells it
# once it takes connections, so nothing races for a number; it allows 2048
# clients, as the suites run side by side and each program and helper holds
# a connection of its own. It never resets (-noreset): by default the server
# resets whenever its last client leaves, and a test program connecting at
# that moment is refused ("could not connect to display") and aborts. It is
# stopped when the command ends.
set -euo pipefail

if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi

state=$(mktemp -d)
server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$state"
}
trap stop_server EXIT

mkfifo "$state/number"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -maxclients 2048 -nolisten tcp -noreset 3>"$state/number" \
  >"$state/server.log" 2>&1 &
server_pid=$!
# The server writes its display number and a newline once it is ready; if it
# ends first, the read sees the end of the pipe.
number=""
read -r number <"$state/number" || true
if [ -z "$number" ]; then
  echo "with-display: Xvfb did not start:" >&2
  cat "$state/server.log" >&2
  exit 1
fi
export DISPLAY=":$number"
echo "with-display: Xvfb on $DISPLAY" >&2

status=0
"$@" || status=$?
if ! kill -0 "$server_pid" 2>/dev/null; then
  echo "with-display: Xvfb ended during the run:" >&2
  cat "$state/server.log" >&2
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
