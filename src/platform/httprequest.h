#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace platform {

// One requester's traffic on the app's connection managers, checked the one way every caller
// shares: only the requester's latest request ever answers, and abort() drops it without an
// answer. A GET is taken only as a plain GET of a whole file is answered: status 200 with a body
// of the length it declares. Every answer is bounded: a body larger than the cap (declared or
// arriving) is refused as soon as that shows, the request fails when nothing arrives for the
// time-out or when it is not answered by its deadline, and a redirect is followed only to an
// address below the redirect base. A refused or failed request keeps none of its body.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    // Why a request failed.
    enum class Failure {
        None,
        Network,    // no HTTP answer (no connection, cut off, not HTTP)
        Status,     // an answer other than what was asked for (for a GET anything but 200)
        Empty,      // a GET answered with no body
        TooLarge,   // a body larger than the cap
        Cut,        // a body shorter than its declared length
        TimedOut,   // nothing came for the time-out
        Deadline,   // not answered by the deadline
        Redirected, // sent to an address off the redirect base
    };
    struct Answer {
        bool ok = false;
        // The request reached the server and got an HTTP answer (of any status).
        bool reached = false;
        int status = 0;
        Failure failure = Failure::None;
        // The whole body, unless the request handed it on in pieces as it came.
        QByteArray body;
        // Body bytes received.
        qint64 size = 0;
        QString error;
    };
    using Done = std::function<void(const Answer &)>;
    using Progress = std::function<void(qint64 received, qint64 total)>;
    // Takes the body piece by piece as it arrives; the request keeps none of it.
    using Piece = std::function<void(const QByteArray &bytes)>;

    // The cap of a request that sets none.
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;
    // The deadline of a request that sets none.
    static constexpr int kDefaultDeadlineMs = 120000;

    // timeoutMs: the request fails when nothing arrives for this long (0: no limit).
    explicit HttpRequest(int timeoutMs = 30000, QObject *parent = nullptr);
    ~HttpRequest() override;

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // The whole request must be answered within this (0: no deadline).
    void setDeadlineMs(int ms) { m_deadlineMs = ms; }
    // The largest body taken (0: no cap).
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    // Redirects are followed only to addresses below this one; empty: below the origin (scheme,
    // host and port) of the address asked for.
    void setRedirectBase(const QUrl &base) { m_redirectBase = base; }
    // Which of the app's connection managers carries the requests (network()).
    void setLane(int lane) { m_lane = lane; }

    // Each of these first drops the request in flight. done runs once, later, on this thread.
    void get(const QUrl &url, Done done, Progress progress = {}, Piece piece = {});
    void head(const QUrl &url, Done done);
    void post(const QNetworkRequest &request, const QByteArray &body, Done done);

    void abort();
    bool busy() const { return m_reply != nullptr; }

    // Whether address lies below base: the same scheme, host and port, and a path inside base's.
    static bool isBelow(const QUrl &address, const QUrl &base);

private:
    QNetworkRequest prepared(QNetworkRequest request) const;
    void start(QNetworkReply *reply, Done done, Progress progress, Piece piece);
    void headersCame(QNetworkReply *reply);
    void bodyCame(QNetworkReply *reply);
    void finish(QNetworkReply *reply);
    void fail(Failure failure, const QString &why, int status = 0);

    int m_timeoutMs;
    int m_deadlineMs = kDefaultDeadlineMs;
    qint64 m_maxBytes = kDefaultMaxBytes;
    QUrl m_redirectBase;
    QUrl m_asked;
    int m_lane = 0;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QTimer m_deadline;
    Done m_done;
    Progress m_progress;
    Piece m_piece;
    QByteArray m_body;
    qint64 m_received = 0;
};

} // namespace platform
