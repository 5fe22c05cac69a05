/*
 * Turns periodic HEAD answers into a signal that fires only when reachability flips.
 */
#include "reachabilityprobe.h"

namespace ads {

ReachabilityProbe::ReachabilityProbe(const QUrl &address, int intervalMs, int timeoutMs, QObject *parent)
    : QObject(parent), m_address(address), m_request(timeoutMs)
{
    connect(&m_timer, &QTimer::timeout, this, &ReachabilityProbe::ask);
    m_timer.start(intervalMs);
    ask();
}

void ReachabilityProbe::ask()
{
    // A tick during a pending request is skipped, not queued.
    if (m_request.busy())
        return;
    m_request.head(m_address, [this](const platform::HttpRequest::Answer &answer) {
        // The state starts as false, so a first failure is silent and a first success emits
        // changed(true).
        if (answer.reached == m_reachable)
            return;
        m_reachable = answer.reached;
        emit changed(m_reachable);
    });
}

} // namespace ads
