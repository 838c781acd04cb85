#!/usr/bin/env bash
# Sets everything up, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the window on. Draw a figure without one instead, for example:" >&2
  echo "  build/bin/vortema-render tetraspirale --ini examples/Vatrone.INI --png tetraspirale.png" >&2
  exit 1
fi
exec build/bin/vortema "$@"
