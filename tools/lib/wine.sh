# Shell helpers for running our Windows programs under Wine: a private prefix per build tree, a
# private Xvfb display, and a wineserver that never holds a caller's output open.
# Meant to be sourced; every function that starts something records it so it can be ended by PID.

WINE64_LOADER=/usr/lib/wine/wine64
WINE32_LOADER=/usr/lib/wine/wine
WINESERVER=/usr/lib/wine/wineserver64

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Creates $1 as a Wine prefix when it does not exist yet. With $2 = unmanaged, the X11 driver is told
# not to wait for a window manager (without one, Wine waits about 2 s in every DestroyWindow of a
# full-screen window): right for Xvfb, while a desktop's window manager should keep managing windows.
wine_prefix_ensure() {
  local prefix=$1 managed=Y
  if [ "${2:-}" = unmanaged ]; then managed=N; fi
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    [ -f "$prefix/.tidewisp-ready" ] && exit 0
    export WINEPREFIX=$prefix
    rm -rf "$prefix"
    # Output detached: the server that wineboot starts inherits it.
    "$WINE64_LOADER" wineboot -i </dev/null >/dev/null 2>&1 || exit 1
    "$WINE64_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d $managed /f </dev/null >/dev/null 2>&1 ||
      exit 1
    "$WINESERVER" -w </dev/null >/dev/null 2>&1
    touch "$prefix/.tidewisp-ready"
  ) 9>"$prefix.lock"
}

# Makes Wine in prefix $1 read the monitors through Xinerama (its RandR path ignores monitors that
# are not outputs). Wine keeps the layout it read while its server runs: run this with no server of
# the prefix running, and restart the server after the monitors change.
wine_prefix_use_xinerama() {
  local value
  for value in UseXRandR UseXVidMode; do
    WINEPREFIX=$1 "$WINE64_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v $value /d N /f </dev/null >/dev/null 2>&1 ||
      return 1
  done
  WINEPREFIX=$1 "$WINESERVER" -w </dev/null >/dev/null 2>&1
}

# Starts a wineserver for prefix $1, detached from our output, that stays $2 seconds after its last
# client (for ever when $2 is empty). Does nothing when one already runs for the prefix.
wineserver_start() {
  WINEPREFIX=$1 "$WINESERVER" "-p${2:-}" </dev/null >/dev/null 2>&1 || true
}

# Starts the prefix's server and its session processes (services, devices) with our output detached:
# a service started on demand by a test program would inherit that program's output and hold the
# caller's pipe open for as long as the server lives. $2 as for wineserver_start.
wine_session_start() {
  wineserver_start "$1" "${2:-}"
  WINEPREFIX=$1 "$WINE64_LOADER" wineboot </dev/null >/dev/null 2>&1 || true
}

wineserver_stop() {
  WINEPREFIX=$1 "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
}

XVFB_PID=
# Starts Xvfb on a free display and exports DISPLAY; $1 is the screen geometry (default 1024x768x24),
# further arguments go to Xvfb.
xvfb_start() {
  local geometry=${1:-1024x768x24} number
  for number in $(seq 91 140); do
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
    Xvfb ":$number" -screen 0 "$geometry" -nolisten tcp "${@:2}" </dev/null >/dev/null 2>&1 &
    XVFB_PID=$!
    local tries
    for tries in $(seq 1 100); do
      if DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
        export DISPLAY=":$number"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  done
  echo "could not start Xvfb" >&2
  return 1
}

# Several monitors on one display: one wide Xvfb screen (-noreset keeps the monitors when the last
# client leaves) with RandR monitors on it, and the root in a colour pixel checks recognise (#336699).
# Wine reads such monitors only through Xinerama: see wine_prefix_use_xinerama. $1 is the layout:
#   side-by-side  the primary 1024x768 at 0,0, a second 800x600 right of it at 1024,0
#   left          the same two monitors with the second left of the primary (Wine puts the primary at
#                 0,0, so the second has negative coordinates)
xvfb_start_two_monitors() {
  xvfb_start 1824x768x24 -noreset || return 1
  xvfb_set_monitors "${1:-side-by-side}"
}

# Replaces the monitors of the running Xvfb; a Wine server that runs keeps the layout it read.
xvfb_set_monitors() {
  local primary second
  case $1 in
    side-by-side) primary=+0+0 second=+1024+0 ;;
    left) primary=+800+0 second=+0+0 ;;
    *) echo "unknown monitor layout $1" >&2; return 1 ;;
  esac
  xrandr --delmonitor M1 >/dev/null 2>&1
  xrandr --delmonitor M2 >/dev/null 2>&1
  xrandr --setmonitor M1 "1024/271x768/203$primary" screen &&
    xrandr --setmonitor M2 "800/212x600/159$second" none &&
    xsetroot -solid '#336699'
}

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
}

# Prints "64" or "32" for a Windows program (PE machine field), nothing when it is not one.
pe_bitness() {
  local offset machine
  offset=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ') || return 1
  machine=$(od -An -t x2 -j $((offset + 4)) -N 2 "$1" 2>/dev/null | tr -d ' ') || return 1
  case $machine in
    8664) echo 64 ;;
    014c) echo 32 ;;
  esac
}

wine_loader_for() {
  if [ "$(pe_bitness "$1")" = 32 ]; then echo "$WINE32_LOADER"; else echo "$WINE64_LOADER"; fi
}
