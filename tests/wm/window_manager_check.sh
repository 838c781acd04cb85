#!/usr/bin/env bash
# What only a real window manager shows: the program on a virtual X display (Xvfb) with openbox,
# driven by xdotool. Checks that
#   - the main window covers the screen at a fixed size, its frame and close box on the screen,
#     with neither resize nor maximise offered, and stays so when the title bar is double-clicked
#     (openbox's maximise toggle) or a resize is asked for;
#   - every tool panel and the About box offer a close box only (no minimise, no maximise), and
#     the data-entry panel gets the keyboard when a figure starts;
#   - Alt+F, u reaches "&Uscita" past the greyed "Set&up Stampante";
#   - a close asked for while the window is still starting either asks or ends the program,
#     never leaves a hidden process behind.
# Usage: tests/wm/window_manager_check.sh PROGRAM. Exits 77 (skipped) when Xvfb, openbox, xdotool
# or x11-utils are missing (scripts/setup.sh installs them).
set -uo pipefail
program=${1:?usage: window_manager_check.sh PROGRAM}
source "$(dirname "$0")/../../scripts/x11-session.sh"

if ! x11_require 2>&1; then
  echo "skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'x11_stop; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# WINDOW's actions must offer a close and none of FORBIDDEN (a regular expression of action
# names); NAME and WHAT describe the window and what it must not do.
check_actions() {
  local window=$1 forbidden=$2 name=$3 what=$4 actions
  actions=$(allowed_actions "$window")
  if grep -qE "_NET_WM_ACTION_($forbidden)" <<<"$actions"; then
    fail "$name can still $what: $actions"
  elif ! grep -q _NET_WM_ACTION_CLOSE <<<"$actions"; then
    fail "$name has no close box: $actions"
  else
    pass "$name cannot $what, and can be closed"
  fi
}

x11_start || exit 1
vortema_start "$program" "$work/home" || {
  echo "FAIL: the main window did not appear"
  exit 1
}
main=$VORTEMA_MAIN

# The frame (client area plus the decoration openbox reports) in screen coordinates.
frame_of() {
  local x y w h extents left right top bottom
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                                /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"${extents:-0 0 0 0}"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $w $h"
}

check_main_window() {
  local when=$1 fx fy fw fh cw ch
  read -r fx fy fw fh cw ch < <(frame_of "$main")
  if ((fx >= 0 && fy >= 0 && fx + fw <= X11_SCREEN_WIDTH && fy + fh <= X11_SCREEN_HEIGHT &&
       fw * 10 >= X11_SCREEN_WIDTH * 9 && fh * 10 >= X11_SCREEN_HEIGHT * 9)); then
    pass "$when: the main window's frame covers the screen (${fw}x${fh} at $fx,$fy)"
  else
    fail "$when: the main window's frame is ${fw}x${fh} at $fx,$fy on a ${X11_SCREEN_WIDTH}x${X11_SCREEN_HEIGHT} screen"
  fi
  check_actions "$main" 'MAXIMIZE_HORZ|MAXIMIZE_VERT|RESIZE' "$when: the main window" \
    "be resized or maximised"
  echo "$cw $ch" >"$work/client-$when"
}

check_main_window "at start"
# openbox toggles maximisation on a double click on the title bar; a resize request is answered
# by the window's fixed size.
read -r fx fy _ < <(frame_of "$main")
xdotool mousemove $((fx + 300)) $((fy + 8)) click --repeat 2 --delay 80 1
sleep 0.5
xdotool windowsize "$main" 600 400
sleep 0.5
check_main_window "after a title-bar double click and a resize request"
if cmp -s "$work/client-at start" "$work/client-after a title-bar double click and a resize request"; then
  pass "the canvas kept its size"
else
  fail "the canvas changed size: $(cat "$work/client-at start") -> $(cat "$work/client-after a title-bar double click and a resize request")"
fi

check_panel() {
  local title=$1 id
  if ! id=$(wait_for_window "$title"); then
    fail "the panel \"$title\" did not appear"
    return
  fi
  check_actions "$id" 'MINIMIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT' "\"$title\"" "be minimised or maximised"
}

activate "$main"
xdotool key alt+o Right m  # Finestre, Muove Assi
check_panel "Muove Assi"
activate "$main"
xdotool key alt+o Right s  # Finestre, Visualizza Valori
check_panel "Visualizza Valori"
activate "$main"
xdotool key alt+g t  # Grafici, Tetraspirale: its data entry and the commands
check_panel "Inserimento Valori"
check_panel "Comandi"
active=""
for i in $(seq 1 100); do
  active=$(xdotool getactivewindow getwindowname 2>/dev/null)
  [ "$active" = "Inserimento Valori" ] && break
  sleep 0.05
done
if [ "$active" = "Inserimento Valori" ]; then
  pass "the data-entry panel has the keyboard"
else
  fail "the active window is \"$active\", not the data-entry panel"
fi
activate "$main"
xdotool key alt+h a  # Help, About...
check_panel "Informazioni su Vortema"
xdotool key Escape

# File: "Set&up Stampante" is grey, "&Uscita" shares its letter. The u must reach the open menu:
# on a loaded machine the menu may take longer to appear, so a miss is tried again with more time.
asked=""
for menu_wait in 0.3 1 3; do
  activate "$main"
  xdotool key alt+f
  sleep "$menu_wait"
  xdotool key u
  if box=$(wait_for_window Uscita); then
    asked=yes
    activate "$box" key Escape  # No: the program goes on
    break
  fi
  xdotool key Escape Escape
done
if [ -n "$asked" ]; then
  pass "Alt+F, u asks to quit"
else
  fail "Alt+F, u did not reach \"&Uscita\""
fi
x11_stop_program() {
  kill "$VORTEMA_PID" 2>/dev/null
  wait "$VORTEMA_PID" 2>/dev/null
  VORTEMA_PID=
}
x11_stop_program

# A close in the first second, while the window settles: openbox's Alt+F4 as soon as the window
# is mapped, and again for a second. Afterwards the program either asks (and ends on Yes) or has
# ended; a hidden process left running is the fault.
XDG_CONFIG_HOME="$work/home2" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
VORTEMA_PID=$!
for i in $(seq 1 400); do
  xdotool search --name '^Vortema \(Zelvanto\)' >/dev/null 2>&1 && break
  sleep 0.01
done
for i in $(seq 1 10); do
  xdotool key alt+F4
  sleep 0.1
done
outcome=""
for i in $(seq 1 200); do
  if ! kill -0 "$VORTEMA_PID" 2>/dev/null; then
    outcome=ended
    break
  fi
  if box=$(window_named Uscita); then
    activate "$box" key Return  # Sì
    outcome=asked
    break
  fi
  # The last Alt+F4 may have closed a question (No): a window that is still there is asked again.
  if ((i % 20 == 0)) && up=$(window_named 'Vortema \(Zelvanto\)  - Ver 1.0 -'); then
    activate "$up" key alt+F4
  fi
  sleep 0.05
done
if [ "$outcome" = asked ]; then
  for i in $(seq 1 200); do
    kill -0 "$VORTEMA_PID" 2>/dev/null || { outcome="asked, then ended"; break; }
    sleep 0.05
  done
fi
case $outcome in
  ended | "asked, then ended")
    wait "$VORTEMA_PID" 2>/dev/null
    VORTEMA_PID=
    pass "a close while starting: $outcome"
    ;;
  *)
    fail "a close while starting left the program running without asking (${outcome:-no question})"
    ;;
esac

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all window-manager checks passed"
