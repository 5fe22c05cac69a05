/*
 * Fetches one text document at a time and reports the outcome through a success or a failure
 * callback. Each doPostXML() first cancels its predecessor through ondelHttpService(), then builds
 * the address and hands it to m_request. An unusable address never reaches m_request, so its
 * failure is queued on a timer and guarded by m_generation instead.
 */
#include "httpnet.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUrlQuery>

#include "internal/lessonoverrides.h"

Q_LOGGING_CATEGORY(lcHttpNet, "murrin.httpnet")

int &lesson::overrides::documentTimeoutMs()
{
    // Returned by reference, so an assignment through the call changes the limit for later
    // requests; doPostXML() reads it anew each time.
    static int ms = HttpNet::kTimeoutMs;
    return ms;
}

int &lesson::overrides::documentDeadlineMs()
{
    static int ms = HttpNet::kDeadlineMs;
    return ms;
}

HttpNet::HttpNet(murrin::Single<HttpNet>) : m_request(kTimeoutMs)
{
    m_request.setMaxBytes(kMaxBytes);
}

HttpNet::~HttpNet()
{
    ondelHttpService();
}

QUrl HttpNet::encodeUri(const QString &address)
{
    // What encodeURI leaves alone: letters, digits, the marks and the reserved characters.
    static const QByteArray kept = QByteArrayLiteral(";,/?:@&=+$-_.!~*'()#");
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = address.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    // Works byte by byte on the UTF-8 form: "é" (C3 A9) becomes "%C3%A9". A "%" is escaped too, so
    // "%20" turns into "%2520" and callers must pass unencoded addresses.
    for (const char c : utf8) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would give a
        // negative index into hex.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || kept.contains(c)) {
            out.append(c);
        } else {
            out.append('%');
            out.append(hex[u >> 4]);
            out.append(hex[u & 0xF]);
        }
    }
    return QUrl::fromEncoded(out, QUrl::StrictMode);
}

void HttpNet::doPostXML(const QString &url, std::function<void(const QString &)> onResult,
                        std::function<void()> onFailure, const QVariantMap &body, const QString &format)
{
    Q_UNUSED(format); // only text answers are asked for
    ondelHttpService();
    // Read after the cancel, which bumps the counter; a value taken earlier would never match and
    // the queued failure would be lost.
    const quint64 generation = m_generation;

    QUrl address = encodeUri(url);
    // The body travels as query items added to those already in the address, since the request is
    // a GET.
    if (!body.isEmpty()) {
        QUrlQuery query(address);
        for (auto it = body.cbegin(); it != body.cend(); ++it)
            query.addQueryItem(it.key(), it.value().toString());
        address.setQuery(query);
    }
    if (!address.isValid()) {
        qCDebug(lcHttpNet) << "unusable address" << url;
        // Still asynchronous, like every other failure.
        QTimer::singleShot(0, this, [this, generation, onFailure = std::move(onFailure)] {
            if (generation == m_generation && onFailure)
                onFailure();
        });
        return;
    }
    m_request.setTimeoutMs(lesson::overrides::documentTimeoutMs());
    m_request.setDeadlineMs(lesson::overrides::documentDeadlineMs());
    m_request.get(address, [onResult = std::move(onResult),
                            onFailure = std::move(onFailure)](const platform::HttpRequest::Answer &answer) {
        if (!answer.ok) {
            qCDebug(lcHttpNet) << "request failed:" << answer.status << answer.error;
            if (onFailure)
                onFailure();
            return;
        }
        if (onResult)
            onResult(QString::fromUtf8(answer.body));
    });
}

void HttpNet::ondelHttpService()
{
    ++m_generation;
    m_request.abort();
}
