#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "pcmclip.h"

class QAudioSink;
class QIODevice;

// One play of a clip through an audio sink of its own: the one path to the sink for every sound
// the app holds as samples (decoded sounds, the click, a recorded take). The clip goes to the
// sound server at once, up to AHEAD_BYTES (every decoded sound fits), so a busy UI thread can
// never starve it; the sink's buffer only sets the latency. A longer clip (a long take) is handed
// over AHEAD_BYTES ahead of what has played, topped up as it plays.
// The end: ended() when the server has played everything (or, whatever the server says, a
// while after the clip should have ended).
// The sink: the voice's own, made by start() and let go by stop(), by a new start(), by the
// voice's end (TAIL_MS later) or by its destruction; it is always deleted from the event loop.
class ClipVoice : public QObject {
    Q_OBJECT
public:
    using Clip = std::shared_ptr<const PcmClip>;
    // What the device may still hold when the server has read everything: the sink stays open as
    // long after the end, so that closing it cuts nothing.
    static constexpr int TAIL_MS = 200;
    // The most handed to the server ahead of what has played: it keeps at most 4 MiB of a stream
    // and drops what comes beyond (2 MiB: 6 s of a take, 23 s of a decoded sound's format).
    static constexpr qint64 AHEAD_BYTES = 2 * 1024 * 1024;

    explicit ClipVoice(Clip clip, QObject *parent = nullptr);
    ~ClipVoice() override;

    // Starts from the beginning at the given volume; false when no sink could take the clip.
    bool start(float volume = 1);
    // Silences at once; no end follows.
    void stop();
    // Played so far, in milliseconds; the clip's length once it has ended.
    qint64 positionMs() const;
    qint64 durationMs() const { return m_clip->durationMs(); }
    bool isSounding() const { return m_sink && !m_ended; }

signals:
    void ended();

private:
    bool feed();
    void check();
    void end();
    void release();

    const Clip m_clip;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_io = nullptr;
    // Bytes of the clip handed to the server so far.
    qint64 m_written = 0;
    bool m_ended = false;
    // Wakes the end check when the clip should be over, and again until the server says so.
    QTimer m_watch;
    // Tops the server up while part of the clip is still to be handed over.
    QTimer m_feed;
    QElapsedTimer m_clock;
};
