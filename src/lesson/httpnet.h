#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class QNetworkReply;

// The lesson document's requester: one request in flight at a time, a GET whatever the name
// says, given up after 30 s. Only the latest request ever calls back.
class HttpNet : public QObject {
    Q_OBJECT
    class Single {
        friend class HttpNet;
        Single() = default;
    };

public:
    explicit HttpNet(Single);
    ~HttpNet() override;
    static HttpNet *getInstance();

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
    // Shortens the time-out so tests need not wait half a minute; 0 restores the default.
    static void setTimeoutForTesting(int ms);

private:
    void finish(QNetworkReply *reply);
    void fail();

    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    std::function<void(const QString &)> m_onResult;
    std::function<void()> m_onFailure;
};
