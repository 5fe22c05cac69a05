#!/usr/bin/env bash
# Starts the app on a private Xvfb display, waits, checks it still runs and drew a picture.
set -euo pipefail
app=$1
data=$2
rm -rf "$data" && mkdir -p "$data" && chmod 700 "$data"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
}
trap cleanup EXIT

display=""
for n in $(seq 140 180); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb "$display" -screen 0 1024x1100x24 -nolisten tcp >"$data/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

unset QT_QPA_PLATFORM
DISPLAY=$display XDG_DATA_HOME=$data/data XDG_CONFIG_HOME=$data/config XDG_CACHE_HOME=$data/cache \
  XDG_RUNTIME_DIR=$data "$app" >"$data/app.log" 2>&1 &
app_pid=$!
alive() {
  kill -0 "$app_pid" 2>/dev/null && return 0
  wait "$app_pid" && status=0 || status=$?
  echo "the app ended (status $status) after $1:"; cat "$data/app.log"; exit 1
}
# Alive for 6 s, and a picture on the screen by then or, on a loaded machine, a little later.
sleep 6
alive "6 s"
colours=0
for waited in $(seq 0 60); do
  DISPLAY=$display import -window root "$data/screen.png"
  colours=$(convert "$data/screen.png" -format '%k' info:)
  [ "$colours" -gt 50 ] && break
  sleep 1
  alive "$((waited + 7)) s"
done
echo "app alive after $((waited + 6)) s; the screen shows $colours colours"
[ "$colours" -gt 50 ] || { echo "the window drew (almost) nothing"; exit 1; }
