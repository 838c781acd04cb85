#!/usr/bin/env bash
# Sets everything up, builds, and makes the Debian package build/packages/vortema_<version>_<arch>.deb
# with CPack (its dependencies are computed from the binaries by dpkg-shlibdeps).
# Install it with:  sudo apt install ./build/packages/vortema_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
rm -f build/packages/vortema_*.deb
cpack --config build/CPackConfig.cmake -B build/packages >/dev/null
for deb in build/packages/vortema_*.deb; do
  echo "wrote $deb ($(stat -c %s "$deb") bytes)"
done
