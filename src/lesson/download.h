#pragma once

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "downloadfromserver.h"
#include "singleinstance.h"

// The app's one lesson downloader; QML sees the same instance, so views bind downLoadRate and
// the lesson lists.
class DownLoad : public DownLoadFromServer {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit DownLoad(murrin::Single<DownLoad>);
    static DownLoad *getInstance() { return murrin::SingleInstance<DownLoad>::get(); }
    static DownLoad *create(QQmlEngine *, QJSEngine *engine)
    {
        return murrin::SingleInstance<DownLoad>::qml(engine);
    }
};
