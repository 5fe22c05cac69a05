#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>

// A private run of the project's own content server (scripts/content-server: the same nginx
// configuration the app is served with), on free loopback ports, for as long as the object lives.
class NginxRunner {
public:
    // contentRoot is the repository's content/ folder; the script lives beside it.
    bool start(const QString &contentRoot)
    {
        if (!m_dir.isValid())
            return false;
        m_script = QDir(contentRoot).absoluteFilePath(QStringLiteral("../scripts/content-server"));
        m_port = freePort();
        const quint16 formPort = freePort();
        if (!m_port || !formPort)
            return false;
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("MURRIN_RUN_DIR"), m_dir.path() + QStringLiteral("/run"));
        m_env.insert(QStringLiteral("MURRIN_CONTENT_PORT"), QString::number(m_port));
        m_env.insert(QStringLiteral("MURRIN_FORM_PORT"), QString::number(formPort));
        m_started = run(QStringLiteral("start"));
        return m_started;
    }
    ~NginxRunner()
    {
        if (m_started)
            run(QStringLiteral("stop"));
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

private:
    static quint16 freePort()
    {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
    }
    bool run(const QString &command)
    {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral("bash"), {m_script, command});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QString m_script;
    QProcessEnvironment m_env;
    quint16 m_port = 0;
    bool m_started = false;
};
