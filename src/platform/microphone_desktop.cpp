// The desktop microphone: the default capture device through Qt Multimedia.
#include "microphone.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QDebug>
#include <QIODevice>
#include <QMediaDevices>
#include <QtEndian>

namespace platform {

namespace {

// Runs a QAudioSource in pull mode: start opens the device and returns a QIODevice, whose
// readyRead signal leads to read, which converts the bytes to floats and emits them as one batch.
// m_source and m_io are either both set, while capturing, or both null.
class AudioSourceInput : public MicrophoneInput {
public:
    explicit AudioSourceInput(const QAudioDevice &device) : m_device(device) {}
    ~AudioSourceInput() override { stop(); }

    // A desktop has no permission question.
    Microphone::Permission permissionStatus() const override { return Microphone::Permission::Granted; }
    bool requestPermission() override { return false; }

    bool start(int sampleRate) override
    {
        // Drops an earlier source first, so a second start replaces the capture instead of leaking
        // it.
        stop();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Float);
        // Floats need no conversion, so they are tried first; a device without them is opened with
        // 16-bit integers, which read scales.
        if (!m_device.isFormatSupported(format))
            format.setSampleFormat(QAudioFormat::Int16);
        m_source = new QAudioSource(m_device, format, this);
        m_io = m_source->start();
        // A source can hand out a device and still report an error, so both are checked. After a
        // failure the pointers are null again and stop has nothing to do.
        if (!m_io || m_source->error() != QAudio::NoError) {
            qWarning() << "microphone: cannot open" << m_device.description();
            delete m_source;
            m_source = nullptr;
            m_io = nullptr;
            return false;
        }
        connect(m_io, &QIODevice::readyRead, this, &AudioSourceInput::read);
        return true;
    }

    void stop() override
    {
        if (!m_source)
            return;
        // The QIODevice belongs to the source and goes with it, so m_io must be cleared too.
        m_source->stop();
        delete m_source;
        m_source = nullptr;
        m_io = nullptr;
    }

private:
    void read()
    {
        if (!m_io)
            return;
        const QByteArray raw = m_io->readAll();
        // A wake-up with nothing to read (the empty buffer has no data pointer to copy from).
        if (raw.isEmpty())
            return;
        // The format is asked of the source because start may have fallen back to integers.
        const QAudioFormat format = m_source->format();
        QList<float> batch;
        if (format.sampleFormat() == QAudioFormat::Float) {
            batch.resize(raw.size() / 4);
            memcpy(batch.data(), raw.constData(), batch.size() * 4);
        } else {
            const auto *p = reinterpret_cast<const qint16 *>(raw.constData());
            batch.resize(raw.size() / 2);
            // Dividing by 32768 maps -32768 to -1, 16384 to 0.5 and 32767 to just under 1, which
            // keeps the range a MicrophoneInput promises.
            for (qsizetype i = 0; i < batch.size(); ++i)
                batch[i] = p[i] / 32768.0f;
        }
        if (!batch.isEmpty())
            emit samples(batch);
    }

    QAudioDevice m_device;
    QAudioSource *m_source = nullptr;
    QIODevice *m_io = nullptr;
};

} // namespace

MicrophoneInput *createDefaultMicrophoneInput()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return nullptr;
    return new AudioSourceInput(device);
}

} // namespace platform
