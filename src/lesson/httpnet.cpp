#include "httpnet.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "network.h"

Q_LOGGING_CATEGORY(lcHttpNet, "murrin.httpnet")

namespace {
int s_timeoutMs = 0;
} // namespace

HttpNet::HttpNet(Single)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        qCDebug(lcHttpNet) << "request timed out";
        fail();
    });
}

HttpNet::~HttpNet()
{
    ondelHttpService();
}

HttpNet *HttpNet::getInstance()
{
    static HttpNet *instance = new HttpNet(Single{});
    return instance;
}

void HttpNet::setTimeoutForTesting(int ms)
{
    s_timeoutMs = ms;
}

QUrl HttpNet::encodeUri(const QString &address)
{
    // What encodeURI leaves alone: letters, digits, the marks and the reserved characters.
    static const QByteArray kept = QByteArrayLiteral(";,/?:@&=+$-_.!~*'()#");
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = address.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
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

    QUrl address = encodeUri(url);
    if (!body.isEmpty()) {
        QUrlQuery query(address);
        for (auto it = body.cbegin(); it != body.cend(); ++it)
            query.addQueryItem(it.key(), it.value().toString());
        address.setQuery(query);
    }
    m_onResult = std::move(onResult);
    m_onFailure = std::move(onFailure);
    if (!address.isValid()) {
        qCDebug(lcHttpNet) << "unusable address" << url;
        // Still asynchronous, like every other failure.
        QTimer::singleShot(0, this, [this] {
            if (!m_reply && (m_onResult || m_onFailure))
                fail();
        });
        return;
    }

    QNetworkRequest request(address);
    QNetworkReply *reply = platform::network()->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    m_timer.start(s_timeoutMs > 0 ? s_timeoutMs : kTimeoutMs);
}

void HttpNet::ondelHttpService()
{
    m_timer.stop();
    m_onResult = nullptr;
    m_onFailure = nullptr;
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpNet::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    m_timer.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        qCDebug(lcHttpNet) << "request failed:" << status << reply->errorString();
        fail();
        return;
    }
    const QString text = QString::fromUtf8(reply->readAll());
    auto onResult = std::move(m_onResult);
    m_onResult = nullptr;
    m_onFailure = nullptr;
    if (onResult)
        onResult(text);
}

void HttpNet::fail()
{
    auto onFailure = std::move(m_onFailure);
    ondelHttpService();
    if (onFailure)
        onFailure();
}
