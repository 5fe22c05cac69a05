#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

// A WAV file's samples and format, ready for an audio sink.
struct WavClip {
    QAudioFormat format;
    QByteArray pcm;
    QString error;
    bool isValid() const { return error.isEmpty() && format.isValid() && !pcm.isEmpty(); }
    qint64 durationMs() const;
    static WavClip fromFile(const QString &path);
    static WavClip fromBytes(const QByteArray &bytes);
};
