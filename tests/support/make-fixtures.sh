#!/usr/bin/env bash
# Writes the test sounds into $1. Tones are sines at amplitude 0.5 unless said otherwise.
set -euo pipefail
out=$1
cd "$out"
tone() { # name seconds frequency [amplitude]
  sox -n -r 44100 -c 1 -b 16 "$1.wav" synth "$2" sine "$3" vol "${4:-0.5}"
  lame --quiet -b 128 "$1.wav" "$1.mp3"
  rm -f "$1.wav"
}
tone tone440 1 440
tone tone1000 1 1000
tone long440 3 440
tone short 0.1 440
# Longer than a decoded clip holds: left to the media pipeline.
sox -n -r 44100 -c 1 -b 16 music440.wav synth 12 sine 440 vol 0.5
lame --quiet -b 32 music440.wav music440.mp3
rm -f music440.wav
# 0.3 s at 1000 Hz marks the beginning, then 1.2 s at 440 Hz.
sox -n -r 44100 -c 1 -b 16 m1.wav synth 0.3 sine 1000 vol 0.5
sox -n -r 44100 -c 1 -b 16 m2.wav synth 1.2 sine 440 vol 0.5
sox m1.wav m2.wav marker.wav
lame --quiet -b 128 marker.wav marker.mp3
rm -f m1.wav m2.wav marker.wav
# An mp3 whose length the media backend does not report.
sox -n -r 44100 -c 1 noduration.mp3 synth 0.6 sine 440 vol 0.5
# Noise, so that overlapping clicks add up in energy whatever their offsets.
sox -n -r 44100 -c 1 -b 16 click.wav synth 0.15 whitenoise vol 0.2
# Not a sound at all.
printf 'this is not an mp3\n' >notsound.mp3
