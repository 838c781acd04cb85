#!/usr/bin/env bash
# How long the window program takes to end after "Sì" in the quit question, in every phase a
# figure can be in: idle, drawing at Delay 0, in a Play delay of 99 (9.9 s), in the single-step
# wait, and in the data entry. Runs the real program on a virtual X display (Xvfb) with openbox,
# drives it with xdotool, and times from the key press that answers "Sì" to the end of the
# process, as the shell that started it sees it (so the time includes starting xdotool, printed
# first as "xdotool alone").
#
# Usage: bench/quit_timing.sh [PROGRAM [RUNS]]   (default build/bin/vortema, 5 runs a phase)
# Needs: xvfb xauth openbox xdotool x11-utils (scripts/setup.sh installs them).
set -uo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/vortema}")
runs=${2:-5}
source scripts/x11-session.sh
x11_require || exit 2

work=$(mktemp -d)
trap 'x11_stop; rm -rf "$work"' EXIT
x11_start || exit 1

# One quit, in PHASE; prints the milliseconds from "Sì" to the end of the process.
quit_once() {
  local phase=$1 home="$work/$1-$2" delay=1 turn=10 box t0 t1
  case $phase in
    drawing) delay=0 turn=0.05 ;;
    delay) delay=99 ;;
  esac
  demo_settings "$home" "$delay" "$turn"
  vortema_start "$program" "$home" || return 1
  case $phase in
    drawing | delay) start_tetraspirale play ;;
    step) start_tetraspirale step ;;
    entry) start_tetraspirale entry ;;
  esac
  sleep 1.5  # well inside the phase: drawing, the 9.9 s pause, the wait
  activate "$VORTEMA_MAIN" type --delay 20 uscire  # the exit word
  box=$(wait_for_window Uscita) || return 1
  activate "$box"
  t0=$EPOCHREALTIME
  xdotool key Return  # the default button, "Sì"
  wait "$VORTEMA_PID"
  t1=$EPOCHREALTIME
  VORTEMA_PID=
  elapsed_ms "$t0" "$t1"
  echo
}

xdotool_alone "$runs" | summary | sed 's/^/xdotool alone:        /'
for phase in idle drawing delay step entry; do
  label=$(printf '%-22s' "quit, $phase:")
  for i in $(seq 1 "$runs"); do quit_once "$phase" "$i"; done | summary | sed "s/^/$label/"
done
