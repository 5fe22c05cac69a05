#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>

#include "httprequest.h"

namespace ads {

// Watches whether the network is reachable: a HEAD of a well-known address at creation and then
// at every interval, one at a time; any HTTP answer within the time-out counts as reachable.
// Reports each change (the state before the first answer is "not reachable").
class ReachabilityProbe : public QObject {
    Q_OBJECT
public:
    ReachabilityProbe(const QUrl &address, int intervalMs, int timeoutMs, QObject *parent = nullptr);

    bool reachable() const { return m_reachable; }
    QUrl address() const { return m_address; }

signals:
    void changed(bool reachable);

private:
    void ask();

    QUrl m_address;
    QTimer m_timer;
    platform::HttpRequest m_request;
    bool m_reachable = false;
};

} // namespace ads
