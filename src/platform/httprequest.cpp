/*
 * Runs one HTTP request at a time and turns its outcome into an Answer. get(), head() and post()
 * drop the request in flight and hand the new reply to start(), which wires its signals. Headers,
 * redirects and body pieces are checked as they come; the outcome reaches the caller through
 * finish() or, when a check or a timer refuses it, through fail(). m_reply marks the current
 * request, and handlers compare their reply with it, so a late signal from a dropped one changes
 * nothing.
 */
#include "httprequest.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include "network.h"

namespace platform {

namespace {

// A reply holds at most this much unread: a body faster than its reader waits in the socket.
constexpr qint64 kReadBuffer = 256 * 1024;
constexpr int kMaxRedirects = 5;

// Fills in a default port, so an https address without a port equals one that names 443; any other
// scheme counts as 80.
int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

int statusOf(const QNetworkReply *reply)
{
    return reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
}

// What a request of this kind must be answered with: a GET a whole file, anything else a 2xx.
bool statusTaken(QNetworkAccessManager::Operation operation, int status)
{
    if (operation == QNetworkAccessManager::GetOperation)
        return status == 200;
    return status >= 200 && status < 300;
}

bool isRedirect(int status)
{
    return status >= 300 && status < 400;
}

} // namespace

HttpRequest::HttpRequest(int timeoutMs, QObject *parent) : QObject(parent), m_timeoutMs(timeoutMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        fail(Failure::TimedOut, QStringLiteral("nothing came for %1 ms").arg(m_timeoutMs), statusOf(m_reply));
    });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(Failure::Deadline, QStringLiteral("not answered within %1 ms").arg(m_deadlineMs),
             statusOf(m_reply));
    });
}

HttpRequest::~HttpRequest()
{
    abort();
}

bool HttpRequest::isBelow(const QUrl &address, const QUrl &base)
{
    if (!address.isValid() || !base.isValid() || !address.userInfo().isEmpty() ||
        address.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0 ||
        address.host().compare(base.host(), Qt::CaseInsensitive) != 0 || portOf(address) != portOf(base))
        return false;
    // Normalizing resolves dot segments first, so a path that climbs out of the base with ".." is
    // compared where it ends up. The closing slash keeps segments whole: for base /app, /app/x
    // passes and /apple does not, while /app itself passes by the second test below.
    QString folder = base.adjusted(QUrl::NormalizePathSegments).path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = address.adjusted(QUrl::NormalizePathSegments).path();
    return path.startsWith(folder) || path + QLatin1Char('/') == folder;
}

QNetworkRequest HttpRequest::prepared(QNetworkRequest request) const
{
    // Every redirect is asked about (redirected() below) before it is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    return request;
}

void HttpRequest::get(const QUrl &url, Done done, Progress progress, Piece piece)
{
    abort();
    start(network(m_lane)->get(prepared(QNetworkRequest(url))), std::move(done), std::move(progress),
          std::move(piece));
}

void HttpRequest::head(const QUrl &url, Done done)
{
    abort();
    start(network(m_lane)->head(prepared(QNetworkRequest(url))), std::move(done), {}, {});
}

void HttpRequest::post(const QNetworkRequest &request, const QByteArray &body, Done done)
{
    abort();
    start(network(m_lane)->post(prepared(request), body), std::move(done), {}, {});
}

// Expects abort() to have run: m_body is not cleared here, and a reply still held would lose its
// place in m_reply without being stopped.
void HttpRequest::start(QNetworkReply *reply, Done done, Progress progress, Piece piece)
{
    m_reply = reply;
    m_done = std::move(done);
    m_progress = std::move(progress);
    m_piece = std::move(piece);
    m_received = 0;
    m_asked = reply->url();
    reply->setReadBufferSize(kReadBuffer);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (reply == m_reply)
            headersCame(reply);
    });
    connect(reply, &QIODevice::readyRead, this, [this, reply] {
        if (reply == m_reply)
            bodyCame(reply);
    });
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &to) {
        if (reply != m_reply)
            return;
        // Each hop is judged against the address first asked for, not the hop before. Without a
        // set base, that address is stripped of its path, which isBelow() reads as "/", so any
        // path on the origin passes.
        const QUrl base = m_redirectBase.isEmpty()
                              ? m_asked.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                                 QUrl::RemoveUserInfo)
                              : m_redirectBase;
        if (isBelow(to, base))
            emit reply->redirectAllowed();
        else
            fail(Failure::Redirected, QStringLiteral("sent off %1 to %2").arg(base.toString(), to.toString()),
                 statusOf(reply));
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (reply != m_reply)
            return;
        // Data is moving: the time-out counts from now.
        if (m_timeoutMs > 0)
            m_timer.start(m_timeoutMs);
        if (m_progress && statusTaken(reply->operation(), statusOf(reply)))
            m_progress(received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    if (m_timeoutMs > 0)
        m_timer.start(m_timeoutMs);
    // Started once and not pushed back by progress, so a body that trickles in fast enough to keep
    // m_timer from firing is still bounded.
    if (m_deadlineMs > 0)
        m_deadline.start(m_deadlineMs);
}

void HttpRequest::headersCame(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    if (status == 0 || isRedirect(status))
        return; // a redirect is judged by redirected()
    // An answer that cannot be taken is refused before its body comes.
    if (!statusTaken(reply->operation(), status))
        return fail(Failure::Status, QStringLiteral("answered %1").arg(status), status);
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    if (m_maxBytes > 0 && declared.isValid() && declared.toLongLong() > m_maxBytes)
        fail(Failure::TooLarge,
             QStringLiteral("declares %1 bytes, more than %2").arg(declared.toLongLong()).arg(m_maxBytes),
             status);
}

void HttpRequest::bodyCame(QNetworkReply *reply)
{
    if (!statusTaken(reply->operation(), statusOf(reply)))
        return; // a redirect's or an error's body is never read
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty())
        return;
    // Counted before the cap test, which is strict: with a cap of 1000, 1000 bytes pass and 1001
    // fail. Pieces handed on earlier are not taken back, so a Piece receiver must drop them itself
    // when the answer is not ok.
    m_received += bytes.size();
    if (m_maxBytes > 0 && m_received > m_maxBytes)
        return fail(Failure::TooLarge, QStringLiteral("more than %1 bytes").arg(m_maxBytes), statusOf(reply));
    if (m_piece)
        m_piece(bytes);
    else
        m_body += bytes;
}

void HttpRequest::abort()
{
    m_timer.stop();
    m_deadline.stop();
    m_done = nullptr;
    m_progress = nullptr;
    m_piece = nullptr;
    m_body = QByteArray();
    if (QNetworkReply *reply = m_reply.data()) {
        // Cleared and disconnected before reply->abort(), which can emit finished() itself;
        // otherwise finish() would run for a request already dropped.
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        // A reply that has its error (an unwanted status) stops when it goes; aborting it too
        // would set a second error.
        if (reply->error() == QNetworkReply::NoError)
            reply->abort();
        // Deletion is put off because abort() can run inside one of this reply's own signals, by
        // way of fail().
        reply->deleteLater();
    }
}

void HttpRequest::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    const int status = statusOf(reply);
    const bool taken = statusTaken(reply->operation(), status);
    if (reply->error() == QNetworkReply::NoError && taken) {
        bodyCame(reply); // what is left of the body
        if (reply != m_reply)
            return; // refused by what came last
    }
    m_reply = nullptr;
    m_timer.stop();
    m_deadline.stop();
    Answer answer;
    answer.status = status;
    answer.reached = status > 0;
    answer.size = m_received;
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool isGet = reply->operation() == QNetworkAccessManager::GetOperation;
    if (reply->error() != QNetworkReply::NoError) {
        // An error with no status is a network failure; with status 200 on a GET, the transfer
        // broke off midway; with 404, the status itself is the reason.
        answer.failure = !answer.reached ? Failure::Network : taken ? Failure::Cut : Failure::Status;
        answer.error = reply->errorString();
    } else if (!taken) {
        answer.failure = Failure::Status;
        answer.error = QStringLiteral("answered %1").arg(status);
    } else if (isGet && declared.isValid() && !reply->hasRawHeader("Content-Encoding") &&
               declared.toLongLong() != m_received) {
        // A HEAD may declare a length but brings no body, hence GET only. Under Content-Encoding
        // Qt may deliver decompressed bytes, whose count need not match the declared one.
        answer.failure = Failure::Cut;
        answer.error = QStringLiteral("cut short: %1 of %2 bytes").arg(m_received).arg(declared.toLongLong());
    } else if (isGet && m_received == 0) {
        answer.failure = Failure::Empty;
        answer.error = QStringLiteral("no body");
    } else {
        answer.ok = true;
        answer.body = std::move(m_body);
    }
    m_body = QByteArray();
    // The callback is moved out and the members are cleared first, so done may start the next
    // request on this object without its state being wiped afterwards.
    Done done = std::move(m_done);
    m_done = nullptr;
    m_progress = nullptr;
    m_piece = nullptr;
    if (done)
        done(answer);
}

void HttpRequest::fail(Failure failure, const QString &why, int status)
{
    // Taken out before abort() clears it. The callback runs last, with m_reply already null, so it
    // too may start a new request; size stays 0 here whatever had arrived.
    Done done = std::move(m_done);
    abort();
    if (done) {
        Answer answer;
        answer.failure = failure;
        answer.status = status;
        answer.reached = status > 0;
        answer.error = why;
        done(answer);
    }
}

} // namespace platform
