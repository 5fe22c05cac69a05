/*
 * Turns batches from a MicrophoneInput into byte packets, running the input only while something
 * is connected to sampleData. Connecting or disconnecting a handler leads through the notify hooks
 * to updateCapture, which starts or stops the input and keeps the outcome in m_capturing. Each
 * arriving batch goes to deliver, which applies the gain, measures the peak and lets the silence
 * gate decide whether the packet is sent. The input comes from the installed factory if there is
 * one, otherwise from the platform default.
 */
#include "microphone.h"

#include <QDateTime>
#include <QMetaMethod>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
Microphone::InputFactory &inputFactory()
{
    static Microphone::InputFactory factory;
    return factory;
}
} // namespace

void Microphone::setInputFactory(InputFactory factory)
{
    inputFactory() = std::move(factory);
}

Microphone *Microphone::getMicrophone(QObject *parent)
{
    MicrophoneInput *input = inputFactory() ? inputFactory()() : createDefaultMicrophoneInput();
    if (!input)
        return nullptr;
    return new Microphone(input, parent);
}

bool Microphone::isSupported()
{
    if (inputFactory())
        return true;
    std::unique_ptr<MicrophoneInput> probe(createDefaultMicrophoneInput());
    return probe != nullptr;
}

Microphone::Microphone(MicrophoneInput *input, QObject *parent) : QObject(parent), m_input(input)
{
    // As a child, the input is deleted only after the destructor body has run, so the destructor
    // can still stop it.
    m_input->setParent(this);
    connect(m_input, &MicrophoneInput::samples, this, &Microphone::deliver);
    connect(m_input, &MicrophoneInput::permissionAnswered, this, &Microphone::permissionStatusChanged);
}

Microphone::~Microphone()
{
    if (m_capturing)
        m_input->stop();
}

Microphone::Permission Microphone::permissionStatus() const
{
    return m_input->permissionStatus();
}

bool Microphone::requestPermission()
{
    return m_input->requestPermission();
}

void Microphone::setRate(int rate)
{
    static const QList<int> codes{5, 8, 11, 16, 22, 44, 48};
    if (!codes.contains(rate) || rate == m_rate)
        return;
    m_rate = rate;
    // The rate reaches the input only through start, so a running capture is stopped and
    // m_capturing cleared; otherwise updateCapture would see nothing to do.
    if (m_capturing) {
        m_input->stop();
        m_capturing = false;
        updateCapture();
    }
}

int Microphone::sampleRate() const
{
    switch (m_rate) {
    case 5:
        return 5512;
    case 11:
        return 11025;
    case 22:
        return 22050;
    case 44:
        return 44100;
    default:
        return m_rate * 1000;
    }
}

void Microphone::setGain(double gain)
{
    m_gain = std::clamp(gain, 0.0, 100.0);
}

void Microphone::setSilenceLevel(double level, int timeout)
{
    m_silenceLevel = std::clamp(level, 0.0, 100.0);
    m_silenceTimeout = std::max(0, timeout);
    m_active = false;
    m_quietSinceMs = -1;
}

int Microphone::sampleListeners() const
{
    return receivers(SIGNAL(sampleData(QByteArray)));
}

void Microphone::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&Microphone::sampleData))
        updateCapture();
}

void Microphone::disconnectNotify(const QMetaMethod &signal)
{
    // An invalid method means "everything was disconnected".
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&Microphone::sampleData))
        updateCapture();
}

void Microphone::updateCapture()
{
    // A second handler does not restart a running input. A failed start leaves m_capturing false,
    // so the next connection tries again.
    const bool wanted = isSignalConnected(QMetaMethod::fromSignal(&Microphone::sampleData));
    if (wanted && !m_capturing)
        m_capturing = m_input->start(sampleRate());
    else if (!wanted && m_capturing) {
        m_input->stop();
        m_capturing = false;
    }
}

void Microphone::deliver(const QList<float> &samples)
{
    if (!m_capturing || samples.isEmpty())
        return;
    // Gain 50 gives factor 1, 100 doubles and 0 mutes. The peak is taken after this, so gain also
    // affects the silence gate.
    const float factor = float(m_gain / 50.0);
    QByteArray out(samples.size() * 4, Qt::Uninitialized);
    float peak = 0;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        const float v = std::clamp(samples[i] * factor, -1.0f, 1.0f);
        peak = std::max(peak, std::fabs(v));
        qToBigEndian<float>(v, out.data() + 4 * i);
    }
    // Activity on the 0 to 100 scale; level 0 lets everything through, 100 nothing.
    if (m_silenceLevel <= 0) {
        m_active = true;
    } else if (m_silenceLevel >= 100) {
        m_active = false;
    } else {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (peak * 100 >= m_silenceLevel) {
            m_active = true;
            m_quietSinceMs = -1;
        } else if (m_active) {
            // The first quiet batch starts the clock and later ones leave it alone. With level 10
            // and timeout 2000, a peak of 0.2 (20) opens the gate, and batches peaking at 0.05 (5)
            // still go out until 2000 ms after the first of them; the batch that reaches the limit
            // is held back.
            if (m_quietSinceMs < 0)
                m_quietSinceMs = now;
            if (now - m_quietSinceMs >= m_silenceTimeout)
                m_active = false;
        }
    }
    if (m_active)
        emit sampleData(out);
}

} // namespace platform
