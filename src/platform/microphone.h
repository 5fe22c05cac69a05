#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

namespace platform {

class MicrophoneInput;

// The device's microphone: permission, rate, gain, silence level and sample batches.
// Samples arrive as sampleData while a handler is connected to it: mono 32-bit IEEE floats,
// big-endian, at the set rate, gain applied, and only while the microphone counts as active.
class Microphone : public QObject {
    Q_OBJECT
public:
    enum class Permission { Unknown, Granted, Denied };
    Q_ENUM(Permission)

    // The default microphone, or none on a device without one. The caller owns it.
    static Microphone *getMicrophone(QObject *parent = nullptr);
    static bool isSupported();

    ~Microphone() override;

    Permission permissionStatus() const;
    // Asks the user; the answer arrives as permissionStatusChanged. False when the request
    // itself fails (one is already pending, or the answer is already known).
    bool requestPermission();

    // Rate in kHz codes: 5, 8, 11, 16, 22, 44, 48 (44 = 44,100 samples per second).
    int rate() const { return m_rate; }
    void setRate(int rate);
    int sampleRate() const;
    // 0 to 100; 50 passes the signal unchanged.
    double gain() const { return m_gain; }
    void setGain(double gain);
    // Activity 0 to 100 a batch must reach to count as active; below it for timeout ms, inactive.
    // 0 delivers everything; 100 never counts as active.
    double silenceLevel() const { return m_silenceLevel; }
    int silenceTimeout() const { return m_silenceTimeout; }
    void setSilenceLevel(double level, int timeout);
    bool capturing() const { return m_capturing; }
    // Handlers connected to sampleData.
    int sampleListeners() const;

    // Where the samples of the test feed or a device come from (see MicrophoneTestFeed).
    using InputFactory = std::function<MicrophoneInput *()>;
    static void setInputFactory(InputFactory factory);

signals:
    void sampleData(const QByteArray &samples);
    void permissionStatusChanged(platform::Microphone::Permission status);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    explicit Microphone(MicrophoneInput *input, QObject *parent);
    void updateCapture();
    void deliver(const QList<float> &samples);

    MicrophoneInput *m_input;
    int m_rate = 8;
    double m_gain = 50;
    double m_silenceLevel = 10;
    int m_silenceTimeout = 2000;
    bool m_capturing = false;
    bool m_active = false;
    qint64 m_quietSinceMs = -1;
};

// A source of raw samples in [-1, 1] behind a Microphone: the platform's capture device, or a feed.
class MicrophoneInput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual Microphone::Permission permissionStatus() const = 0;
    virtual bool requestPermission() = 0;
    virtual bool start(int sampleRate) = 0;
    virtual void stop() = 0;

signals:
    void samples(const QList<float> &samples);
    void permissionAnswered(platform::Microphone::Permission status);
};

// The platform's default capture device, or none.
MicrophoneInput *createDefaultMicrophoneInput();

} // namespace platform
