#include "videocache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The address this run's copy came from; empty until a fetch succeeds, and again after one fails.
QUrl &fetchedFrom()
{
    static QUrl url;
    return url;
}
} // namespace

VideoCache::VideoCache(QObject *parent) : QObject(parent)
{
}

QString VideoCache::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/video/ABC.flv");
}

QUrl VideoCache::copyOf(const QUrl &url)
{
    if (url.isEmpty() || fetchedFrom() != url || !QFileInfo::exists(path()))
        return {};
    return QUrl::fromLocalFile(path());
}

void VideoCache::fetch(const QUrl &url)
{
    m_fetching = true;
    m_fetch.get(url, [this, url](const platform::HttpRequest::Answer &answer) {
        m_fetching = false;
        const QString file = path();
        fetchedFrom().clear();
        if (answer.ok) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile part(file + QStringLiteral(".part"));
            if (part.open(QIODevice::WriteOnly) && part.write(answer.body) == answer.body.size()) {
                part.close();
                QFile::remove(file);
                if (part.rename(file))
                    fetchedFrom() = url;
            }
        }
        if (fetchedFrom() != url) {
            emit failed(answer.status, answer.ok ? QStringLiteral("cannot write ") + file : answer.error);
            return;
        }
        emit ready(QUrl::fromLocalFile(file));
    });
}

void VideoCache::abort()
{
    m_fetch.abort();
    m_fetching = false;
}
