/*
 * Fetches one video over HTTP into a fixed file in the cache folder. The address of the last good
 * copy is shared by the whole process, while the fetch and its file handle belong to each object.
 * Chunks go to the writer as they arrive and their first bytes are kept, so that fetched() can
 * judge the content; only a finished write records the address, after which copyOf() returns the
 * file.
 */
#include "videocache.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "filekinds.h"
#include "internal/videooverrides.h"

namespace {
// The address this run's copy came from; empty until a fetch succeeds, and again after one fails.
QUrl &fetchedFrom()
{
    static QUrl url;
    return url;
}
} // namespace

int &video::overrides::fetchDeadlineMs()
{
    static int ms = VideoCache::kDeadlineMs;
    return ms;
}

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
    // Discards an earlier unfinished file before begin() opens a new one for the same path.
    abort();
    m_fetching = true;
    // From here until the new write is finished copyOf() returns nothing, even if an older file is
    // still in place.
    fetchedFrom().clear();
    m_head.clear();
    m_file = m_writer.begin(path());
    m_fetch.setMaxBytes(kMaxBytes);
    m_fetch.setDeadlineMs(video::overrides::fetchDeadlineMs());
    m_fetch.get(
        url, [this, url](const platform::HttpRequest::Answer &answer) { fetched(url, answer); }, {},
        [this, file = m_file](const QByteArray &bytes) {
            platform::filekinds::keepHead(m_head, bytes);
            m_writer.append(file, bytes);
        });
}

void VideoCache::fetched(const QUrl &url, const platform::HttpRequest::Answer &answer)
{
    const platform::FileWriter::Handle file = m_file;
    const bool video = platform::filekinds::isVideo(m_head);
    if (!answer.ok || !video) {
        m_writer.discard(file);
        m_file.reset();
        m_fetching = false;
        emit failed(answer.status, answer.ok ? QStringLiteral("not a video") : answer.error);
        return;
    }
    m_writer.finish(file, this, [this, file, url](bool ok) {
        // abort() empties m_file and a newer fetch() replaces it, so a different handle means this
        // result is no longer wanted.
        if (file != m_file)
            return; // dropped meanwhile
        m_file.reset();
        m_fetching = false;
        if (!ok || !platform::FileWriter::name(file)) {
            m_writer.discard(file);
            emit failed(200, QStringLiteral("cannot write ") + path());
            return;
        }
        fetchedFrom() = url;
        emit ready(QUrl::fromLocalFile(path()));
    });
}

void VideoCache::abort()
{
    m_fetch.abort();
    if (m_file)
        m_writer.discard(m_file);
    m_file.reset();
    m_fetching = false;
}
