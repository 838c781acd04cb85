#!/usr/bin/env bash
# Takes docs/screenshot.png: the real program on a virtual X display (Xvfb, with the openbox window
# manager so that the window is maximised and decorated as on a desktop), a Tetraspirale chosen
# from the menu and started with the Play button by xdotool, then the whole screen captured.
# Needs: xvfb xauth openbox xdotool imagemagick. Usage: resources/make_screenshot.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
out=docs/screenshot.png

# Inside the virtual display: drive the program and capture the screen.
if [ "${1:-}" = --on-display ]; then
  program=$2
  export XDG_CONFIG_HOME=$3
  openbox --sm-disable >/dev/null 2>&1 &
  sleep 1
  "$program" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --name '^Vortema \(Zelvanto\)' >/dev/null
  sleep 1
  xdotool key alt+g t                                   # Grafici, Tetraspirale
  commands=$(xdotool search --sync --name '^Comandi$' | head -1)
  sleep 1
  xdotool mousemove --window "$commands" 82 49 click 1  # Play
  sleep 4                                               # the drawing runs to its end
  xdotool key alt+o Right s                             # Finestre, Visualizza Valori
  sleep 1
  import -window root "$out"
  kill "$pid"
  exit 0
fi

build=${1:-build}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/vortema"
# The demonstration values of examples/Vatrone.INI, with the axes shown and no pause between steps.
cp examples/Vatrone.INI "$home/vortema/Vatrone.INI"
printf '\n[SETTAGGI]\nAssi=1\nDelay=0\n' >>"$home/vortema/Vatrone.INI"

xvfb-run -a -s "-screen 0 1280x800x24" "$0" --on-display "$build/bin/vortema" "$home"
echo "wrote $out ($(stat -c %s "$out") bytes)"
