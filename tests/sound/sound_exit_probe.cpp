// A program that makes sound as the app does and ends as the app does. Two voices on the default
// output: one plays a short clip again each time it has ended (its stream runs dry, and the sink
// drains it), the other is cut off and started again every few tens of milliseconds. After the
// given milliseconds the event loop stops, the voices go and main returns: the media backend's
// engine comes apart in the process's exit.
//     sound_exit_probe LIFE_MS
#include <QGuiApplication>
#include <QTimer>
#include <cmath>
#include <memory>

#include "clipvoice.h"

namespace {
std::shared_ptr<const PcmClip> tone(int ms, double step)
{
    auto clip = std::make_shared<PcmClip>();
    clip->format.setSampleFormat(QAudioFormat::Int16);
    clip->format.setSampleRate(44100);
    clip->format.setChannelCount(1);
    const int frames = ms * 44100 / 1000;
    clip->pcm.resize(frames * 2);
    auto *samples = reinterpret_cast<qint16 *>(clip->pcm.data());
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(8000 * std::sin(i * step));
    return clip;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int lifeMs = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
    ClipVoice again(tone(40, 0.06));
    ClipVoice cut(tone(400, 0.09));
    QObject::connect(&again, &ClipVoice::ended, &again, [&again] { again.start(); });
    if (!again.start() || !cut.start())
        return 3;
    QTimer restart;
    QObject::connect(&restart, &QTimer::timeout, &cut, [&cut] { cut.start(); });
    restart.start(23);
    QTimer::singleShot(lifeMs, &app, &QCoreApplication::quit);
    return app.exec();
}
