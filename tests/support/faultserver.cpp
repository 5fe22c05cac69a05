/*
 * Answers HTTP requests from files held in memory, or with a chosen fault, all on the event loop
 * of the thread that owns it. Bytes gather in a buffer per connection; onReadyRead cuts off one
 * request head at a time and hands it to answer, which counts it, picks the fault and writes. A
 * busy flag keeps answers on one connection in order: finishedAnswer clears it, and the slow
 * answers reach that later through timers, or never. Files, plan and faults are read as each
 * request arrives, so a test can change them between requests.
 */
#include "faultserver.h"

#include <QTimer>
#include <QUrl>

FaultServer::FaultServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            m_clients.insert(socket, Client{socket, {}, false});
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            // The entry goes at once, so later lookups by this pointer fail; the socket itself is
            // deleted from the event loop, since it is still emitting here.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_clients.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

// Members are destroyed in reverse order, m_clients before the m_server that owns the sockets, so
// the connections must end here, while the disconnected slot still has its hash.
FaultServer::~FaultServer()
{
    close();
}

bool FaultServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

// The port reads as 0 once the server is closed, so a caller that wants to come back on the same
// port must keep it beforehand.
QString FaultServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void FaultServer::close()
{
    m_server.close();
    // Abort emits disconnected, whose slot removes from m_clients; walking a copy keeps the
    // iteration valid.
    const auto clients = m_clients;
    for (const Client &c : clients)
        if (c.socket)
            c.socket->abort();
    m_clients.clear();
}

void FaultServer::setFault(const QString &path, Fault fault)
{
    m_faults.insert(path, fault);
}

void FaultServer::clearFaults()
{
    m_faults.clear();
    m_plan = nullptr;
}

// Files, faults, the plan and the connection count stay as they are.
void FaultServer::resetCounts()
{
    m_counts.clear();
    m_log.clear();
    m_methods.clear();
    m_rawTargets.clear();
}

void FaultServer::onReadyRead(QTcpSocket *socket)
{
    auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    it->buffer += socket->readAll();
    // One read may hold several requests or half of one: a partial head waits in the buffer, and
    // so does whatever follows a request still being answered.
    while (!it->busy) {
        const qsizetype end = it->buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = it->buffer.left(end);
        it->buffer.remove(0, end + 4);
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        if (requestLine.size() < 2) {
            socket->abort();
            return;
        }
        // Set before answering, because a plain answer finishes inside the call and clears it
        // again.
        it->busy = true;
        answer(socket, QString::fromLatin1(requestLine.at(1)), QString::fromLatin1(requestLine.at(0)));
        // Answering runs connected slots and may drop the connection, so the old iterator can't be
        // trusted.
        it = m_clients.find(socket);
        if (it == m_clients.end())
            return;
    }
}

void FaultServer::finishedAnswer(QTcpSocket *socket)
{
    auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    it->busy = false;
    // Requests that arrived during a slow answer bring no new readyRead, so reading is started
    // again from the event loop.
    if (!it->buffer.isEmpty())
        QTimer::singleShot(0, this, [this, socket] {
            if (m_clients.contains(socket))
                onReadyRead(socket);
        });
}

void FaultServer::answer(QTcpSocket *socket, const QString &rawTarget, const QString &method)
{
    // The query is cut off before decoding, so an encoded question mark stays in the path:
    // /a%20b?x=1 becomes "a b".
    const QString target = rawTarget.section(QLatin1Char('?'), 0, 0);
    const QString path = QUrl::fromPercentEncoding(target.mid(1).toLatin1());
    const int earlier = m_counts.value(path);
    m_counts[path] = earlier + 1;
    m_log.append(path);
    m_methods.append(method);
    m_rawTargets.append(rawTarget);
    // Emitted before the fault is looked up, so a directly connected slot can still set the fault
    // for this very request.
    emit requested(path);

    // The plan goes first, with 0 as the earlier count on a path's first request; where it says
    // None, the fault set for the path applies.
    Fault fault = m_plan ? m_plan(path, earlier) : Fault{};
    if (fault.kind == Fault::None)
        fault = m_faults.value(path);

    // A HEAD answer has the headers of the GET answer and no body.
    const bool head = method == QLatin1String("HEAD");
    auto status = [&](int code, const char *text) {
        const QByteArray body = QByteArray(text) + " body that must never be stored\n";
        socket->write(
            "HTTP/1.1 " + QByteArray::number(code) + ' ' + text + "\r\nContent-Type: text/plain\r\n" +
            "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + (head ? QByteArray() : body));
        finishedAnswer(socket);
    };

    // A missing file gives 404 only when no fault is set; the other faults work without a file, on
    // an empty body.
    if (fault.kind == Fault::Status404 || (fault.kind == Fault::None && !m_files.contains(path)))
        return status(404, "Not Found");
    if (fault.kind == Fault::Status500)
        return status(500, "Internal Server Error");
    if (fault.kind == Fault::Silent)
        return; // the socket stays busy
    if (fault.kind == Fault::Garbage) {
        socket->write("\x01\x02 this is not HTTP at all \xff\xfe\r\n\r\n");
        // Closes only after the pending bytes are written, where abort would discard them.
        socket->disconnectFromHost();
        return;
    }

    const QByteArray body = m_files.value(path);
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    const QByteArray top = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    switch (fault.kind) {
    case Fault::NoContent:
        socket->write("HTTP/1.1 204 No Content\r\n\r\n");
        finishedAnswer(socket);
        return;
    // With 4 bytes of a 10-byte body the range reads 0-3/10 and the length 4.
    case Fault::Partial: {
        const QByteArray part = body.left(fault.bytes);
        socket->write("HTTP/1.1 206 Partial Content\r\nContent-Type: application/octet-stream\r\n"
                      "Content-Range: bytes 0-" +
                      QByteArray::number(std::max<qint64>(0, part.size() - 1)) + '/' +
                      QByteArray::number(body.size()) + "\r\nContent-Length: " +
                      QByteArray::number(part.size()) + "\r\n\r\n" + (head ? QByteArray() : part));
        finishedAnswer(socket);
        return;
    }
    case Fault::Redirect:
        socket->write("HTTP/1.1 302 Found\r\nLocation: " + fault.to.toUtf8() +
                      "\r\nContent-Length: 0\r\n\r\n");
        finishedAnswer(socket);
        return;
    case Fault::Endless:
        socket->write(top +
                      (fault.bytes > 0 ? "Content-Length: " + QByteArray::number(fault.bytes) + "\r\n"
                                       : QByteArray("Connection: close\r\n")) +
                      "\r\n");
        sendEndless(socket);
        return;
    // The header promises the whole body: for 300 of 1000 bytes it says 1000, so the client can
    // tell the answer was cut.
    case Fault::CutAfter:
        socket->write(top + length + "\r\n" + body.left(fault.bytes));
        socket->flush();
        emit bodyProgress(path, std::min<qint64>(fault.bytes, body.size()), body.size());
        socket->disconnectFromHost();
        return;
    case Fault::StallAfter:
        socket->write(top + length + "\r\n" + body.left(fault.bytes));
        emit bodyProgress(path, std::min<qint64>(fault.bytes, body.size()), body.size());
        return; // never finishes; the socket stays busy
    case Fault::NoLength:
        socket->write(top + "Connection: close\r\n\r\n" + body);
        emit bodyProgress(path, body.size(), body.size());
        socket->disconnectFromHost();
        return;
    case Fault::Throttle:
        socket->write(top + length + "\r\n");
        // A piece of 0 bytes would never advance the offset, hence at least 1.
        sendThrottled(socket, path, body, std::max<qint64>(1, fault.bytes), fault.intervalMs, 0);
        return;
    default:
        socket->write(top + length + "\r\n" + (head ? QByteArray() : body));
        emit bodyProgress(path, body.size(), body.size());
        finishedAnswer(socket);
        return;
    }
}

void FaultServer::sendEndless(QTcpSocket *socket)
{
    // A little at a time, as fast as the client takes it, so the server never holds much.
    static const QByteArray zeros(64 * 1024, '\0');
    if (!m_clients.contains(socket) || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Tops up only while under 256 KiB wait unsent; when full, it looks again after 1 ms instead
    // of spinning.
    if (socket->bytesToWrite() < 4 * zeros.size())
        socket->write(zeros);
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(socket->bytesToWrite() < 4 * zeros.size() ? 0 : 1, this, [this, guard] {
        if (guard)
            sendEndless(guard);
    });
}

// Each call sends one piece and schedules the next: 10 bytes in pieces of 4 report 4, 8, then 10.
// An empty body reports 0 of 0 and finishes at once. Size and interval travel with the call, so
// clearing the faults doesn't alter an answer under way.
void FaultServer::sendThrottled(QTcpSocket *socket, const QString &path, QByteArray body, qint64 piece,
                                int intervalMs, qint64 offset)
{
    if (!m_clients.contains(socket))
        return;
    const QByteArray chunk = body.mid(offset, piece);
    socket->write(chunk);
    socket->flush();
    offset += chunk.size();
    emit bodyProgress(path, offset, body.size());
    if (offset >= body.size()) {
        finishedAnswer(socket);
        return;
    }
    // The socket may be deleted before the timer fires; the guard is then null and the sending
    // ends.
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(intervalMs, this, [=, this] {
        if (guard)
            sendThrottled(guard, path, body, piece, intervalMs, offset);
    });
}
