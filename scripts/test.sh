#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# The window-manager check runs the program on a virtual X display of its own (it sets the
# platform itself); without Xvfb and openbox ctest reports it as skipped.
command -v Xvfb >/dev/null && command -v openbox >/dev/null ||
  echo "Xvfb or openbox missing: the window-manager check (tests/wm) is skipped"
ctest --test-dir build --output-on-failure -j"$(nproc)"
