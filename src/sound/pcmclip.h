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
    // A WAV file's samples.
    static PcmClip fromWavFile(const QString &path);
    static PcmClip fromWavBytes(const QByteArray &bytes);
};
