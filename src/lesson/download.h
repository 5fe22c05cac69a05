#pragma once

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "downloadfromserver.h"
#include "singleinstance.h"

// The app's one lesson downloader.
class DownLoad : public DownLoadFromServer {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit DownLoad(murrin::Single<DownLoad>);
    static DownLoad *getInstance() { return murrin::SingleInstance<DownLoad>::get(); }
};

// QML sees the same instance as the C++ side, so views bind downLoadRate.
struct DownLoadForeign {
    Q_GADGET
    QML_FOREIGN(DownLoad)
    QML_NAMED_ELEMENT(DownLoad)
    QML_SINGLETON
public:
    static DownLoad *create(QQmlEngine *, QJSEngine *engine)
    {
        return murrin::SingleInstance<DownLoad>::qml(engine);
    }
};
