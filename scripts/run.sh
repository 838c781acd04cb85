#!/usr/bin/env bash
# Sets everything up, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [ -x build/bin/vortema ]; then
  exec build/bin/vortema "$@"
fi
echo "The window program is not built yet; rendering the demonstration figure headless instead."
exec build/bin/vortema-render tetraspirale --ini examples/Vatrone.INI --png vortema.png "$@"
