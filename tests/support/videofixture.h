#pragma once
// What the video tests share: the network as the ad controller sees it, a recorder of the frames
// a video sink receives, and frames decoded by ffmpeg to compare them with.

#include <QImage>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>

#include "adfixture.h"
#include "composition.h"
#include "config.h"
#include "customadvertise.h"
#include "itemfinder.h"
#include "videogroup.h"
#include "waitfor.h"

// The frames the sink receives, with their pictures when asked for.
class FrameRecorder : public QObject {
public:
    struct Shot {
        qint64 startUs;
        QImage image;
    };
    explicit FrameRecorder(QVideoSink *sink, bool keepPictures = false) : m_keep(keepPictures)
    {
        connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            if (!frame.isValid())
                return;
            ++count;
            lastStartUs = frame.startTime();
            if (m_keep)
                shots.append({frame.startTime(), frame.toImage().convertToFormat(QImage::Format_RGB32)});
        });
    }
    int count = 0;
    qint64 lastStartUs = -1;
    QList<Shot> shots;

    // The kept picture nearest to a time.
    QImage near(double seconds) const
    {
        const Shot *best = nullptr;
        for (const Shot &s : shots)
            if (!best || std::abs(s.startUs / 1e6 - seconds) < std::abs(best->startUs / 1e6 - seconds))
                best = &s;
        return best ? best->image : QImage();
    }

private:
    bool m_keep;
};

namespace videofixture {

// The content server the tests play the server's video from.
inline QString contentBase()
{
    const QString base = qEnvironmentVariable("MURRIN_TEST_CONTENT_BASE");
    return base.isEmpty() ? Config::contentBase() : base;
}

// The real ad controller over the scripted ad extension, its probe and message file on a server
// of the test: the network is there while that server answers.
class Network {
public:
    adfixture::Fixture ads;

    bool start()
    {
        if (!ads.up())
            return false;
        ads.prepare();
        ads.server.setFile(adfixture::MESSAGE_PATH, adfixture::plainFile());
        ads.server.setFile(adfixture::PROBE_PATH, "up");
        testsupport::resetAds();
        platform::ScriptedAdExtension::install();
        // Patient enough that a busy machine never reads as a lost network.
        testsupport::setProbe(ads.base() + adfixture::PROBE_PATH, 300, 10000);
        CustomAdvertise::appstore = QStringLiteral("huawei");
        CustomAdvertise *controller = CustomAdvertise::getInstance(
            ads.messageUrl(), adfixture::primaryBanner(), QString::fromUtf8(murrin::settings::interstialId),
            QString::fromUtf8(murrin::settings::rewordId));
        return testsupport::waitFor([controller] { return controller->hasSetAdmob(); }, 10000);
    }
    void stop() { ads.tidy(); }
    // Takes the network away or brings it back; true once the ad controller sees it.
    bool reachable(bool on)
    {
        if (on && !ads.server.port() && !ads.up())
            return false;
        if (!on)
            ads.down();
        return testsupport::waitFor([on] { return CustomAdvertise::getInstance()->isCanNet() == on; }, 5000);
    }
};

// The frame ffmpeg decodes at a time of a file.
// fileClock: the time on the file's own clock (as its frames' time stamps and the player's
// frames read), not counted from its first sample.
inline QImage ffmpegFrame(const QString &file, double seconds, bool fileClock = false)
{
    QProcess p;
    QStringList args{QStringLiteral("-v"), QStringLiteral("error")};
    if (fileClock)
        args << QStringLiteral("-copyts");
    p.start(QStringLiteral("ffmpeg"),
            args + QStringList{QStringLiteral("-ss"), QString::number(seconds, 'f', 3), QStringLiteral("-i"),
                               file, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
                               QStringLiteral("image2pipe"), QStringLiteral("-vcodec"), QStringLiteral("png"),
                               QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QImage::fromData(p.readAllStandardOutput()).convertToFormat(QImage::Format_RGB32);
}

// The videos are H.264 and AAC in FLV: GStreamer plays them through its FLV demuxer, h264parse
// (from gstreamer1.0-plugins-bad: without it the pipeline never prerolls) and libav's decoders. The
// first missing element, or empty when all are there.
inline QString missingVideoElement()
{
    for (const char *element : {"flvdemux", "h264parse", "avdec_h264", "aacparse", "avdec_aac"}) {
        QProcess p;
        p.start(QStringLiteral("gst-inspect-1.0"), {QStringLiteral("--exists"), QLatin1String(element)});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QLatin1String(element);
    }
    return {};
}

// A video's length as ffprobe reads it from the file (or an address it can fetch), in seconds.
inline double fileSeconds(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
             QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
    if (!p.waitForFinished(30000))
        return -1;
    return p.readAllStandardOutput().trimmed().toDouble();
}

// Mean difference of two pictures per colour channel (0 to 255), after scaling b to a's size.
inline double difference(const QImage &a, const QImage &b)
{
    if (a.isNull() || b.isNull())
        return 255;
    const QImage bb = b.size() == a.size()
                          ? b.convertToFormat(QImage::Format_RGB32)
                          : b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const QImage aa = a.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < aa.height(); ++y) {
        const auto *pa = reinterpret_cast<const QRgb *>(aa.constScanLine(y));
        const auto *pb = reinterpret_cast<const QRgb *>(bb.constScanLine(y));
        for (int x = 0; x < aa.width(); ++x)
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x]));
    }
    return sum / (3.0 * aa.width() * aa.height());
}

inline QString packagedVideo(const QString &name)
{
    return VideoGroup::addressOf(name).toLocalFile();
}

} // namespace videofixture
