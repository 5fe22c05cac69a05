#!/usr/bin/env bash
# Runs a test binary in a real X window: a private Xvfb display (xvfb-run), the xcb platform, data
# folders of its own. Usage: under_xvfb.sh <binary> <data folder> [arguments...]
set -euo pipefail
binary=$1
data=$2
shift 2
rm -rf "$data" && mkdir -p "$data" && chmod 700 "$data"
unset QT_QPA_PLATFORM
export XDG_DATA_HOME=$data/data XDG_CONFIG_HOME=$data/config XDG_CACHE_HOME=$data/cache XDG_RUNTIME_DIR=$data
exec xvfb-run -a -e "$data/xvfb.log" -s "-screen 0 1024x1100x24 -nolisten tcp" "$binary" "$@"
