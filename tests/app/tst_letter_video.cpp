// A letter's video through the whole app, as a child meets it: video mode, the letter A tapped on
// the chart. The pictures the panel receives change as the letter is written, stroke by stroke, and
// are the file's own; the names are heard at the null sink of a sound server of the test's own when
// the file's cue list says they start; and at the end the bar stands at the full length.
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>

#include "assets.h"
#include "chartlist.h"
#include "config.h"
#include "controlvideogroup.h"
#include "customadvertise.h"
#include "heardmain.h"
#include "listening.h"
#include "soundprobe.h"
#include "videofixture.h"
#include "videogroup.h"
#include "videoslider.h"
#include "wholeapp.h"

using itemfinder::shown;
using soundprobe::SinkMonitor;

namespace {

constexpr qsizetype RATE = listening::RATE;

QString ffprobe(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), QStringList{QStringLiteral("-v"), QStringLiteral("error")} + args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the file says of itself: the cue list in its metadata, and every picture's time.
struct Cues {
    QJsonArray cues;
    QList<double> frameTimes;

    bool read(const QString &file)
    {
        const QString tags = ffprobe({QStringLiteral("-show_entries"), QStringLiteral("format_tags=cues"),
                                      QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
        // csv quotes the text and doubles its quotes
        QString text = tags.trimmed();
        if (text.startsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        cues = QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("cues")).toArray();
        const QStringList times = ffprobe({QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                           QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time"),
                                           QStringLiteral("-of"), QStringLiteral("csv=p=0"), file})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &t : times)
            frameTimes << t.toDouble();
        std::sort(frameTimes.begin(), frameTimes.end());
        return !cues.isEmpty() && !frameTimes.isEmpty();
    }
    // The cues of a kind, as (seconds on the file's clock, the cue).
    QList<QPair<double, QJsonArray>> of(const QString &kind) const
    {
        QList<QPair<double, QJsonArray>> out;
        for (const QJsonValue &v : cues) {
            const QJsonArray c = v.toArray();
            if (c.at(0).toString() == kind && c.at(1).toInt() < frameTimes.size())
                out.append({frameTimes.at(c.at(1).toInt()), c});
        }
        return out;
    }
};

// Pixels in the lesson's strong colour: the ink of the letter written so far (and lit numbers).
int inkOf(const QImage &image, QRgb ink)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += std::abs(qRed(p[x]) - qRed(ink)) + std::abs(qGreen(p[x]) - qGreen(ink)) +
                     std::abs(qBlue(p[x]) - qBlue(ink)) <
                 90;
    }
    return n;
}

// Keeps, for each moment asked for, the received picture whose time is nearest to it.
class Grabber : public QObject {
public:
    struct Shot {
        double wanted;
        double at = -1;
        QImage image;
    };
    QList<Shot> shots;
    int frames = 0;

    Grabber(QVideoSink *sink, const QList<double> &moments)
    {
        for (double m : moments)
            shots.append(Shot{m, -1, {}});
        connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            if (!frame.isValid())
                return;
            ++frames;
            const double t = frame.startTime() / 1e6;
            for (Shot &s : shots) {
                if (s.at < 0 || std::abs(t - s.wanted) < std::abs(s.at - s.wanted)) {
                    s.at = t;
                    s.image = frame.toImage().convertToFormat(QImage::Format_RGB32);
                }
            }
        });
    }
};

} // namespace

class TestLetterVideo : public QObject {
    Q_OBJECT

    wholeapp::App m_app;
    SinkMonitor m_sink;

    QQuickItem *item(const QString &name) const { return m_app.item(name); }

    // The first sound at or after `from` (a sample index) after at least 150 ms of quiet, up to `to`.
    qsizetype onsetBetween(qsizetype from, qsizetype to) const
    {
        const QList<float> &s = m_sink.samples();
        const float level = float(listening::NAME_HEARD);
        qsizetype quietSince = from;
        for (qsizetype i = from; i < qMin(to, s.size()); ++i) {
            if (std::fabs(s[i]) >= level) {
                if (i - quietSince >= RATE * 15 / 100)
                    return i;
                quietSince = i + 1;
            }
        }
        return -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.start({}));
        QVERIFY(m_sink.start());
    }
    void cleanupTestCase()
    {
        m_sink.stop();
        m_app.stop();
    }

    void theLetterIsWrittenAndNamedAndTheBarEndsFull()
    {
        const QString file = platform::Assets::path(QStringLiteral("Asset/Video/A.flv"));
        Cues cues;
        QVERIFY2(cues.read(file), qPrintable(file));
        const auto names = cues.of(QStringLiteral("name"));
        const auto strokes = cues.of(QStringLiteral("stroke"));
        QVERIFY(names.size() >= 4 && strokes.size() >= 3);
        // The capital's strokes: half way through the first, then each one's end.
        QList<double> moments{strokes.at(0).first - 0.4};
        QList<QPair<double, QJsonArray>> capital;
        for (const auto &s : strokes)
            if (s.second.at(2).toString() == QLatin1String("A"))
                capital << s;
        for (const auto &s : capital)
            moments << s.first;

        QVERIFY(wholeapp::runUntil([] { return CustomAdvertise::getInstance()->isCanNet(); }, 10000));
        QVERIFY(wholeapp::runUntil([] { return Config::self()->ac() && Config::self()->ac()->count() == 15; },
                                   10000));
        m_app.tab(QStringLiteral("video"));
        QVERIFY(
            wholeapp::runUntil([] { return Config::self()->playModel() == QLatin1String("video"); }, 5000));
        QVERIFY(wholeapp::runUntil([&] { return m_app.settled(); }, 5000));
        const qsizetype tapped = m_sink.size();
        itemfinder::drawn(m_app.window());
        QQuickItem *cell = item(QStringLiteral("cell01"));
        QVERIFY(cell && shown(cell));
        itemfinder::tap(cell);
        VideoGroup *video = m_app.home()->videoUi();
        QVERIFY2(wholeapp::runUntil([&] { return video && shown(video); }, 5000), qPrintable(m_app.where()));
        QCOMPARE(video->source(), VideoGroup::addressOf(QStringLiteral("A.flv")));
        Grabber grab(video->videoSink(), moments);

        // Through the small letter's name, in real time.
        const double heardUntil = names.at(3).first + 1.0;
        QVERIFY2(wholeapp::runUntil([&] { return video->player()->position() / 1000.0 > heardUntil; }, 30000),
                 "the video did not play through its writing");
        wholeapp::run(400);

        // Pictures: each the file's own, each with more ink than the one before.
        const QRgb ink = qRgb(0xF2, 0x5F, 0x5C);
        int before = -1;
        QImage last;
        for (const Grabber::Shot &s : grab.shots) {
            QVERIFY2(std::abs(s.at - s.wanted) < 0.06,
                     qPrintable(QStringLiteral("no picture near %1 s").arg(s.wanted)));
            const QImage decoded = videofixture::ffmpegFrame(file, s.at, true);
            const double same = videofixture::difference(s.image, decoded);
            const int amount = inkOf(s.image, ink);
            qInfo() << "at" << s.at << "s: ink" << amount << "px, differs from ffmpeg's picture by" << same
                    << "and from the one before by" << videofixture::difference(s.image, last);
            QVERIFY2(same < 4, qPrintable(QString::number(same)));
            QVERIFY(amount > before + 300);
            if (!last.isNull())
                QVERIFY(videofixture::difference(s.image, last) > 0.5);
            before = amount;
            last = s.image;
        }

        // Sound: the first name anchors the file's clock to the sink's; every later name comes
        // when the file says, the spacing kept within 60 ms.
        const qsizetype first = onsetBetween(tapped, m_sink.size());
        QVERIFY2(first > 0, "nothing heard");
        for (const auto &n : names) {
            if (n.first > heardUntil - 0.8)
                break;
            const qsizetype expected = first + qsizetype((n.first - names.first().first) * RATE);
            const qsizetype heard = onsetBetween(expected - RATE * 4 / 10, expected + RATE * 15 / 100);
            qInfo() << "name" << n.second.at(2).toString() << "due at" << n.first << "s, heard"
                    << (heard < 0 ? -1.0 : (heard - expected) * 1000.0 / RATE) << "ms from due";
            QVERIFY2(heard > 0, qPrintable(QStringLiteral("name at %1 s not heard").arg(n.first)));
            QVERIFY(std::abs(heard - expected) <= RATE * 6 / 100);
        }

        // To the end, from a few seconds before it, as a finger on the slider: the bar ends full.
        ControlVideoGroup *bar = video->controlVideo();
        VideoSlider *slider = bar->slide();
        const double thumb = slider->property("thumbSize").toDouble();
        const double share = (video->player()->duration() - 3000.0) / video->player()->duration();
        const QPoint at =
            slider->mapToScene(QPointF(thumb / 2 + share * (slider->width() - thumb), slider->height() / 2))
                .toPoint();
        QTest::mousePress(m_app.window(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(m_app.window(), Qt::LeftButton, {}, at);
        const qsizetype near = m_sink.size();
        QVERIFY(wholeapp::runUntil([&] { return video->replayShown(); }, 15000));
        QCOMPARE(bar->videoTime(), bar->allTime() + QStringLiteral(" / ") + bar->allTime());
        QCOMPARE(slider->position(), 1.0);
        QCOMPARE(item(QStringLiteral("sliderThumb"))->x(), slider->property("travel").toDouble());
        QVERIFY(shown(item(QStringLiteral("videorePlayState"))));
        // The end's name was heard on the way.
        QVERIFY2(onsetBetween(near, m_sink.size()) > 0, "the end's name was not heard");
        m_app.back();
        QVERIFY(!shown(video));
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestLetterVideo>(argc, argv);
}

#include "tst_letter_video.moc"
