#pragma once

#include <QList>
#include <QPointer>

#include "microphone.h"

namespace platform {

// Stands in for the capture device: tests decide the permission and push known samples.
class MicrophoneTestFeed : public MicrophoneInput {
    Q_OBJECT
public:
    // Makes every Microphone created from now on read from a feed; the latest feed is current().
    static void install(Microphone::Permission permission = Microphone::Permission::Granted);
    static void uninstall();
    static MicrophoneTestFeed *current();
    // How many permission requests the feed has seen, across feeds.
    static int requestCount();

    Microphone::Permission permissionStatus() const override;
    bool requestPermission() override;
    bool start(int sampleRate) override;
    void stop() override;

    // Answers a pending permission request.
    void answerPermission(bool granted);
    static bool permissionPending();
    bool running() const { return m_running; }
    int sampleRate() const { return m_sampleRate; }
    // Delivers samples now, as a device batch would (only while running, like a device).
    void push(const QList<float> &samples);

private:
    MicrophoneTestFeed() = default;
    bool m_running = false;
    int m_sampleRate = 0;
};

} // namespace platform
