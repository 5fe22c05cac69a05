#pragma once

#include <QObject>
#include <QUrl>

#include "httprequest.h"

// The content server's video, fetched whole into the app's cache folder to be played from there:
// GStreamer 1.22's FLV demuxer, streaming over HTTP, corrupts memory whenever it seeks by the
// file's keyframe index (every seek, stop and source change), while from a file it seeks cleanly.
// Each run fetches the video once and keeps it for the run; a copy left by an earlier run, or
// fetched from another address, is fetched again. A copy is written whole and then put in place,
// so a half-written file is never played; a failed fetch leaves no copy to trust.
class VideoCache : public QObject {
    Q_OBJECT
public:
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
    platform::HttpRequest m_fetch;
    bool m_fetching = false;
};
