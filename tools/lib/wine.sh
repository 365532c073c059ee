# Shell helpers for running our Windows programs under Wine: a private prefix per build tree, a
# private Xvfb display, a wineserver that never holds a caller's output open, and the route by which
# 32-bit programs run where the kernel cannot execute 32-bit code (Wine's 32-bit loader under
# qemu-i386). Meant to be sourced; every function that starts something records it so it can be
# ended by PID.

WINE64_LOADER=/usr/lib/wine/wine64
WINE32_LOADER=/usr/lib/wine/wine
WINESERVER=/usr/lib/wine/wineserver64
# tools/setup puts it there (tools/lib/fetch-qemu-user).
QEMU_I386=${TIDEWISP_QEMU_I386:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/qemu-user/root/usr/bin/qemu-i386}

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Runs the command that follows to make prefix $1, unless $1 is ready already, one caller at a time
# (a lock beside it). The command starts with no $1 and leaves it ready (.tidewisp-ready in it).
wine_prefix_make_once() {
  local prefix=$1
  shift
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    [ -f "$prefix/.tidewisp-ready" ] && exit 0
    rm -rf "$prefix"
    "$@"
  ) 9>"$prefix.lock"
}

# Creates $1 as a Wine prefix when it does not exist yet. With $2 = unmanaged, the X11 driver is told
# not to wait for a window manager (without one, Wine waits about 2 s in every DestroyWindow of a
# full-screen window): right for Xvfb, while a desktop's window manager should keep managing windows.
wine_prefix_ensure() {
  local managed=Y
  if [ "${2:-}" = unmanaged ]; then managed=N; fi
  wine_prefix_make_once "$1" wine_prefix_boot "$1" $managed
}
wine_prefix_boot() {
  local prefix=$1 managed=$2
  export WINEPREFIX=$prefix WINEARCH=win64
  # Output detached: the server that wineboot starts inherits it.
  "$(wine_boot_loader "$prefix")" wineboot -i </dev/null >/dev/null 2>&1 || return 1
  "$WINE64_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f </dev/null >/dev/null 2>&1 ||
    return 1
  "$WINESERVER" -w </dev/null >/dev/null 2>&1
  touch "$prefix/.tidewisp-ready"
}

# Makes $1 a copy of the prefix $2, unless $1 is ready already. $2 must be ready, made with the same
# $2 of wine_prefix_ensure, and no server of it running. A copy takes seconds; wineboot takes half a
# minute, more where its 32-bit half runs under qemu.
wine_prefix_copy() {
  wine_prefix_make_once "$1" wine_prefix_copy_from "$2" "$1"
}
wine_prefix_copy_from() {
  rm -rf "$2.copying"
  cp -a "$1" "$2.copying" && mv "$2.copying" "$2"
}

# The 64-bit loader that creates prefix $1. A 64-bit prefix gets its 32-bit half (syswow64) from a
# 32-bit wineboot that Wine starts beside the 64-bit one: where the kernel cannot execute 32-bit code
# but qemu-i386 is there, only the prefix's loader tree can start it (under qemu); elsewhere the
# system's loader does.
wine_boot_loader() {
  local tree
  if ! "$WINE32_LOADER" --version >/dev/null 2>&1 && "$QEMU_I386" --version >/dev/null 2>&1; then
    tree=$(wine_loader_tree_of "$1")
    if wine_loader_tree_ensure "$tree"; then
      echo "$tree/lib/wine/wine64"
      return
    fi
  fi
  echo "$WINE64_LOADER"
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

# Ends the server of prefix $1, and with it every Wine process of the prefix, and waits until it
# has gone (-k only asks).
wineserver_stop() {
  WINEPREFIX=$1 "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$1 timeout 60 "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
}

# PIDs of the processes that run in prefix $1: the server, Wine's own processes and our programs,
# emulated ones included (whatever has WINEPREFIX=$1 in its environment), this shell left out.
wine_prefix_pids() {
  local dir pid
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    [ "$pid" = $$ ] || [ "$pid" = "${BASHPID:-}" ] && continue
    grep -qzxF "WINEPREFIX=$1" "$dir/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}

# Ends by PID whatever still runs in prefix $1, after saying what it is; returns 1 when there was
# anything to end, so that a caller can count it as a failure.
wine_prefix_end_leftovers() {
  local pids pid
  pids=$(wine_prefix_pids "$1")
  [ -z "$pids" ] && return 0
  for pid in $pids; do
    echo "left running in $1: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
    kill "$pid" 2>/dev/null
  done
  sleep 2
  for pid in $pids; do kill -KILL "$pid" 2>/dev/null; done
  return 1
}

# Prints the process id of the running server of prefix $1 (nothing when none runs): the server
# works in a folder Wine names after the prefix's device and inode (under a temporary folder whose
# name varies).
wineserver_pid() {
  local folder process
  folder=/server-$(stat -c %D "$1")-$(printf %x "$(stat -c %i "$1")")
  for process in /proc/[0-9]*; do
    [[ "$(readlink "$process/cwd" 2>/dev/null)" == *"$folder" ]] || continue
    case $(readlink "$process/exe" 2>/dev/null) in
      */wineserver*) echo "${process#/proc/}"; return 0 ;;
    esac
  done
}

XVFB_PID=
# Starts Xvfb and exports DISPLAY; $1 is the screen geometry (default 1024x768x24), further
# arguments go to Xvfb. The server picks a free display itself and writes its number to a file
# (-displayfd), so two callers starting at once never race for the same number.
xvfb_start() {
  local geometry=${1:-1024x768x24} number_file number tries
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp "${@:2}" 3>"$number_file" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  for tries in $(seq 1 300); do
    number=$(head -n 1 "$number_file")
    if [ -n "$number" ] && DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
      rm -f "$number_file"
      export DISPLAY=":$number"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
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

# How 32-bit programs run on this machine: "native" when the kernel executes Wine's 32-bit loader,
# "emulated" when it does not and qemu-i386 is there, "none" otherwise. TIDEWISP_WINE32_ROUTE, when
# set (tools/test sets it after its probe), decides instead.
wine32_route() {
  if [ -n "${TIDEWISP_WINE32_ROUTE:-}" ]; then
    echo "$TIDEWISP_WINE32_ROUTE"
  elif "$WINE32_LOADER" --version >/dev/null 2>&1; then
    echo native
  elif "$QEMU_I386" --version >/dev/null 2>&1; then
    echo emulated
  else
    echo none
  fi
}

# "qemu-i386 <version>", for saying how the tests ran.
qemu_i386_version() {
  "$QEMU_I386" --version 2>/dev/null | sed -n '1s/^qemu-i386 version \([^ ]*\).*/qemu-i386 \1/p'
}

# The emulated route's loader tree for prefix $1: beside the prefix, in the same build tree.
wine_loader_tree_of() { echo "$(dirname "$1")/wine-loader"; }

# Makes the loader tree $1 when it is missing or out of date. Wine starts every 32-bit process, also
# a child of a 64-bit one, as "<bin>/wine-preloader <bin>/wine ARGS", where <bin> is the folder of
# the running loader as /proc/self/exe names it (under qemu, the emulated program); WINELOADER cannot
# redirect that. So the tree holds copies of both loaders, links to the folders they find the rest
# of Wine through (their paths are relative to the loader) and to the server, and a "wine-preloader"
# that runs the 32-bit loader under qemu-i386; WINELOADERNOEXEC keeps the loader from executing
# itself again. 64-bit programs started from the tree's wine64 run natively, their 32-bit children
# through the tree's preloader.
wine_loader_tree_ensure() {
  local tree=$1 preloader
  preloader="#!/bin/sh
WINELOADERNOEXEC=1 exec \"$QEMU_I386\" \"\$@\""
  wine_loader_tree_current "$tree" "$preloader" && return 0
  mkdir -p "$(dirname "$tree")"
  (
    flock 9
    wine_loader_tree_current "$tree" "$preloader" && exit 0
    rm -rf "$tree.new"
    mkdir -p "$tree.new/lib/wine" "$tree.new/share"
    cp "$WINE32_LOADER" "$WINE64_LOADER" "$tree.new/lib/wine/"
    ln -s "$WINESERVER" "$tree.new/lib/wine/wineserver"
    ln -s /usr/lib/i386-linux-gnu "$tree.new/lib/i386-linux-gnu"
    ln -s /usr/lib/x86_64-linux-gnu "$tree.new/lib/x86_64-linux-gnu"
    ln -s /usr/share/wine "$tree.new/share/wine"
    printf '%s\n' "$preloader" >"$tree.new/lib/wine/wine-preloader"
    chmod +x "$tree.new/lib/wine/wine-preloader"
    rm -rf "$tree"
    mv "$tree.new" "$tree"
  ) 9>"$tree.lock"
}

wine_loader_tree_current() {
  [ "$(cat "$1/lib/wine/wine-preloader" 2>/dev/null)" = "$2" ] &&
    cmp -s "$1/lib/wine/wine" "$WINE32_LOADER" && cmp -s "$1/lib/wine/wine64" "$WINE64_LOADER"
}

# Sets WINE_COMMAND to the command that starts Windows program $1 in prefix $2 on route $3 (as
# wine32_route prints it): the emulated route starts 64-bit programs through the loader tree too, so
# that the 32-bit programs they start are emulated.
wine_command_for() {
  local program=$1 prefix=$2 route=$3 tree
  if [ "$route" != emulated ]; then
    WINE_COMMAND=("$(wine_loader_for "$program")")
    return 0
  fi
  tree=$(wine_loader_tree_of "$prefix")
  wine_loader_tree_ensure "$tree" || return 1
  if [ "$(pe_bitness "$program")" = 32 ]; then
    WINE_COMMAND=("$tree/lib/wine/wine-preloader" "$tree/lib/wine/wine")
  else
    WINE_COMMAND=("$tree/lib/wine/wine64")
  fi
}
