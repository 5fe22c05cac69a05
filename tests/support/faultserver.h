#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

// A small HTTP/1.1 server for the failure paths: serves files from memory over keep-alive
// connections and, per request, answers with a fault instead.
class FaultServer : public QObject {
    Q_OBJECT
public:
    struct Fault {
        enum Kind {
            None,
            Status404,
            Status500,
            Garbage,    // bytes that are not HTTP, then close
            CutAfter,   // full Content-Length, `bytes` of the body, then close
            StallAfter, // full Content-Length, `bytes` of the body, then silence
            NoLength,   // no Content-Length: the body ends when the connection closes
            Throttle,   // the whole body in `bytes`-sized pieces, `intervalMs` apart
            Silent,     // the request is read and never answered
            NoContent,  // 204 with no body
            Partial,    // 206 with the first `bytes` of the body, unasked
            Redirect,   // 302 to `to`
            Endless,    // 200 with zeros until the client goes; Content-Length `bytes` when above 0
        };
        Kind kind = None;
        qint64 bytes = 0;
        int intervalMs = 0;
        QString to;
    };
    // Decides the answer to one request: the path and how often it was asked for before.
    using Plan = std::function<Fault(const QString &path, int earlier)>;

    explicit FaultServer(QObject *parent = nullptr);
    ~FaultServer() override;

    // On a free loopback port, or on the given one (to come back where a stopped server was).
    bool listen(quint16 port = 0);
    QString base() const; // "http://127.0.0.1:<port>/"
    quint16 port() const { return m_server.serverPort(); }
    void close();

    void setFile(const QString &path, const QByteArray &body) { m_files.insert(path, body); }
    QByteArray file(const QString &path) const { return m_files.value(path); }
    void setPlan(Plan plan) { m_plan = std::move(plan); }
    void setFault(const QString &path, Fault fault);
    void clearFaults();

    int requests(const QString &path) const { return m_counts.value(path); }
    int totalRequests() const { return int(m_log.size()); }
    QStringList log() const { return m_log; }
    QStringList methods() const { return m_methods; }
    QStringList rawTargets() const { return m_rawTargets; }
    void resetCounts();
    // Connections accepted so far (keep-alive reuses them).
    int connections() const { return m_connections; }

signals:
    void requested(const QString &path);
    // Body bytes written for one answer so far.
    void bodyProgress(const QString &path, qint64 written, qint64 total);

private:
    struct Client {
        QPointer<QTcpSocket> socket;
        QByteArray buffer;
        bool busy = false;
    };
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &rawTarget, const QString &method);
    void sendThrottled(QTcpSocket *socket, const QString &path, QByteArray body, qint64 piece, int intervalMs,
                       qint64 offset);
    void finishedAnswer(QTcpSocket *socket);
    void sendEndless(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, QByteArray> m_files;
    QHash<QString, Fault> m_faults;
    Plan m_plan;
    QHash<QString, int> m_counts;
    QStringList m_log;
    QStringList m_methods;
    QStringList m_rawTargets;
    QHash<QTcpSocket *, Client> m_clients;
    int m_connections = 0;
};
