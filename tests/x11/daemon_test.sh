#!/usr/bin/env bash
# The program under the real X screen-saver daemon: on a private Xvfb, with a private home whose
# configuration runs only this program, the daemon (as an unprivileged user: it never starts hacks
# as root) is told to activate; the screen must then show one of the engine's frames for the fixed
# start, as the render tool draws them. After deactivation the program must have ended.
#   daemon_test.sh TIDEWISP RENDER              the program at its path in the configuration
#   daemon_test.sh --deb PACKAGE.deb RENDER     the Debian package unpacked into a private root
#                                               (dpkg-deb -x), the program named alone in the
#                                               configuration and found, as the daemon finds its
#                                               hacks, on the PATH it runs them with
# Exit 77: skipped, the reason on the last line.
set -uo pipefail
package=
hack=
if [ "$1" = --deb ]; then
  package=$2
  render=$3
else
  hack=$1
  render=$2
fi
for tool in xscreensaver xscreensaver-command setpriv Xvfb compare; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (tools/setup installs it)"; exit 77; }
done
user=65534  # nobody
fixed_start="-speed 0 -seed 5 -start-factors 1,1,1,1"

work=$(mktemp -d)
chmod 755 "$work"
xvfb_pid=
daemon_pid=
finish() {
  for pid in $(hack_pids); do kill "$pid" 2>/dev/null; done
  [ -n "$daemon_pid" ] && kill "$daemon_pid" 2>/dev/null && wait "$daemon_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "FAILED: $*"
  echo "-- daemon log:"
  cat "$work/daemon.log" 2>/dev/null
  exit 1
}

# Whether process $1 descends from the daemon this test started.
started_by_our_daemon() {
  local pid=$1
  while [ -n "$pid" ] && [ "$pid" -gt 1 ]; do
    [ "$pid" = "$daemon_pid" ] && return 0
    pid=$(ps -o ppid= -p "$pid" | tr -d ' ')
  done
  return 1
}

# The running copies of the program that this test's daemon started, found by their command lines.
# (Their exe links are closed to root here, as they run under another user; their command lines
# are not.)
hack_pids() {
  local pid
  [ -n "$daemon_pid" ] || return 0
  for pid in $(pgrep -f "^$hack_command( |\$)"); do
    started_by_our_daemon "$pid" && echo "$pid"
  done
  return 0
}

# Whether a process has ended (gone, or a zombie nobody has reaped yet).
has_ended() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -z "$state" ] || [ "${state#Z}" != "$state" ]
}

# A checksum of a picture's RGB pixels.
pixel_sum() { convert "$1" rgb:- | md5sum | cut -d ' ' -f 1; }

# Retries a command every 0.2 s for up to $1 seconds.
within() {
  local seconds=$1
  shift
  local tries
  for tries in $(seq 1 $((seconds * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# The package's files in a private root, where the daemon's hacks and their settings descriptions
# go; the hack folder leads the PATH the daemon runs hacks with.
unpack_package() {
  dpkg-deb -x "$package" "$work/root" || fail "dpkg-deb -x $package failed"
  chmod 755 "$work/root"
  local hacks=$work/root/usr/libexec/xscreensaver
  [ -x "$hacks/tidewisp" ] || fail "the package has no program /usr/libexec/xscreensaver/tidewisp"
  [ -f "$work/root/usr/share/xscreensaver/config/tidewisp.xml" ] ||
    fail "the package has no settings description /usr/share/xscreensaver/config/tidewisp.xml"
  [ -f "$work/root/usr/share/man/man6/tidewisp.6.gz" ] || fail "the package has no manual page tidewisp(6)"
  hack_command=tidewisp
  hack_path=$hacks:$PATH
  echo "unpacked $(basename "$package") into a private root"
}

mkdir -p "$work/bin" "$work/home" "$work/frames"
if [ -n "$package" ]; then
  unpack_package
else
  cp "$hack" "$work/bin/tidewisp"
  chmod 755 "$work/bin/tidewisp"
  hack_command=$work/bin/tidewisp
  hack_path=$PATH
fi
# The idle timeout is hours, so the daemon never blanks on its own during the test and starts no
# second copy while the test waits for the first one to end.
cat >"$work/home/.xscreensaver" <<CONFIG
mode:		one
selected:	0
lock:		False
splash:		False
fade:		False
unfade:		False
timeout:	8:00:00
programs:	$hack_command --root $fixed_start
CONFIG
chown -R "$user:$user" "$work/home"

Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
within 30 test -s "$work/display" || fail "Xvfb did not start"
display=:$(head -n 1 "$work/display")
echo "$SECONDS s: Xvfb on $display"
# The daemon passes its environment to the program. In a sanitizer build the leak check at exit
# stops the process under ptrace, which takes seconds for another user here; the display tests run
# that check, so it is left out under the daemon.
as_user() {
  setpriv --reuid="$user" --regid="$user" --clear-groups \
    env HOME="$work/home" DISPLAY="$display" PATH="$hack_path" ASAN_OPTIONS=detect_leaks=0 "$@"
}

# The reference frames are drawn while the daemon starts.
"$render" --size 640x480 --seed 5 --start-factors 1,1,1,1 --frames 16 --out "$work/frames" >/dev/null &
render_pid=$!

start_daemon() {
  as_user xscreensaver --no-splash --verbose >>"$work/daemon.log" 2>&1 &
  daemon_pid=$!
}
daemon_answers() { within "$1" as_user xscreensaver-command -version >/dev/null 2>&1; }
start_daemon
# The daemon answers within a second. Once, on a loaded machine, it stopped after "running in
# process" and before it listed its input devices, and never answered: that is its own start,
# before it runs any program, so it gets one more start, and the log says so.
if ! daemon_answers 20; then
  echo "$SECONDS s: the daemon did not answer within 20 s; it is ended and started again"
  kill "$daemon_pid" 2>/dev/null
  wait "$daemon_pid" 2>/dev/null
  echo "-- started again" >>"$work/daemon.log"
  start_daemon
  daemon_answers 60 || fail "the daemon did not answer"
fi
echo "$SECONDS s: the daemon answers"
wait "$render_pid" || fail "the render tool did not draw the reference frames"
for frame in "$work"/frames/frame-*.png; do echo "$(pixel_sum "$frame") $(basename "$frame")"; done >"$work/frames.sums"
echo "$SECONDS s: reference frames drawn"
# The daemon answers before its display side is ready, and an activation it gets then blanks
# without starting a hack: ask again until the program runs.
activate_and_see_the_program() {
  as_user xscreensaver-command -activate >>"$work/daemon.log" 2>&1
  within 8 test -n "$(hack_pids)"
}
within 60 activate_and_see_the_program || fail "the daemon did not start the program"
started_pid=$(hack_pids | head -n 1)
echo "the daemon started: $(tr '\0' ' ' </proc/"$started_pid"/cmdline)"

# The screen as a whole (the daemon's window covers it) against the engine's frames, compared by
# checksums of their RGB pixels.
screen_shows_a_frame() {
  import -display "$display" -window root "$work/screen.png" 2>/dev/null || return 1
  local frame
  frame=$(grep -m 1 "^$(pixel_sum "$work/screen.png") " "$work/frames.sums") || return 1
  echo "the screen shows the engine's ${frame#* }"
}
within 30 screen_shows_a_frame || fail "the screen never showed one of the engine's first 16 frames"

as_user xscreensaver-command -deactivate >>"$work/daemon.log" 2>&1 || fail "xscreensaver-command -deactivate failed"
# The copy the daemon started must end; the test watches that process, not the name, so a later copy
# cannot stand in for it.
within 60 has_ended "$started_pid" ||
  fail "the program still runs 60 s after deactivation: $(ps -o pid=,stat=,etime=,args= -p "$started_pid" 2>/dev/null)"
echo "$SECONDS s: after -deactivate the program has ended"
# The program ends with status 0 on the daemon's SIGTERM. When the daemon reaps it before it exits
# itself, it logs that end as "exited abnormally with status 0": after its own "killing pid" line for
# that copy, that line is the orderly end. Any other report of the program is a fault.
reports_of_the_program() {
  local reports
  reports=$(grep -E "tidewisp.*(exited|crash|abnormal|signal)" "$work/daemon.log")
  if grep -q "killing pid $started_pid (tidewisp)" "$work/daemon.log"; then
    reports=$(grep -v -E "child pid $started_pid \(tidewisp\) exited abnormally with status 0\$" <<<"$reports")
  fi
  [ -n "$reports" ] && echo "$reports"
}
reports_of_the_program && fail "the daemon reported the program"
echo "PASSED"
