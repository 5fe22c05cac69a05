#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace platform {

// One requester's traffic on the app's connection manager, checked the one way every caller
// shares: only the requester's latest request ever answers; a transfer error, an HTTP status
// outside 2xx, a body shorter than its Content-Length, or the time-out is a failure; abort()
// drops the request in flight without an answer.
class HttpRequest : public QObject {
    Q_OBJECT
public:
    struct Answer {
        bool ok = false;
        // The request reached the server and got an HTTP answer (of any status).
        bool reached = false;
        int status = 0;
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

    // timeoutMs: the request fails when nothing arrives for this long (0: no limit).
    explicit HttpRequest(int timeoutMs = 30000, QObject *parent = nullptr);
    ~HttpRequest() override;

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    // Which of the app's connection managers carries the requests (network()).
    void setLane(int lane) { m_lane = lane; }

    // Each of these first drops the request in flight. done runs once, later, on this thread.
    void get(const QUrl &url, Done done, Progress progress = {}, Piece piece = {});
    void head(const QUrl &url, Done done);
    void post(const QNetworkRequest &request, const QByteArray &body, Done done);

    void abort();
    bool busy() const { return m_reply != nullptr; }

private:
    void start(QNetworkReply *reply, Done done, Progress progress, Piece piece);
    void takePieces(QNetworkReply *reply);
    void finish(QNetworkReply *reply);
    void fail(const QString &why);

    int m_timeoutMs;
    int m_lane = 0;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    Done m_done;
    Progress m_progress;
    Piece m_piece;
    qint64 m_received = 0;
};

} // namespace platform
