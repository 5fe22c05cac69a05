#pragma once
// How the tests listen at the null sink's monitor: the window that levels are measured in, and
// the levels that tell each kind of sound from quiet. Every test that listens takes them from
// here, so that "heard" and "quiet" mean one thing.

#include <QtGlobal>

namespace listening {

// The monitor's samples: mono floats at this rate.
constexpr int RATE = 44100;
// Level tracks are measured per window of this length.
constexpr int WINDOW_MS = 20;
constexpr qsizetype WINDOW = RATE * WINDOW_MS / 1000;

// Tones, by their amplitude in a window (SinkMonitor::toneTrack, toneAmplitude). The tests' own
// tones (the sound fixtures, the microphone voice) are sines of this amplitude:
constexpr double TONE_AMPLITUDE = 0.5;
// some of a tone is there (the tests' own, or a chime's); below it, the tone is absent;
constexpr double TONE_PRESENT = 0.05;
// a run of the tone: most of its level, the edges of a window aside;
constexpr double TONE_RUN = 0.2;
// the tone at its own level.
constexpr double TONE_FULL = 0.3;

// The app's own sounds (voices, music, chimes, the click, a video's sound), by the RMS of a
// window, or by one sample where a sound begins: heard at this level (they peak far above it).
constexpr double SOUND_HEARD = 0.02;
// A letter's name alone on an otherwise quiet sink is heard from half that (the names peak near
// 0.3, their RMS near 0.08).
constexpr double NAME_HEARD = 0.01;

// Quiet, by the RMS over a stretch once what was already on its way out has passed:
// after a player was stopped or cleared;
constexpr double QUIET_PLAYER = 0.005;
// the whole app, everything stopped;
constexpr double QUIET_APP = 0.004;
// a video paused, cut or closed;
constexpr double QUIET_VIDEO = 0.003;
// after a letter's name has ended.
constexpr double QUIET_NAME = 0.002;

} // namespace listening
