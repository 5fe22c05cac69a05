/*
 * Runs a private nginx: start() picks a port, writes a configuration into a temporary folder,
 * launches the process and returns true once a TCP connection to it succeeds. base() then gives
 * the address for that port. Process and folder belong to the object, so it has to outlive the
 * requests made to it.
 */
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

// A private nginx serving a folder on a free loopback port, for as long as the object lives.
class NginxRunner {
public:
    bool start(const QString &root)
    {
        if (!m_dir.isValid())
            return false;
        // Listening on port 0 makes the system choose a free port. The probe has to be closed
        // before nginx starts, since nginx binds the same port.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        m_port = probe.serverPort();
        probe.close();
        const QString d = m_dir.path();
        QDir().mkpath(d + "/tmp");
        QFile conf(d + "/nginx.conf");
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        // With the daemon and master modes off, nginx stays the direct child of m_process, so
        // terminate() and kill() reach it.
        conf.write(
            QStringLiteral("daemon off;\nmaster_process off;\nworker_processes 1;\npid %1/nginx.pid;\n"
                           "error_log %1/error.log;\nevents { worker_connections 64; }\n"
                           "http {\n access_log off;\n sendfile on;\n tcp_nopush on;\n"
                           " keepalive_requests 100000;\n keepalive_timeout 60;\n"
                           " default_type application/octet-stream;\n"
                           " types { application/json json; audio/mpeg mp3; image/png png; text/xml xml; }\n"
                           " client_body_temp_path %1/tmp; proxy_temp_path %1/tmp;"
                           " fastcgi_temp_path %1/tmp; uwsgi_temp_path %1/tmp; scgi_temp_path %1/tmp;\n"
                           " server { listen 127.0.0.1:%2; root %3; }\n}\n")
                .arg(d)
                .arg(m_port)
                .arg(QDir(root).absolutePath())
                .toUtf8());
        conf.close();
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("nginx"), {"-p", d, "-c", d + "/nginx.conf", "-e", d + "/error.log"});
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        // A started process may not be listening yet, so connecting is retried for up to five
        // seconds.
        while (clock.elapsed() < 5000) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(200))
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    ~NginxRunner()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private:
    // Declared before m_process and so destroyed after it.
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};
