#!/usr/bin/env bash
# Sets up and builds what is missing, then starts Tarvik.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/app/tarvik
