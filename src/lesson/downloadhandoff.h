#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "readylesson.h"

class DownLoadFromServer;

// What the listener of the downloader hears while it holds the hand-off.
class IDownLoadListener {
public:
    virtual ~IDownLoadListener() = default;
    // A resumed or fresh download begins (a finished lesson goes straight to loadFinish).
    virtual void startLoad() {}
    // The download's progress, 0 to 1.
    virtual void loadProgress(double rate) = 0;
    // The download failed; the downloader has reset itself.
    virtual void netDisconnect() = 0;
    // The lesson is complete.
    virtual void loadFinish(const ReadyLesson &lesson) = 0;
};

// The downloader's one listener at a time: whoever takes the hand-off hears "startLoad",
// "loadProgress", "netDisconnect" and "loadFinish" until it releases it. Taking it drops the
// listener before; a listener that goes away releases it with its object.
class DownLoadHandOff {
public:
    explicit DownLoadHandOff(DownLoadFromServer *downloader) : m_downloader(downloader) {}
    ~DownLoadHandOff();
    DownLoadHandOff(const DownLoadHandOff &) = delete;
    DownLoadHandOff &operator=(const DownLoadHandOff &) = delete;

    // owner is the listener's object: the connections end with it.
    void take(QObject *owner, IDownLoadListener *listener);
    // Releases the hand-off if this listener holds it.
    void release(IDownLoadListener *listener);
    // Nobody listens.
    bool isFree() const { return m_owner.isNull(); }

private:
    void drop();

    DownLoadFromServer *m_downloader;
    QPointer<QObject> m_owner;
    IDownLoadListener *m_listener = nullptr;
    QList<QMetaObject::Connection> m_connections;
};
