#include "customplaymp3.h"

#include "customsoundeffect.h"
#include "device.h"

CustomPlayMp3::CustomPlayMp3(murrin::Single<CustomPlayMp3>) : Mp3Player(1, nullptr, Making::ShortOnesDecoded)
{
    // Out of the child's sight a name or a cue ends at once, one still loading included, and
    // nothing says it again on return.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (platform::Device::isAway(state))
                cleanMp3();
        });
}

int CustomPlayMp3::startDelayMs() const
{
    const CustomSoundEffect *click = murrin::SingleInstance<CustomSoundEffect>::existing();
    return click ? click->quietInMs() : 0;
}
