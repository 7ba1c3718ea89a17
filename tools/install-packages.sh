#!/usr/bin/env bash
# Installs the Debian packages that the build, the program and the tests need
# (.ci/packages). Runs apt-get through sudo only when not run as root, so it
# also works where the user is root and sudo is not installed.
set -euo pipefail
cd "$(dirname "$0")/.."

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $(cat .ci/packages)
