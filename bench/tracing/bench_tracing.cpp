// The cost of a finger's lift on the tracing canvas. First the checking alone: every stroke of
// the 52 letter forms judged against a child's wobbly traces of it (and their exact traces).
// Then through a window as phone "6" shows the canvas: from the lift to the next frame on the
// screen, right and wrong strokes in turn, against the frame after a bare repaint of the same
// canvas in the same run. Both against a 60 Hz frame (16.7 ms).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "childtrace.h"
#include "handwriteui.h"
#include "strokecheck.h"
#include "stroketable.h"

namespace {
constexpr double FRAME_MS = 1000.0 / 60;

struct Spread {
    double median = 0, p95 = 0, max = 0;
};

Spread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

// Milliseconds from what `act` does to the window's next frame on the screen.
double toFrame(QQuickWindow &window, const std::function<void()> &act)
{
    bool swapped = false;
    QElapsedTimer clock;
    const auto c = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { swapped = true; });
    clock.start();
    act();
    while (!swapped && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(c);
    return swapped ? ms : -1;
}

// Lets the window draw everything pending.
void settle(QQuickWindow &window)
{
    for (int i = 0; i < 3; ++i)
        toFrame(window, [&] { window.update(); });
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int trials = argc > 1 ? std::max(10, atoi(argv[1])) : 120;
    const StrokeTable &table = StrokeTable::packaged();
    if (table.isEmpty()) {
        fprintf(stderr, "no stroke table: %s\n", qPrintable(table.error()));
        return 1;
    }

    // How strict: wobbly traces of every form passing whole (every stroke right), 100 seeded tries
    // per form, at the wobble the tests use (0.1 line spacing) and beyond.
    for (qreal wander : {0.1, 0.15, 0.2}) {
        int fewest = 100, total = 0;
        QString fewestForm;
        for (const QString &form : table.forms()) {
            const LetterGuide *g = table.guide(form);
            int passed = 0;
            for (int t = 0; t < 100; ++t) {
                QRandomGenerator random(quint32(1000 + t));
                bool all = true;
                for (const GuideStroke &stroke : g->strokes)
                    all = StrokeCheck::judge(stroke, childtrace::wobbly(stroke, random, wander)) ==
                              StrokeCheck::Verdict::Right &&
                          all;
                passed += all ? 1 : 0;
            }
            total += passed;
            if (passed < fewest) {
                fewest = passed;
                fewestForm = form;
            }
        }
        printf("wobble %.2f (corridor %.2f, start %.2f): whole forms passing, mean %.1f of 100, fewest %d "
               "(%s)\n",
               wander, StrokeCheck::CORRIDOR, StrokeCheck::START, total / double(table.forms().size()),
               fewest, qPrintable(fewestForm));
    }

    // The checking alone.
    std::vector<double> judged;
    double worst = 0;
    QString worstAt;
    int right = 0;
    for (const QString &form : table.forms()) {
        const LetterGuide *g = table.guide(form);
        for (qsizetype k = 0; k < g->strokes.size(); ++k) {
            const GuideStroke &stroke = g->strokes[k];
            for (int t = 0; t <= 20; ++t) {
                QRandomGenerator random(quint32(t + 1));
                const QPolygonF drawn = t == 0 ? stroke.points : childtrace::wobbly(stroke, random);
                QElapsedTimer clock;
                clock.start();
                const StrokeCheck::Verdict v = StrokeCheck::judge(stroke, drawn);
                const double us = double(clock.nsecsElapsed()) / 1e3;
                judged.push_back(us);
                right += v == StrokeCheck::Verdict::Right ? 1 : 0;
                if (us > worst) {
                    worst = us;
                    worstAt = QStringLiteral("%1 stroke %2").arg(form).arg(k + 1);
                }
            }
        }
    }
    const Spread check = spread(judged);
    printf(
        "checking one stroke (%zu strokes judged, %d right): median %.1f us, p95 %.1f us, max %.1f us (%s)\n",
        judged.size(), right, check.median, check.p95, check.max, qPrintable(worstAt));
    printf("  = %.2f %% of a 60 Hz frame at the median, %.2f %% at the slowest\n",
           100 * check.median / 1000 / FRAME_MS, 100 * check.max / 1000 / FRAME_MS);

    // Through a window: phone "6" (414 x 736), the canvas as large as its screen shows it.
    QQuickWindow window;
    window.resize(414, 736);
    auto *canvas = new HandWriteUi(window.contentItem());
    canvas->setPosition(QPointF(28, 240));
    canvas->setSize(QSizeF(358.8, 269.1));
    canvas->setViewWidth(414);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        fprintf(stderr, "no window\n");
        return 1;
    }
    canvas->setLetter(QStringLiteral("A"));
    const auto toWindow = [&](QPointF units) {
        return canvas->mapToScene(canvas->toCanvas(units)).toPoint();
    };
    std::vector<double> lifts, bare;
    int verdicts[2] = {0, 0};
    for (int t = 0; t < trials; ++t) {
        if (canvas->traced())
            canvas->clearAll();
        settle(window);
        // Every third stroke a scribble, the others the stroke expected, wobbly.
        QRandomGenerator random(quint32(t + 1));
        const bool wrong = t % 3 == 2;
        const GuideStroke &expected = canvas->guide()->strokes[canvas->nextStroke()];
        QPolygonF units = childtrace::wobbly(expected, random);
        if (wrong)
            units = {{0.1, 0.2}, {1.2, 1.8}, {0.2, 1.9}, {1.3, 0.3}};
        QTest::mousePress(&window, Qt::LeftButton, {}, toWindow(units.first()));
        for (QPointF p : units)
            QTest::mouseMove(&window, toWindow(p));
        const int before = canvas->nextStroke();
        const double ms = toFrame(
            window, [&] { QTest::mouseRelease(&window, Qt::LeftButton, {}, toWindow(units.last())); });
        ++verdicts[canvas->nextStroke() > before || canvas->traced() ? 0 : 1];
        canvas->fadeEnded();
        lifts.push_back(ms);
        settle(window);
        bare.push_back(toFrame(window, [&] { canvas->update(); }));
    }
    const Spread lift = spread(lifts), base = spread(bare);
    printf("finger lift to the frame showing the verdict (%d right, %d wrong): median %.2f ms, p95 %.2f ms, "
           "max %.2f ms\n",
           verdicts[0], verdicts[1], lift.median, lift.p95, lift.max);
    printf("bare repaint of the same canvas to its frame: median %.2f ms, p95 %.2f ms, max %.2f ms\n",
           base.median, base.p95, base.max);
    printf("  lift / bare = %.2f at the median; lift = %.0f %% of a 60 Hz frame (16.7 ms) at the median, "
           "%.0f %% at "
           "p95\n",
           base.median > 0 ? lift.median / base.median : 0, 100 * lift.median / FRAME_MS,
           100 * lift.p95 / FRAME_MS);
    return 0;
}
