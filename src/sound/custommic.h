#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <stdexcept>

#include "microphone.h"
#include "singleinstance.h"

// Creating a recorder other than through getInstance.
class SingleInstanceError : public std::logic_error {
public:
    SingleInstanceError();
};

// Fills the caller's buffer with what the microphone hears while recording is on: mono 32-bit
// big-endian floats, 44,100 per second, nothing else.
class CustomMic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("单例模式")
    Q_PROPERTY(bool canRecord MEMBER canRecord NOTIFY canRecordChanged)
public:
    static constexpr int RATE = 44;
    static constexpr int GAIN = 60;
    // The refusal text of a creation without the token.
    static QString singleInstanceText();

    explicit CustomMic(murrin::Single<CustomMic>);
    ~CustomMic() override;
    // Made on first use; cleanAll() ends it, and the next call makes a fresh one.
    static CustomMic *getInstance() { return murrin::SingleInstance<CustomMic>::get(); }
    // A creation without the token: always refused with SingleInstanceError ("单例模式").
    [[noreturn]] static CustomMic *createWithoutToken();
    // True from startRecord to stopRecord; samples are appended only then.
    bool canRecord = false;

    void startRecord(QByteArray *buffer);
    Q_INVOKABLE void stopRecord();
    Q_INVOKABLE void cleanAll();

    // Whether the device has a microphone at all.
    bool hasMicrophone() const { return m_mic != nullptr; }
    // The microphone permission; Denied on a device without a microphone.
    platform::Microphone::Permission permissionStatus() const;
    // Asks for the microphone while no answer is known (a screen asks as it opens, not in the
    // middle of a press); a grant applies the settings. Does nothing once answered.
    void requestPermission();

    // Test view: the microphone taken at creation (none on a device without one).
    platform::Microphone *microphone() const { return m_mic; }

signals:
    void canRecordChanged();
    void permissionStatusChanged();

private:
    void applySettings();
    void collect(const QByteArray &samples);

    QPointer<platform::Microphone> m_mic;
    QByteArray *m_recordByte = nullptr;
    bool m_collecting = false;
};
