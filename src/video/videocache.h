#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include "filewriter.h"
#include "httprequest.h"

// The content server's video, fetched into the app's cache folder to be played from there:
// GStreamer 1.22's FLV demuxer, streaming over HTTP, corrupts memory whenever it seeks by the
// file's keyframe index (every seek, stop and source change), while from a file it seeks cleanly.
// Each run fetches the video once and keeps it for the run; a copy left by an earlier run, or
// fetched from another address, is fetched again. The video goes to the disk as it arrives and
// is put in place only when it is whole and an FLV file, so a half-written or foreign file is
// never played; a failed fetch leaves no copy to trust. A body over kMaxBytes, or a fetch that
// takes longer than its deadline, fails like a broken one.
class VideoCache : public QObject {
    Q_OBJECT
public:
    // Many times the server's video, far below what fills a phone.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    static constexpr int kDeadlineMs = 5 * 60 * 1000;

    explicit VideoCache(QObject *parent = nullptr);

    // Where the copy is kept.
    static QString path();
    // The copy of url, when this run fetched it from there and it is still in place; else empty.
    static QUrl copyOf(const QUrl &url);

    // Fetches url into the copy; a fetch under way is dropped. ready() or failed() follows, later.
    void fetch(const QUrl &url);
    // Drops the fetch under way: nothing follows.
    void abort();
    bool fetching() const { return m_fetching; }

signals:
    // The copy is in place.
    void ready(const QUrl &file);
    // The video did not come (the HTTP status, 0 when none came, and what went wrong).
    void failed(int status, const QString &error);

private:
    void fetched(const QUrl &url, const platform::HttpRequest::Answer &answer);

    platform::HttpRequest m_fetch;
    platform::FileWriter::Handle m_file;
    QByteArray m_head;
    bool m_fetching = false;
    // Last: it waits for its writes before the rest goes.
    platform::FileWriter m_writer;
};
