/*
 * Turns WAV bytes into samples with a format for an audio sink, measures how long they play and
 * cuts the silence from both ends. fromWavFile reads the whole file and leaves the parsing to
 * fromWavBytes, which walks the chunks and picks the sample format from what they say. Both report
 * failure as a clip with its error text set and no samples, so callers have to check isValid.
 * heardPart builds a new clip and leaves its own untouched.
 */
#include "pcmclip.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

// Counts whole frames and multiplies in 64 bits: 88200 bytes of 16-bit mono at 44100 Hz are 44100
// frames, so 1000000. An unset format gives 0 instead of a division by zero.
qint64 PcmClip::durationUs() const
{
    const int frame = format.bytesPerFrame();
    if (frame <= 0 || format.sampleRate() <= 0)
        return 0;
    return qint64(pcm.size() / frame) * 1000000 / format.sampleRate();
}

qint64 PcmClip::durationMs() const
{
    return durationUs() / 1000;
}

PcmClip PcmClip::heardPart(int leadMs, int tailMs) const
{
    const int frame = format.bytesPerFrame();
    const int sample = format.bytesPerSample();
    const bool int16 = format.sampleFormat() == QAudioFormat::Int16;
    if (!isValid() || frame <= 0 || !(int16 || format.sampleFormat() == QAudioFormat::Float))
        return *this;
    const qsizetype frames = pcm.size() / frame;
    const char *data = pcm.constData();
    // One channel at or above SILENCE is enough for the frame to sound. For 16-bit samples that
    // means a magnitude of 99, as 98 / 32768 is just under 0.003.
    const auto sounds = [&](qsizetype f) {
        for (int c = 0; c < format.channelCount(); ++c) {
            const char *at = data + f * frame + c * sample;
            float v;
            if (int16) {
                qint16 i;
                std::memcpy(&i, at, sizeof i);
                v = i / 32768.0f;
            } else {
                std::memcpy(&v, at, sizeof v);
            }
            if (std::fabs(v) >= SILENCE)
                return true;
        }
        return false;
    };
    qsizetype first = 0;
    while (first < frames && !sounds(first))
        ++first;
    if (first == frames)
        return *this;
    qsizetype last = frames - 1;
    while (last > first && !sounds(last))
        --last;
    const qsizetype rate = format.sampleRate();
    // The end is exclusive, hence last + 1. At 44100 Hz the default margins are 441 and 1323
    // frames, so sound in frames 1000 to 5000 keeps 559 up to, not including, 6324.
    const qsizetype from = std::max<qsizetype>(0, first - leadMs * rate / 1000);
    const qsizetype to = std::min<qsizetype>(frames, last + 1 + tailMs * rate / 1000);
    PcmClip part;
    part.format = format;
    part.pcm = pcm.mid(from * frame, (to - from) * frame);
    return part;
}

PcmClip PcmClip::fromWavFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        PcmClip clip;
        clip.error = QStringLiteral("cannot open ") + path;
        return clip;
    }
    return fromWavBytes(f.readAll());
}

PcmClip PcmClip::fromWavBytes(const QByteArray &bytes)
{
    PcmClip clip;
    const auto fail = [&clip](const char *why) {
        clip.error = QString::fromLatin1(why);
        clip.pcm.clear();
        return clip;
    };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail("not a WAV file");
    const char *p = bytes.constData();
    quint16 tag = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    bool haveFormat = false;
    qsizetype at = 12;
    QByteArray data;
    while (at + 8 <= bytes.size()) {
        const QByteArray id(p + at, 4);
        const quint32 size = qFromLittleEndian<quint32>(p + at + 4);
        const qsizetype body = at + 8;
        // A chunk can claim more bytes than the input holds; reads stay within what is there.
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            tag = qFromLittleEndian<quint16>(p + body);
            channels = qFromLittleEndian<quint16>(p + body + 2);
            rate = qFromLittleEndian<quint32>(p + body + 4);
            bits = qFromLittleEndian<quint16>(p + body + 14);
            // Here the sample tag comes from offset 24, which needs 26 bytes of chunk; a shorter
            // chunk keeps this tag and ends as unsupported.
            if (tag == 0xFFFE && available >= 26)
                tag = qFromLittleEndian<quint16>(p + body + 24);
            haveFormat = true;
        } else if (id == "data") {
            data = bytes.mid(body, available);
        }
        // Chunks are padded to even length: a size of 5 advances 6 bytes. The claimed size counts
        // here, so a cut-off chunk ends the loop.
        at = body + qsizetype(size) + (size & 1);
    }
    if (!haveFormat || channels == 0 || rate == 0)
        return fail("WAV without a usable format");
    clip.format.setChannelCount(channels);
    clip.format.setSampleRate(int(rate));
    if (tag == 1 && bits == 8) {
        clip.format.setSampleFormat(QAudioFormat::UInt8);
        clip.pcm = data;
    } else if (tag == 1 && bits == 16) {
        clip.format.setSampleFormat(QAudioFormat::Int16);
        clip.pcm = data;
    } else if (tag == 1 && bits == 32) {
        clip.format.setSampleFormat(QAudioFormat::Int32);
        clip.pcm = data;
    } else if (tag == 1 && bits == 24) {
        // Widened to 32 bits, which every sink takes.
        clip.format.setSampleFormat(QAudioFormat::Int32);
        const qsizetype n = data.size() / 3;
        clip.pcm.resize(n * 4);
        for (qsizetype i = 0; i < n; ++i) {
            const auto *s = reinterpret_cast<const uchar *>(data.constData() + 3 * i);
            // The three bytes fill the top of the word, which puts the sign bit in place: 01 00 80
            // becomes 0x80000100.
            const qint32 v = qint32((quint32(s[0]) << 8) | (quint32(s[1]) << 16) | (quint32(s[2]) << 24));
            qToLittleEndian<qint32>(v, clip.pcm.data() + 4 * i);
        }
    } else if (tag == 3 && bits == 32) {
        clip.format.setSampleFormat(QAudioFormat::Float);
        clip.pcm = data;
    } else {
        return fail("unsupported WAV sample format");
    }
    const int frame = clip.format.bytesPerFrame();
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo become 8.
    clip.pcm.truncate(clip.pcm.size() - clip.pcm.size() % frame);
    if (clip.pcm.isEmpty())
        return fail("WAV without samples");
    return clip;
}
