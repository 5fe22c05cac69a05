/*
 * Relays four of the downloader's signals to one listener at a time, with drop() as the single
 * place that cuts the connections, whether for a new holder, a release or destruction.
 */
#include "downloadhandoff.h"

#include "downloadfromserver.h"

DownLoadHandOff::~DownLoadHandOff()
{
    drop();
}

void DownLoadHandOff::take(QObject *owner, IDownLoadListener *listener)
{
    drop();
    // A null argument still ends the previous hold, because drop() has already run.
    if (!owner || !listener)
        return;
    m_owner = owner;
    m_listener = listener;
    DownLoadFromServer *down = m_downloader;
    m_connections << QObject::connect(down, &DownLoadFromServer::startLoad, owner,
                                      [listener] { listener->startLoad(); });
    m_connections << QObject::connect(down, &DownLoadFromServer::loadProgress, owner,
                                      [down, listener] { listener->loadProgress(down->downLoadRate()); });
    m_connections << QObject::connect(down, &DownLoadFromServer::netDisconnect, owner,
                                      [listener] { listener->netDisconnect(); });
    m_connections << QObject::connect(down, &DownLoadFromServer::loadFinish, owner,
                                      [down, listener] { listener->loadFinish(down->readyLesson()); });
}

void DownLoadHandOff::release(IDownLoadListener *listener)
{
    // A listener that has since been replaced may release late without cutting off its successor.
    if (m_listener == listener)
        drop();
}

void DownLoadHandOff::drop()
{
    for (const auto &c : std::as_const(m_connections))
        QObject::disconnect(c);
    m_connections.clear();
    m_owner = nullptr;
    m_listener = nullptr;
}
