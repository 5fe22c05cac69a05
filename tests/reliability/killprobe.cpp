// The whole app in a process of its own, for the kill test: it starts on the data left by the last
// (killed) run, says when its home screen works, then does one thing over and over until it is
// killed, saying on stdout what is under way:
//   walk      a seeded random walk over the whole window
//   download  a lesson of the learn mode fetched from a slow lesson server ("in-flight" while a file
//             of it is coming, "lesson" when its screen opens)
//   take      takes held on the record button of a lesson's record tab from the microphone feed
//             ("take-start" / "take-end"); every take kept is written to a journal (its key and
//             digest) before the app stores it, so the parent knows the old and the new take
//
// kill_probe <what> <seed> <lesson server port> <journal>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>

#include "micvoice.h"
#include "qmllog.h"
#include "soakwalk.h"

namespace {

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// Every warning QML logs is said, so the parent sees it.
void sayQmlWarnings()
{
    for (const QString &line : qmllog::take())
        say("qml " + line.toUtf8().replace('\n', ' '));
}

class Probe {
public:
    Probe(quint32 seed, const QString &journal) : m_random(seed), m_seed(seed), m_journal(journal) {}

    wholeapp::App app;
    soak::LessonServer lessons;

    void walk()
    {
        soak::Walk walk(app, m_seed);
        for (;;) {
            walk.act();
            sayQmlWarnings();
        }
    }

    void download()
    {
        QObject::connect(&lessons.server(), &FaultServer::bodyProgress,
                         [](const QString &, qint64 written, qint64 total) {
                             if (written > 0 && written < total)
                                 say("in-flight");
                         });
        for (;;) {
            app.tab(QStringLiteral("learn"));
            if (QQuickItem *cell = lessonNotOnTheDevice()) {
                say("tap " + cell->objectName().toUtf8());
                itemfinder::tap(cell);
            } else {
                say("every lesson on the device");
            }
            wholeapp::runUntil([&] { return app.depth() == 2 && app.settled(); }, 20000);
            say("lesson");
            sayQmlWarnings();
            wholeapp::run(200 + int(m_random.bounded(600)));
            app.backToExitPrompt(6);
            if (QQuickItem *stay = app.item(QStringLiteral("exitCancel")))
                itemfinder::tap(stay);
            wholeapp::run(100);
        }
    }

    void takes()
    {
        app.tab(QStringLiteral("learn"));
        itemfinder::tap(app.item(QStringLiteral("cell01")));
        if (!wholeapp::runUntil([&] { return app.depth() == 2 && app.settled() && app.learn(); }, 30000))
            return say("no lesson");
        say("lesson");
        itemfinder::tap(app.lessonPart(QStringLiteral("recordTabButton")));
        RecordView *record = nullptr;
        if (!wholeapp::runUntil([&] { return (record = app.record()) && record->hasStart(); }, 5000))
            return say("no record tab");
        // A take just kept goes to the journal before the store has it.
        bool ended = false;
        QObject::connect(record, &RecordView::recordingChanged, [&] { ended = !record->recording(); });
        QObject::connect(record, &RecordView::takeChanged, [&] {
            if (!std::exchange(ended, false) || record->recordByte().isEmpty())
                return;
            const QString key = RecordView::takeKey(record->classStr(), int(record->progressNum()),
                                                    record->playDialogueNum());
            journal(key + QLatin1Char(' ') +
                    QString::fromLatin1(digest(record->recordByte(), record->times())));
        });
        QQuickItem *button = app.lessonPart(QStringLiteral("record"));
        // Each run on a line of its own choosing, so that several keys hold takes.
        for (int step = int(m_random.bounded(4)); step > 0; --step) {
            if (QQuickItem *next = app.lessonPart(QStringLiteral("nextRecord"));
                next && itemfinder::shown(next))
                itemfinder::tap(next);
            wholeapp::run(50);
        }
        for (;;) {
            wholeapp::runUntil([&] { return !record->recording(); }, 1000);
            micvoice::Voice voice(220 + int(m_random.bounded(600)), 0.4f);
            itemfinder::press(button);
            voice.start();
            say("take-start");
            wholeapp::run(300 + int(m_random.bounded(900)));
            voice.stop();
            itemfinder::release(button);
            say("take-end");
            sayQmlWarnings();
            wholeapp::run(50 + int(m_random.bounded(200)));
        }
    }

    // A letter of the chart whose lesson is not on the device yet, shown (the chart is swiped
    // on to find one); null when every lesson is there.
    QQuickItem *lessonNotOnTheDevice()
    {
        static const QRegularExpression letter(QStringLiteral("^cell\\d+$"));
        QQuickItem *chart = app.item(QStringLiteral("imageList"));
        // Within the chart's own area (rows scrolled below it lie under the mode tabs).
        const QRectF screen = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
        for (int swipe = 0; swipe < 8; ++swipe) {
            QList<QQuickItem *> cells;
            QList<QQuickItem *> items{app.home()};
            while (!items.isEmpty()) {
                QQuickItem *item = items.takeLast();
                items += item->childItems();
                if (letter.match(item->objectName()).hasMatch() && itemfinder::shown(item) &&
                    item->property("mark").toDouble() < 1 && screen.contains(itemfinder::centreOf(item)))
                    cells << item;
            }
            if (!cells.isEmpty())
                return cells.at(int(m_random.bounded(int(cells.size()))));
            const QPoint from = itemfinder::centreOf(chart) + QPoint(0, int(chart->height() / 3));
            QTest::mousePress(app.window(), Qt::LeftButton, {}, from);
            for (int i = 1; i <= 6; ++i)
                QTest::mouseMove(app.window(), from - QPoint(0, int(chart->height() / 9 * i)), 10);
            QTest::mouseRelease(app.window(), Qt::LeftButton, {},
                                from - QPoint(0, int(chart->height() * 2 / 3)), 10);
            wholeapp::run(600);
        }
        return nullptr;
    }

    static QByteArray digest(const QByteArray &samples, quint32 times)
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(samples);
        hash.addData(QByteArray::number(times));
        return hash.result().toHex();
    }

private:
    // One whole line per write, appended: a kill leaves at most an unfinished last line.
    void journal(const QString &line)
    {
        QFile file(m_journal);
        if (file.open(QIODevice::Append | QIODevice::Unbuffered))
            file.write((line + QLatin1Char('\n')).toUtf8());
    }

    QRandomGenerator m_random;
    quint32 m_seed;
    QString m_journal;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 5) {
        std::fputs("kill_probe <walk|download|take> <seed> <port> <journal>\n", stderr);
        return 2;
    }
    qmllog::install();
    const QString what = args.at(1);
    Probe probe(args.at(2).toUInt(), args.at(4));
    if (!probe.lessons.start(QStringLiteral(MURRIN_CONTENT_DIR), args.at(2).toUInt(),
                             quint16(args.at(3).toUInt()),
                             what == QLatin1String("walk") ? soak::LessonServer::Faults::AtRandom
                                                           : soak::LessonServer::Faults::SlowOnly)) {
        say("no lesson server");
        return 3;
    }
    wholeapp::App::Options options;
    options.answeringAds = what == QLatin1String("walk");
    options.lessonServer = probe.lessons.base();
    // The data the last run left, as a restarted app finds it.
    if (!probe.app.start(options, true)) {
        say("no home screen: " + probe.app.where().toUtf8());
        return 4;
    }
    // A working home screen: its chart is shown and a mode tab switches the mode.
    probe.app.tab(QStringLiteral("write"));
    const bool working = itemfinder::shown(probe.app.item(QStringLiteral("cell01"))) &&
                         probe.app.home()->state() == QLatin1String("writeSelect");
    probe.app.tab(QStringLiteral("video"));
    sayQmlWarnings();
    say(working ? "home" : "home not working: " + probe.app.where().toUtf8());
    if (what == QLatin1String("walk"))
        probe.walk();
    else if (what == QLatin1String("download"))
        probe.download();
    else
        probe.takes();
    return 0;
}
