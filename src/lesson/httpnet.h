#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

#include "httprequest.h"
#include "singleinstance.h"

// The lesson document's requester: one request in flight at a time, a GET whatever the name
// says, given up after 30 s without data or a minute in all, refused above kMaxBytes, redirected
// only on the server it asked. Only the latest request ever calls back.
class HttpNet : public QObject {
    Q_OBJECT
public:
    explicit HttpNet(murrin::Single<HttpNet>);
    ~HttpNet() override;
    static HttpNet *getInstance() { return murrin::SingleInstance<HttpNet>::get(); }

    // Cancels any request in flight, then GETs the address (URI-encoded) with the body as query
    // parameters. onResult gets the answer's text; onFailure a network failure, an error status
    // or the time-out.
    void doPostXML(const QString &url, std::function<void(const QString &)> onResult,
                   std::function<void()> onFailure, const QVariantMap &body = {},
                   const QString &format = QStringLiteral("text"));
    // Cancels and drops the request in flight, if any; neither of its callbacks runs.
    void ondelHttpService();

    // The address as it goes on the wire: characters outside the URI set percent-encoded as
    // UTF-8, reserved characters kept.
    static QUrl encodeUri(const QString &address);

    static constexpr int kTimeoutMs = 30000;
    // Many times the largest lesson document (about 20 KB), and read in a few ms.
    static constexpr qint64 kMaxBytes = 256 * 1024;
    static constexpr int kDeadlineMs = 60000;

private:
    platform::HttpRequest m_request;
    // Bumped by every request and cancel, so a failure queued for an abandoned one stays silent.
    quint64 m_generation = 0;
};
