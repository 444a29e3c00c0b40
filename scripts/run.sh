#!/usr/bin/env bash
# Sets up and builds what is missing, then starts Tarvik.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -x build/app/tarvik ]; then
  exec build/app/tarvik
fi
echo "Tarvik is built, but its windows are not there yet: only the game engine and its tests."
