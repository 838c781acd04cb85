# Sourced (not run) by the window-manager check and the window benchmarks: a virtual X display
# (Xvfb) with the openbox window manager, and the window program started on it from a settings
# folder of its own, driven with xdotool. Needs: xvfb xauth openbox xdotool x11-utils.
#
#   x11_missing_tools          prints what is missing (nothing when all is there)
#   x11_require                fails, saying what is missing, unless everything is there
#   x11_start                  starts Xvfb (1280x800) and openbox; exports DISPLAY
#   x11_stop                   stops the program, openbox and Xvfb started here
#   vortema_start PROGRAM HOME starts PROGRAM with XDG_CONFIG_HOME=HOME; sets VORTEMA_PID and
#                              VORTEMA_MAIN (the main window) once the window is up
#   window_named TITLE         the visible window whose title is exactly TITLE (first one)
#   wait_for_window TITLE      waits (up to 20 s) until such a window is visible, prints its id
#   allowed_actions WINDOW     the window manager's _NET_WM_ALLOWED_ACTIONS of the window
#   activate WINDOW [...]      activates the window (and goes on with more xdotool commands)
#   demo_settings, start_tetraspirale: a figure to quit from or to draw while measuring (below)

X11_SCREEN_WIDTH=1280
X11_SCREEN_HEIGHT=800
X11_PIDS=()
VORTEMA_PID=
VORTEMA_MAIN=

x11_missing_tools() {
  local tool missing=()
  for tool in Xvfb xauth openbox xdotool xprop xwininfo xev; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  echo "${missing[*]}"
}

# Says what is missing on stderr and fails, when something is.
x11_require() {
  local missing
  missing=$(x11_missing_tools)
  [ -z "$missing" ] && return 0
  echo "missing: $missing (scripts/setup.sh installs them)" >&2
  return 1
}

x11_start() {
  local number_file
  number_file=$(mktemp)
  # Xvfb picks a free display and writes its number once it accepts connections.
  Xvfb -displayfd 3 -screen 0 "${X11_SCREEN_WIDTH}x${X11_SCREEN_HEIGHT}x24" -nolisten tcp \
    3>"$number_file" >/dev/null 2>&1 &
  X11_PIDS+=($!)
  local i
  for i in $(seq 1 200); do
    [ -s "$number_file" ] && break
    sleep 0.05
  done
  [ -s "$number_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -1 "$number_file")"
  rm -f "$number_file"
  openbox --sm-disable >/dev/null 2>&1 &
  X11_PIDS+=($!)
  # openbox is ready once it has announced itself on the root window.
  for i in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}

x11_stop() {
  local pid
  if [ -n "$VORTEMA_PID" ] && kill -0 "$VORTEMA_PID" 2>/dev/null; then
    kill "$VORTEMA_PID" 2>/dev/null
    wait "$VORTEMA_PID" 2>/dev/null
  fi
  for pid in "${X11_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${X11_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  X11_PIDS=()
}

window_named() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    # The managed window (the one with a size), not a helper window of the same name.
    if [ "$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {print $2}')" -gt 10 ] 2>/dev/null; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

wait_for_window() {
  local i
  for i in $(seq 1 400); do
    window_named "$1" && return 0
    sleep 0.05
  done
  return 1
}

vortema_start() {
  XDG_CONFIG_HOME=$2 QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
  VORTEMA_PID=$!
  VORTEMA_MAIN=$(wait_for_window 'Vortema \(Zelvanto\)  - Ver 1.0 -') || return 1
  # The window counts as up once the window manager has settled it (its actions are known).
  local i
  for i in $(seq 1 100); do
    allowed_actions "$VORTEMA_MAIN" | grep -q _NET_WM_ACTION_CLOSE && break
    sleep 0.05
  done
  sleep 1  # the start-up lets the window's size settle before it takes commands
}

allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }

# xdotool windowactivate --sync WINDOW [then more xdotool commands], without its complaints about
# a moment with no active window.
activate() { xdotool windowactivate --sync "$@" 2>/dev/null; }

# Milliseconds between two $EPOCHREALTIME readings.
elapsed_ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }

# Milliseconds that RUNS runs of xdotool take for a harmless key, one a line: the part of every
# measured time that is xdotool starting and sending its key.
xdotool_alone() {
  local i t0 t1
  for i in $(seq 1 "$1"); do
    t0=$EPOCHREALTIME
    xdotool key shift
    t1=$EPOCHREALTIME
    elapsed_ms "$t0" "$t1"
    echo
  done
}

# The median, smallest and largest of the numbers on stdin.
summary() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no samples"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.1f ms (min %.1f, max %.1f, %d samples)\n", m, v[1], v[NR], NR }'
}

# A settings folder HOME with the demonstration values of examples/Vatrone.INI, the Play delay
# DELAY (tenths of a second) and the Tetraspirale turning TURN degrees a step (10 in the file; a
# small turn makes a long drawing: 0.05 draws for about half a minute at delay 0).
demo_settings() {
  local home=$1 delay=$2 turn=$3 source_dir
  source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  mkdir -p "$home/vortema"
  awk -v delay="$delay" -v turn="$turn" '
    /^\[/ { section = $0 }
    section == "[Spirale4]" && /^Edit3=/ { $0 = "Edit3=" turn }
    section == "[SETTAGGI]" && /^Delay=/ { next }
    { print }
    section == "[SETTAGGI]" && /^\[SETTAGGI\]/ { print "Delay=" delay }
  ' "$source_dir/examples/Vatrone.INI" >"$home/vortema/Vatrone.INI"
}

# Grafici, Tetraspirale; then, once the figure waits for its buttons, MODE: "entry" (nothing),
# "play" (Play) or "step" (Avanti, one step and the single-step wait).
start_tetraspirale() {
  local commands
  activate "$VORTEMA_MAIN" key alt+g t
  commands=$(wait_for_window Comandi) || return 1
  wait_for_window "Inserimento Valori" >/dev/null || return 1
  sleep 0.6  # a button pressed before the figure waits is forgotten
  case $1 in
    play) xdotool mousemove --window "$commands" 82 49 click 1 ;;
    step) xdotool mousemove --window "$commands" 129 33 click 1 ;;
  esac
}
