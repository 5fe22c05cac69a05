#include "download.h"

DownLoad::DownLoad(Single)
{
    filePath = QStringLiteral("Murrin/");
    studyLanguage = 1;
}

DownLoad *DownLoad::getInstance()
{
    static DownLoad *instance = new DownLoad(Single{});
    return instance;
}

DownLoad *DownLoadForeign::create(QQmlEngine *, QJSEngine *engine)
{
    DownLoad *instance = DownLoad::getInstance();
    engine->setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
