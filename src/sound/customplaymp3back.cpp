/*
 * Keeps the chosen music volume and, through the Mp3Player hooks, a second value that exists only
 * while a sound is requested and decides whether a change reaches the current sound at once.
 */
#include "customplaymp3back.h"

#include "soundplayback.h"

#include <algorithm>
#include <cmath>

CustomPlayMp3Back::CustomPlayMp3Back(murrin::Single<CustomPlayMp3Back>) : Mp3Player(PLAY_TIMES)
{
}

void CustomPlayMp3Back::controlVolume(double volume)
{
    // NaN passes through clamp and differs from every number, so it would be stored and signalled.
    if (std::isnan(volume))
        return;
    const double v = std::clamp(volume, 0.0, 1.0);
    if (v != m_soundVolume) {
        m_soundVolume = v;
        emit soundVolumeChanged();
    }
    if (m_soundForm) {
        m_soundForm = v;
        if (SoundPlayback *sound = currentSound())
            sound->setVolume(float(v));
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

void CustomPlayMp3Back::beforeStart(SoundPlayback *sound)
{
    m_soundForm = m_soundVolume;
    sound->setVolume(float(m_soundVolume));
}
