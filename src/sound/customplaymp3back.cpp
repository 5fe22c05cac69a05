#include "customplaymp3back.h"

#include <QAudioOutput>
#include <algorithm>
#include <cmath>

CustomPlayMp3Back *CustomPlayMp3Back::s_instance = nullptr;

CustomPlayMp3Back::CustomPlayMp3Back(Single) : Mp3Player(PLAY_TIMES)
{
}

CustomPlayMp3Back *CustomPlayMp3Back::getStance()
{
    if (!s_instance)
        s_instance = new CustomPlayMp3Back(Single{});
    return s_instance;
}

CustomPlayMp3Back *CustomPlayMp3Back::create(QQmlEngine *, QJSEngine *engine)
{
    engine->setObjectOwnership(getStance(), QJSEngine::CppOwnership);
    return getStance();
}

void CustomPlayMp3Back::controlVolume(double volume)
{
    if (std::isnan(volume))
        return;
    const double v = std::clamp(volume, 0.0, 1.0);
    if (v != m_soundVolume) {
        m_soundVolume = v;
        emit soundVolumeChanged();
    }
    if (m_soundForm) {
        m_soundForm = v;
        if (QAudioOutput *output = currentOutput())
            output->setVolume(float(v));
    }
}

void CustomPlayMp3Back::requestStarted()
{
    m_soundForm = m_soundVolume;
}

void CustomPlayMp3Back::soundCleaned()
{
    m_soundForm.reset();
}

void CustomPlayMp3Back::beforeStart(QAudioOutput *output)
{
    m_soundForm = m_soundVolume;
    output->setVolume(float(m_soundVolume));
}

void CustomPlayMp3Back::cleanForTesting()
{
    delete s_instance;
    s_instance = nullptr;
}
