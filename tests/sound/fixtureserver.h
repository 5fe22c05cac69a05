#pragma once
// A web server of this test process that serves one sound fixture, for addresses of the network.

#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTcpServer>

#include "soundprobe.h"

namespace soundprobe {

class FixtureServer {
public:
    // Serves the fixture `name` at /name on a free port of the loopback.
    bool serve(const QString &name)
    {
        m_http.route(QLatin1Char('/') + name, [name] {
            QFile f(fixture(name));
            f.open(QIODevice::ReadOnly);
            return QHttpServerResponse(QByteArrayLiteral("audio/mpeg"), f.readAll());
        });
        if (!m_tcp.listen(QHostAddress::LocalHost))
            return false;
        m_http.bind(&m_tcp);
        return true;
    }
    quint16 port() const { return m_tcp.serverPort(); }

private:
    QHttpServer m_http;
    QTcpServer m_tcp;
};

} // namespace soundprobe
