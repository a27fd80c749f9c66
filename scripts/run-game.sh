#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game host; arguments go to gorsedale (none: the
# scripted player plays the whole game).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${QV_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ "$#" -eq 0 ]; then
  set -- --autoplay
fi
exec "$build/apps/gorsedale" "$@"
