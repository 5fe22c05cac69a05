#include "httprequest.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include "network.h"

namespace platform {

HttpRequest::HttpRequest(int timeoutMs, QObject *parent) : QObject(parent), m_timeoutMs(timeoutMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { fail(QStringLiteral("timed out")); });
}

HttpRequest::~HttpRequest()
{
    abort();
}

void HttpRequest::get(const QUrl &url, Done done, Progress progress, Piece piece)
{
    abort();
    start(network(m_lane)->get(QNetworkRequest(url)), std::move(done), std::move(progress), std::move(piece));
}

void HttpRequest::head(const QUrl &url, Done done)
{
    abort();
    start(network(m_lane)->head(QNetworkRequest(url)), std::move(done), {}, {});
}

void HttpRequest::post(const QNetworkRequest &request, const QByteArray &body, Done done)
{
    abort();
    start(network(m_lane)->post(request, body), std::move(done), {}, {});
}

void HttpRequest::start(QNetworkReply *reply, Done done, Progress progress, Piece piece)
{
    m_reply = reply;
    m_done = std::move(done);
    m_progress = std::move(progress);
    m_piece = std::move(piece);
    m_received = 0;
    if (m_piece)
        connect(reply, &QIODevice::readyRead, this, [this, reply] {
            if (reply == m_reply)
                takePieces(reply);
        });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (reply != m_reply)
            return;
        // Data is moving: the time-out counts from now.
        if (m_timeoutMs > 0)
            m_timer.start(m_timeoutMs);
        if (m_progress)
            m_progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    if (m_timeoutMs > 0)
        m_timer.start(m_timeoutMs);
}

void HttpRequest::takePieces(QNetworkReply *reply)
{
    // Only a body that will be accepted is handed on; an error page is not.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300)
        return;
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty())
        return;
    m_received += bytes.size();
    m_piece(bytes);
}

void HttpRequest::abort()
{
    m_timer.stop();
    m_done = nullptr;
    m_progress = nullptr;
    m_piece = nullptr;
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpRequest::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    m_timer.stop();
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.reached = answer.status > 0;
    if (reply->error() != QNetworkReply::NoError || answer.status < 200 || answer.status >= 300) {
        answer.error = reply->errorString();
    } else {
        if (m_piece) {
            takePieces(reply);
            answer.size = m_received;
        } else {
            answer.body = reply->readAll();
            answer.size = answer.body.size();
        }
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        const bool isHead = reply->operation() == QNetworkAccessManager::HeadOperation;
        if (!isHead && announced.isValid() && !reply->hasRawHeader("Content-Encoding") &&
            announced.toLongLong() != answer.size) {
            answer.error =
                QStringLiteral("cut short: %1 of %2 bytes").arg(answer.size).arg(announced.toLongLong());
            answer.body.clear();
        } else {
            answer.ok = true;
        }
    }
    Done done = std::move(m_done);
    m_done = nullptr;
    m_progress = nullptr;
    m_piece = nullptr;
    if (done)
        done(answer);
}

void HttpRequest::fail(const QString &why)
{
    Done done = std::move(m_done);
    abort();
    if (done) {
        Answer answer;
        answer.error = why;
        done(answer);
    }
}

} // namespace platform
