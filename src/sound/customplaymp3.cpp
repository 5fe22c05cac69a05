#include "customplaymp3.h"

CustomPlayMp3 *CustomPlayMp3::s_instance = nullptr;

CustomPlayMp3::CustomPlayMp3(Single) : Mp3Player(1)
{
}

CustomPlayMp3 *CustomPlayMp3::getStance()
{
    if (!s_instance)
        s_instance = new CustomPlayMp3(Single{});
    return s_instance;
}

CustomPlayMp3 *CustomPlayMp3::create(QQmlEngine *, QJSEngine *engine)
{
    engine->setObjectOwnership(getStance(), QJSEngine::CppOwnership);
    return getStance();
}

void CustomPlayMp3::cleanForTesting()
{
    delete s_instance;
    s_instance = nullptr;
}
