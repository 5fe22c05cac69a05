#pragma once

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include "mp3player.h"

// The foreground player: a letter's name, a game cue; each sound once.
class CustomPlayMp3 : public Mp3Player {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    class Single {
        friend class CustomPlayMp3;
        Single() = default;
    };

public:
    explicit CustomPlayMp3(Single);
    static CustomPlayMp3 *getStance();
    static CustomPlayMp3 *create(QQmlEngine *, QJSEngine *engine);
    // Tests: drops the instance, so the next getStance builds a fresh one.
    static void cleanForTesting();

private:
    static CustomPlayMp3 *s_instance;
};
