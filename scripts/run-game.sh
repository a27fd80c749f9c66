#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game host; arguments go to gorsedale.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${QV_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$build/apps/gorsedale" "$@"
