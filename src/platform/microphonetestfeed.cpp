/*
 * Replaces the capture device with a feed whose batches come from push. install puts a factory
 * into Microphone, so it must run before the microphone is created; the feed that microphone
 * receives is then reachable through current. Permission, the pending flag and the request count
 * are shared by all feeds, while running state and rate belong to each feed.
 */
#include "microphonetestfeed.h"

namespace platform {

namespace {
// Becomes null by itself when the microphone that owns the feed deletes it.
QPointer<MicrophoneTestFeed> g_current;
// The answer is the device's, so it outlives any one microphone object.
Microphone::Permission g_permission = Microphone::Permission::Granted;
bool g_pending = false;
int g_requests = 0;
} // namespace

void MicrophoneTestFeed::install(Microphone::Permission permission)
{
    g_permission = permission;
    g_pending = false;
    g_requests = 0;
    Microphone::setInputFactory([] {
        auto *feed = new MicrophoneTestFeed;
        g_current = feed;
        return feed;
    });
}

void MicrophoneTestFeed::uninstall()
{
    Microphone::setInputFactory({});
    g_current = nullptr;
}

MicrophoneTestFeed *MicrophoneTestFeed::current()
{
    return g_current;
}

int MicrophoneTestFeed::requestCount()
{
    return g_requests;
}

Microphone::Permission MicrophoneTestFeed::permissionStatus() const
{
    return g_permission;
}

bool MicrophoneTestFeed::permissionPending()
{
    return g_pending;
}

bool MicrophoneTestFeed::requestPermission()
{
    // Refused requests count as well, since the counter moves before the check.
    ++g_requests;
    if (g_pending || g_permission != Microphone::Permission::Unknown)
        return false;
    g_pending = true;
    return true;
}

void MicrophoneTestFeed::answerPermission(bool granted)
{
    // The shared state is updated before the signal, so a handler that asks for the status already
    // gets the new answer.
    g_pending = false;
    g_permission = granted ? Microphone::Permission::Granted : Microphone::Permission::Denied;
    emit permissionAnswered(g_permission);
}

bool MicrophoneTestFeed::start(int sampleRate)
{
    m_running = true;
    m_sampleRate = sampleRate;
    return true;
}

void MicrophoneTestFeed::stop()
{
    m_running = false;
}

void MicrophoneTestFeed::push(const QList<float> &batch)
{
    // A device delivers nothing before access is granted.
    if (m_running && g_permission == Microphone::Permission::Granted)
        emit samples(batch);
}

} // namespace platform
