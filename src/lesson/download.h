#pragma once

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "downloadfromserver.h"

// The app's one lesson downloader.
class DownLoad : public DownLoadFromServer {
    Q_OBJECT
    QML_ANONYMOUS
    class Single {
        friend class DownLoad;
        Single() = default;
    };

public:
    explicit DownLoad(Single);
    static DownLoad *getInstance();
};

// QML sees the same instance as the C++ side, so views bind downLoadRate.
struct DownLoadForeign {
    Q_GADGET
    QML_FOREIGN(DownLoad)
    QML_NAMED_ELEMENT(DownLoad)
    QML_SINGLETON
public:
    static DownLoad *create(QQmlEngine *, QJSEngine *engine);
};
