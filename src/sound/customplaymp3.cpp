#include "customplaymp3.h"

#include "customsoundeffect.h"

CustomPlayMp3::CustomPlayMp3(murrin::Single<CustomPlayMp3>) : Mp3Player(1, nullptr, Making::ShortOnesDecoded)
{
}

int CustomPlayMp3::startDelayMs() const
{
    const CustomSoundEffect *click = murrin::SingleInstance<CustomSoundEffect>::existing();
    return click ? click->quietInMs() : 0;
}
