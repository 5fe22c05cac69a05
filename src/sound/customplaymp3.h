#pragma once

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "singleinstance.h"

#include "mp3player.h"

// The foreground player: a letter's name, a game cue; each sound once. Short local sounds play
// from their decoded samples, so they are heard at the tap.
class CustomPlayMp3 : public Mp3Player {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CustomPlayMp3(murrin::Single<CustomPlayMp3>);
    static CustomPlayMp3 *getStance() { return murrin::SingleInstance<CustomPlayMp3>::get(); }
    static CustomPlayMp3 *create(QQmlEngine *, QJSEngine *engine)
    {
        return murrin::SingleInstance<CustomPlayMp3>::qml(engine);
    }

protected:
    // A sound asked for at a tap waits for the tap's click to end: heard together, the click
    // would cover the opening of a letter's name.
    int startDelayMs() const override;
};
