// The subtitle list of the real lesson screen (offscreen) with lines of about a megabyte each, as a
// hostile or broken lesson document may bring them: the longest UI-thread hold at each line's
// highlight (what the lesson does at every line) and at each picture's refill (what it does at
// every slide), against the same lesson with lines of an ordinary length, in the same run.
// A hold is the longest gap between the ticks of a 1 ms timer while the step and its frame run.
// Run: bin/bench_long_subtitles [--chars N] [--rounds N]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "config.h"
#include "playerscene.h"
#include "settingsstore.h"
#include "subgroup.h"
#include "testsupport.h"

namespace {

constexpr int kPictures = 2;
constexpr int kLines = 4;

// The longest gap of the UI thread's event loop while step() runs and the window draws it.
class HoldMeter {
public:
    explicit HoldMeter(QQuickWindow *window) : m_window(window)
    {
        m_tick.setInterval(1);
        m_tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_tick, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
    }
    qint64 measure(const std::function<void()> &step)
    {
        m_longest = 0;
        m_clock.start();
        m_tick.start();
        QSignalSpy drawn(m_window, &QQuickWindow::frameSwapped);
        step();
        m_longest = std::max(m_longest, m_clock.restart());
        m_window->update();
        drawn.wait(5000);
        QTest::qWait(30);
        m_tick.stop();
        return std::max(m_longest, m_clock.elapsed());
    }

private:
    QQuickWindow *m_window;
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// A line of about `chars` characters in three languages, words that wrap.
QString longLine(int p, int l, int chars)
{
    if (chars <= 0)
        return playerscene::combined(p, l);
    const QString word = QStringLiteral("apple%1%2 ").arg(p).arg(l);
    const QString study = word.repeated(std::max(1, chars / 2 / int(word.size())));
    const QString local = QStringLiteral("苹果 ").repeated(std::max(1, chars / 2 / 3));
    return study + QLatin1Char('\n') + local + QStringLiteral("\n/ˈæpəl/");
}

QVariantList linesOf(int p, int chars)
{
    QVariantList out;
    for (int l = 0; l < kLines; ++l)
        out << QVariantMap{{lesson::MP3, playerscene::sound()},
                           {lesson::E_SUB, QStringLiteral("Line")},
                           {lesson::C_SUB, longLine(p, l, chars)}};
    return out;
}

struct Figures {
    qint64 highlight = 0; // the longest hold over the highlights of a round
    qint64 refill = 0;    // the longest hold over the refills of a round
};

Figures run(playerscene::Scene &scene, int chars, int rounds)
{
    playerscene::Lesson lesson;
    lesson.lines = QList<int>(kPictures, kLines);
    Figures out;
    if (!scene.build(lesson)) {
        std::fprintf(stderr, "the lesson screen did not build\n");
        return out;
    }
    // Paused: only the steps measured here touch the list.
    scene.tap(QStringLiteral("play"));
    auto *sub = scene.part<SubGroup>(QStringLiteral("subGroup"));
    HoldMeter meter(scene.window());
    std::vector<qint64> highlights, refills;
    for (int r = 0; r < rounds; ++r) {
        for (int p = 0; p < kPictures; ++p) {
            const QVariantList lines = linesOf(p, chars);
            refills.push_back(meter.measure([&] { sub->setAc(lines, 2); }));
            for (int l = 0; l < kLines; ++l)
                highlights.push_back(meter.measure([&] { sub->setPlay(l); }));
        }
    }
    out.highlight = *std::max_element(highlights.begin(), highlights.end());
    out.refill = *std::max_element(refills.begin(), refills.end());
    scene.drop();
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int chars = 1 << 20;
    int rounds = 2;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--chars"))
            chars = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, args.at(i + 1).toInt());
    }
    testsupport::resetConfig();
    SettingsStore::shared()->set(ClassView::HAS_CLICK, true);
    playerscene::Scene scene;
    if (!scene.exposed())
        return 1;
    const Figures ordinary = run(scene, 0, rounds);
    const Figures longOnes = run(scene, chars, rounds);
    auto ratio = [](qint64 a, qint64 b) { return double(a) / double(std::max<qint64>(1, b)); };
    std::printf("lines of ~%d characters, %d pictures x %d lines, %d rounds\n", chars, kPictures, kLines,
                rounds);
    std::printf("longest hold at a highlight: ordinary %lld ms, long %lld ms (x%.1f)\n",
                static_cast<long long>(ordinary.highlight), static_cast<long long>(longOnes.highlight),
                ratio(longOnes.highlight, ordinary.highlight));
    std::printf("longest hold at a refill:    ordinary %lld ms, long %lld ms (x%.1f)\n",
                static_cast<long long>(ordinary.refill), static_cast<long long>(longOnes.refill),
                ratio(longOnes.refill, ordinary.refill));
    return 0;
}
