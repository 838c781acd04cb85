#!/usr/bin/env bash
# How quickly the window's menu answers the keyboard: Alt+F opens "File", and the time until its
# popup window is mapped on the screen is measured, first with the program idle, then while a
# long Tetraspirale draws at Delay 0 with the values list shown. Runs the real program on a
# virtual X display (Xvfb) with openbox; xdotool presses the keys, xev watches the screen's
# windows being mapped. The times include starting xdotool (printed first as "xdotool alone"),
# the same in both cases.
#
# Usage: bench/menu_latency.sh [PROGRAM [RUNS]]   (default build/bin/vortema, 20 openings each)
# Needs: xvfb xauth openbox xdotool x11-utils (scripts/setup.sh installs them).
set -uo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/vortema}")
runs=${2:-20}
source scripts/x11-session.sh
x11_require || exit 2

work=$(mktemp -d)
xev_pid=
trap '[ -n "$xev_pid" ] && kill "$xev_pid" 2>/dev/null; x11_stop; rm -rf "$work"' EXIT
x11_start || exit 1
demo_settings "$work/home" 0 0.002
vortema_start "$program" "$work/home" || exit 1

# Every window mapped on the screen, one line each, as it happens.
exec {maps}< <(exec stdbuf -oL xev -root -event substructure)
xev_pid=$!
sleep 0.5

drain() { while read -r -t 0.05 -u "$maps" _; do :; done; }

# Opens and closes File RUNS times; prints the milliseconds until each popup was mapped.
open_menus() {
  local i t0 t1 line
  for i in $(seq 1 "$runs"); do
    activate "$VORTEMA_MAIN"
    drain
    t0=$EPOCHREALTIME
    xdotool key alt+f
    t1=
    while read -r -t 2 -u "$maps" line; do
      if [[ $line == MapNotify* ]]; then
        t1=$EPOCHREALTIME
        break
      fi
    done
    [ -n "$t1" ] && { elapsed_ms "$t0" "$t1"; echo; }
    xdotool key Escape
    sleep 0.2
  done
}

xdotool_alone "$runs" | summary | sed 's/^/xdotool alone:          /'
open_menus | summary | sed 's/^/menu, idle:             /'

activate "$VORTEMA_MAIN" key alt+o Right s  # Finestre, Visualizza Valori
wait_for_window "Visualizza Valori" >/dev/null
start_tetraspirale play
sleep 1
open_menus | summary | sed 's/^/menu, drawing, Delay 0: /'
if window_named Comandi >/dev/null; then
  echo "(the figure was still drawing at the end)"
else
  echo "(the figure ended before the last opening: give it a smaller turn in demo_settings)"
fi
