#pragma once
// main() of a test that listens at a sound server of its own: the server starts before the media
// backend reads where it is, plays to its null sink, and stops after the application has ended.

#include <QGuiApplication>
#include <QTest>

#include "soundprobe.h"

namespace soundprobe {

template <class Test> int runHeard(int argc, char *argv[], void (*prepare)() = nullptr)
{
    PrivatePulse pulse;
    if (!pulse.start())
        qFatal("cannot start a private sound server");
    pactl({QStringLiteral("set-default-sink"), QStringLiteral("murrin_null_sink")});
    int rc = 0;
    {
        QGuiApplication app(argc, argv);
        if (prepare)
            prepare();
        Test test;
        rc = QTest::qExec(&test, argc, argv);
    }
    pulse.stop();
    return rc;
}

} // namespace soundprobe
