#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds Vortema in ./build.
# The last packages check the installed program and build its Debian package (scripts/package.sh);
# librsvg2-bin draws the SVG pictures again for their tests; Xvfb, openbox, xdotool and x11-utils
# run the window under a real window manager for its check (tests/wm) and the window benchmarks;
# libxcb1-dev lets the tool panels tell an X11 window manager what kind of window they are.
# Works as root, or as a normal user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake pkg-config
          qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core libgif-dev
          libgtest-dev libgmock-dev libbenchmark-dev locales librsvg2-bin
          desktop-file-utils appstream dpkg-dev file groff-base clang-format libxcb1-dev
          xvfb xauth openbox xdotool x11-utils)

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests check that numbers keep their decimal point on an Italian desktop.
if ! locale -a 2>/dev/null | grep -qiE '^it_IT\.utf-?8$'; then
  grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'it_IT.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -DVORTEMA_WERROR="$werror" "${launcher[@]}" --log-level=WARNING
cmake --build build -j"$(nproc)"
