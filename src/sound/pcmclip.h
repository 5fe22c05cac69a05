#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

// A sound's samples and their format, ready for an audio sink.
struct PcmClip {
    QAudioFormat format;
    QByteArray pcm;
    QString error;
    bool isValid() const { return error.isEmpty() && format.isValid() && !pcm.isEmpty(); }
    qint64 durationMs() const;
    qint64 durationUs() const;
    // Below this level (of full scale) a sample counts as silence.
    static constexpr float SILENCE = 0.003f;
    // The part from the first sound to the last (silence at either end cut, leadMs and tailMs of it
    // kept around the sound); the whole clip when nothing in it sounds or its samples are neither
    // 16-bit nor float.
    PcmClip heardPart(int leadMs = 10, int tailMs = 30) const;
    // A WAV file's samples.
    static PcmClip fromWavFile(const QString &path);
    static PcmClip fromWavBytes(const QByteArray &bytes);
};
