#!/usr/bin/env bash
# Installs the Debian packages the build, the content tools and the tests need.
# Fast when everything is already there.
set -euo pipefail

PKGS=(
  # build
  cmake ninja-build g++ pkg-config libsqlite3-dev
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-multimedia-dev qt6-httpserver-dev qt6-websockets-dev qt6-qpa-plugins
  qt6-l10n-tools
  # tests play the platform's application-state changes (background, return)
  qt6-base-private-dev
  # QML modules loaded at run time
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-window qml6-module-qtquick-layouts qml6-module-qtqml
  qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qtquick-shapes
  qml6-module-qtmultimedia qml6-module-qttest qml6-module-qtquick-dialogs
  qml6-module-qtcore
  # sound and video
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # H.264 in FLV: h264parse in front of libav's decoder, or the pipeline never prerolls
  gstreamer1.0-plugins-bad
  gstreamer1.0-pulseaudio pulseaudio pulseaudio-utils
  # content server, tools and headless runs
  python3 git nginx-light curl sqlite3 sox libsox-fmt-mp3 lame ffmpeg espeak-ng flite
  imagemagick fonts-noto-color-emoji fonts-noto-cjk fonts-dejavu-core python3-fonttools xvfb xauth
  clang-format
  # the test guard takes the stacks of a test that hangs
  gdb
  # a sound test reaches the media pipeline's threads through GLib's signal hooks
  libglib2.0-dev
  # content tools: voice comparison (speech recogniser) and GStreamer playback check
  pocketsphinx pocketsphinx-en-us gstreamer1.0-tools gstreamer1.0-plugins-base-apps
)

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
