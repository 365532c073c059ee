# A headless sway of our own for the tools that show or measure the Wayland program (the tests have
# theirs in tests/wayland/headless_sway.h): one output of a given size, software rendering, no input
# devices, a private runtime folder; as the unprivileged user nobody when run as root, since sway
# refuses root (its clients, run as root, can still use its sockets). Started and stopped by its PID.
#   sway_start WIDTHxHEIGHT   starts it; sets SWAY_PID and exports XDG_RUNTIME_DIR, WAYLAND_DISPLAY
#                             and SWAYSOCK for its clients
#   sway_stop                 ends it and removes its folder

SWAY_PID=
SWAY_FOLDER=
sway_start() {
  local size=$1 as_user=() tries socket
  SWAY_FOLDER=$(mktemp -d /tmp/tidewisp-sway-XXXXXX)
  chmod 755 "$SWAY_FOLDER"
  mkdir -m 700 "$SWAY_FOLDER/runtime"
  mkdir "$SWAY_FOLDER/home"
  printf 'xwayland disable\noutput HEADLESS-1 resolution %s position 0 0\n' "$size" >"$SWAY_FOLDER/config"
  if [ "$(id -u)" = 0 ]; then
    chown 65534:65534 "$SWAY_FOLDER/runtime" "$SWAY_FOLDER/home"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  env -u WAYLAND_DISPLAY -u DISPLAY -u SWAYSOCK HOME="$SWAY_FOLDER/home" XDG_RUNTIME_DIR="$SWAY_FOLDER/runtime" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$SWAY_FOLDER/config" >"$SWAY_FOLDER/sway.log" 2>&1 &
  SWAY_PID=$!
  for tries in $(seq 1 200); do
    socket=$(find "$SWAY_FOLDER/runtime" -maxdepth 1 -name 'wayland-[0-9]*' ! -name '*.lock' -printf '%f\n' | head -n 1)
    [ -n "$socket" ] && compgen -G "$SWAY_FOLDER/runtime/sway-ipc.*" >/dev/null && break
    kill -0 "$SWAY_PID" 2>/dev/null || { cat "$SWAY_FOLDER/sway.log"; echo "sway did not start" >&2; return 1; }
    sleep 0.1
  done
  [ -n "$socket" ] || { echo "sway did not open its socket within 20 s" >&2; return 1; }
  export XDG_RUNTIME_DIR=$SWAY_FOLDER/runtime WAYLAND_DISPLAY=$socket
  SWAYSOCK=$(compgen -G "$SWAY_FOLDER/runtime/sway-ipc.*" | head -n 1)
  export SWAYSOCK
}

sway_stop() {
  if [ -n "$SWAY_PID" ]; then
    kill "$SWAY_PID" 2>/dev/null
    wait "$SWAY_PID" 2>/dev/null
  fi
  SWAY_PID=
  [ -n "$SWAY_FOLDER" ] && rm -rf "$SWAY_FOLDER"
  SWAY_FOLDER=
}
