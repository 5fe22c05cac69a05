#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

#include "pcmclip.h"

class QAudioSink;

// One play of a decoded clip through an audio sink of its own. The whole clip goes to the sound
// server at once, so a busy UI thread can never starve it; the sink's buffer only sets the
// latency. The end is when the server has played everything.
class ClipVoice : public QObject {
    Q_OBJECT
public:
    using Clip = std::shared_ptr<const PcmClip>;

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
    void check();
    void end();
    void release();

    const Clip m_clip;
    QAudioSink *m_sink = nullptr;
    bool m_ended = false;
    // Wakes the end check when the clip should be over, and again until the server says so.
    QTimer m_watch;
    QElapsedTimer m_clock;
};
