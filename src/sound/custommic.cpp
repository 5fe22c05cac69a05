/*
 * Gates the microphone's sample signal into a byte buffer that the caller owns. startRecord stores
 * the buffer and connects collect, which appends each block until stopRecord disconnects it. The
 * settings are applied at creation if access is already granted, else when the grant comes.
 * cleanAll ends the object for good.
 */
#include "custommic.h"

#include "microphone.h"

SingleInstanceError::SingleInstanceError() : std::logic_error(CustomMic::singleInstanceText().toStdString())
{
}

QString CustomMic::singleInstanceText()
{
    return QStringLiteral("单例模式");
}

CustomMic::CustomMic(murrin::Single<CustomMic>) : m_mic(platform::Microphone::getMicrophone(this))
{
    if (!m_mic)
        return;
    using Permission = platform::Microphone::Permission;
    // Those who follow the answer find the settings already applied.
    connect(m_mic, &platform::Microphone::permissionStatusChanged, this, [this](Permission status) {
        if (status == Permission::Granted)
            applySettings();
        emit permissionStatusChanged();
    });
    if (m_mic->permissionStatus() == Permission::Granted)
        applySettings();
}

CustomMic::~CustomMic()
{
    murrin::SingleInstance<CustomMic>::forget(this);
}

CustomMic *CustomMic::createWithoutToken()
{
    throw SingleInstanceError();
}

void CustomMic::applySettings()
{
    m_mic->setRate(RATE);
    m_mic->setGain(GAIN);
    // Access granted in the middle of a recording: that recording goes on with every sample.
    m_mic->setSilenceLevel(canRecord ? 0 : 100, 0);
}

platform::Microphone::Permission CustomMic::permissionStatus() const
{
    return m_mic ? m_mic->permissionStatus() : platform::Microphone::Permission::Denied;
}

void CustomMic::requestPermission()
{
    // The answer is handled where the microphone is taken: a grant applies the settings.
    if (m_mic && m_mic->permissionStatus() == platform::Microphone::Permission::Unknown)
        m_mic->requestPermission();
}

void CustomMic::startRecord(QByteArray *buffer)
{
    if (!m_mic)
        return;
    // Recording is switched on below without waiting for the answer, so a later grant finds
    // canRecord true and applySettings picks level 0.
    if (m_mic->permissionStatus() != platform::Microphone::Permission::Granted)
        m_mic->requestPermission();
    // A second call while recording only swaps the buffer; a second connection would append each
    // block twice.
    if (!m_collecting) {
        connect(m_mic, &platform::Microphone::sampleData, this, &CustomMic::collect);
        m_collecting = true;
    }
    // Kept as a bare pointer, so the buffer must outlive the recording. It is not emptied: new
    // samples follow what it already holds.
    m_recordByte = buffer;
    if (!canRecord) {
        canRecord = true;
        emit canRecordChanged();
    }
    m_mic->setSilenceLevel(0, 0);
}

void CustomMic::stopRecord()
{
    if (canRecord) {
        canRecord = false;
        emit canRecordChanged();
    }
    if (!m_mic)
        return;
    if (m_collecting) {
        disconnect(m_mic, &platform::Microphone::sampleData, this, &CustomMic::collect);
        m_collecting = false;
    }
    m_mic->setSilenceLevel(100, 0);
}

void CustomMic::cleanAll()
{
    stopRecord();
    m_recordByte = nullptr;
    if (m_mic) {
        m_mic->disconnect(this);
        delete m_mic;
    }
    // Forgotten before the deferred deletion, so that getInstance does not hand out this object
    // while it waits for the event loop.
    murrin::SingleInstance<CustomMic>::forget(this);
    deleteLater();
}

void CustomMic::collect(const QByteArray &samples)
{
    if (canRecord && m_recordByte)
        m_recordByte->append(samples);
}
