// The parents' corner in its real look over a real store: every figure it shows against what the
// store holds, the chart's bars against the seeded minutes, the empty state, the back order, and
// the two actions with what a restart finds after them.
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "cornerscene.h"
#include "cornerseed.h"
#include "dailyuse.h"
#include "lessonprogress.h"
#include "testsupport.h"

using cornerscene::textOf;

namespace {
// The clock that init() installs returns this fixed moment, so the day the seeds count back from
// is also the corner's today, bar 13 of the chart.
const QDateTime kNow(QDate(2024, 5, 20), QTime(18, 30));
const QDate kToday = kNow.date();
} // namespace

// Every test function, and every data row, runs on a store file and a window of its own. A test
// writes its seeds straight into the shared store and opens the corner afterwards, because the
// figures are read as it opens.
class TestCorner : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the store files. m_dir lives as long as the class, so a repeated name would hand one
    // test the seeds of the one before.
    int m_stores = 0;
    QString m_path;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    // Asked for on each call and not kept, since init() and restart() open the shared store anew.
    SettingsStore *store() { return SettingsStore::shared(); }
    ParentsCorner *corner() { return cornerscene::corner(m_window); }
    QQuickItem *item(const QString &name) { return itemfinder::find(m_window, name); }
    // The rows use the same item names ("heard", "stars"), so the search starts at the letter's
    // own row and not at the window.
    QQuickItem *inRow(const QString &letter, const char *name)
    {
        return itemfinder::find(item(QStringLiteral("letterRow") + letter), QLatin1String(name));
    }
    void openCorner()
    {
        corner()->open();
        QVERIFY(itemfinder::drawn(m_window));
        // An empty corner shows no letter rows, so they are waited for only when there is
        // something to show.
        if (!corner()->empty())
            QVERIFY(cornerscene::rowsMade(m_window));
    }
    // A new run of the app: the store read again from its file.
    void restart() { SettingsStore::openShared(m_path); }

    // Letters A (heard twice, 3 of 12 lines recorded, the capital traced, 3 wrong answers), B (on
    // the device, nothing done), C (heard once, not on the device, the small form traced), D (a
    // wrong answer), E (finished: heard, every line recorded, both forms traced); the game's
    // record; minutes on four days of the chart and one before it.
    void seedSome()
    {
        // Letters go by index from 0: A is 0, C is 2, E is 4. Only A, B and E get a lesson, so C
        // and D have marks without one.
        cornerseed::lesson(store(), 0);
        cornerseed::lesson(store(), 1);
        for (int l = 0; l < 3; ++l)
            cornerseed::take(store(), 0, 0, l, cornerseed::takeSamples(1.0 + l));
        cornerseed::heard(store(), 0, 2);
        cornerseed::heard(store(), 2, 1);
        // The loops below write 4 x 3 = 12 takes. The count that lesson() returned is compared
        // with 12, so a lesson of another size fails here and not as a puzzling "12/12" later.
        // With A's three, the store holds 15 takes.
        const int eLines = cornerseed::lesson(store(), 4);
        const QByteArray samples = cornerseed::takeSamples(0.5);
        for (int p = 0; p < 4; ++p)
            for (int l = 0; l < 3; ++l)
                cornerseed::take(store(), 4, p, l, samples);
        QCOMPARE(eLines, 12);
        cornerseed::heard(store(), 4, 1);
        // The case of the key names the form: "A" is the capital, "c" the small one. The counts
        // differ on purpose of the display: any of 1, 2 or 3 lights the star.
        cornerseed::stars(store(), {{QStringLiteral("A"), 2},
                                    {QStringLiteral("c"), 1},
                                    {QStringLiteral("E"), 1},
                                    {QStringLiteral("e"), 3}});
        cornerseed::wrongPicks(store(), {{QStringLiteral("A"), 3}, {QStringLiteral("D"), 1}});
        // 95 seconds are 1 minute 35, the same time as the text beside it, which is what the
        // summary shows.
        cornerseed::bestGame(store(), 95, QStringLiteral("01分35秒"), 2);
        cornerseed::use(store(), kToday, QStringLiteral("video"), 300);
        cornerseed::use(store(), kToday, QStringLiteral("learn"), 600);
        cornerseed::use(store(), kToday.addDays(-3), QStringLiteral("game"), 120);
        // Thirteen days back is the oldest of the 14 bars, bar 0. The 3000 seconds below, twenty
        // days back, lie outside; counted by mistake, their 50 minutes would change both the total
        // and the top of the chart.
        cornerseed::use(store(), kToday.addDays(-13), QStringLiteral("write"), 59);
        cornerseed::use(store(), kToday.addDays(-20), QStringLiteral("learn"), 3000);
        QVERIFY(store()->save());
    }
    // The row's two stars: lit ones stand at full strength.
    QString starsOf(const QString &letter)
    {
        // A missing row gives a text that matches no expected value, so the comparison fails with
        // a readable word instead of a null access.
        QQuickItem *row = inRow(letter, "stars");
        if (!row)
            return QStringLiteral("no stars");
        QStringList lit;
        QList<QQuickItem *> stars = row->childItems();
        // childItems() returns every child item, not just the pictures. The others must go before
        // the loop, because the position alone tells the capital (0) from the small form (1).
        stars.removeIf([](const QQuickItem *i) { return !i->inherits("QQuickImage"); });
        for (int i = 0; i < stars.size(); ++i)
            if (stars.at(i)->opacity() == 1.0)
                lit << (i == 0 ? QStringLiteral("capital") : QStringLiteral("small"));
        return lit.isEmpty() ? QStringLiteral("none") : lit.join(QLatin1Char('+'));
    }

private slots:
    void init()
    {
        // The store and the clock are set before the scene loads, so nothing made while loading
        // can meet the former test's store or the real time.
        m_path = m_dir.filePath(QStringLiteral("corner%1.sqlite").arg(++m_stores));
        SettingsStore::openShared(m_path);
        testsupport::setUseClock([] { return kNow; });
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = cornerscene::load(m_engine.get());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(corner());
        QVERIFY(!corner()->shown());
        QVERIFY(!corner()->isVisible());
    }
    void cleanup()
    {
        // The engine goes first, while the store and the clock its scene may use are still there.
        // The window pointer is cleared with it, and the store closes last.
        m_engine.reset();
        m_window = nullptr;
        testsupport::setUseClock();
        SettingsStore::closeShared();
    }

    void everyFigureOnTheScreenMatchesTheStore_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("stars");
        // clang-format off
        QTest::newRow("A") << "A" << "2 次" << "3/12"   << "3 次" << "capital";
        // B has its lesson but no marks: nothing heard is a dash, while nothing recorded is still
        // a fraction, as its 12 lines are known.
        QTest::newRow("B") << "B" << "—"    << "0/12"   << "—"    << "none";
        // C was heard but has no lesson on the device, so there is no number of lines to count
        // against and the words for "not downloaded" take the fraction's place.
        QTest::newRow("C") << "C" << "1 次" << "未下载" << "—"    << "small";
        QTest::newRow("D") << "D" << "—"    << "未下载" << "1 次" << "none";
        QTest::newRow("E") << "E" << "1 次" << "12/12"  << "—"    << "capital+small";
        QTest::newRow("Z") << "Z" << "—"    << "未下载" << "—"    << "none";
        // clang-format on
    }
    void everyFigureOnTheScreenMatchesTheStore()
    {
        QFETCH(QString, letter);
        QFETCH(QString, heard);
        QFETCH(QString, recorded);
        QFETCH(QString, wrong);
        QFETCH(QString, stars);
        seedSome();
        openCorner();
        QVERIFY(!corner()->empty());
        QVERIFY(!itemfinder::shown(item(QStringLiteral("emptyState"))));
        // The summary: A, C and E are started, E is finished; the game's record.
        QCOMPARE(textOf(item(QStringLiteral("startedFigure"))), QStringLiteral("3 个"));
        QCOMPARE(textOf(item(QStringLiteral("finishedFigure"))), QStringLiteral("1 个"));
        QCOMPARE(textOf(item(QStringLiteral("bestTimeFigure"))), QStringLiteral("01分35秒"));
        // The letter's row.
        QVERIFY(itemfinder::shown(item(QStringLiteral("letterRow") + letter)));
        QCOMPARE(textOf(inRow(letter, "heard")), heard);
        QCOMPARE(textOf(inRow(letter, "recorded")), recorded);
        QCOMPARE(textOf(inRow(letter, "wrongPicks")), wrong);
        QCOMPARE(starsOf(letter), stars);
        // All 26 letters have a row, whatever the store holds.
        QCOMPARE(corner()->letters()->rowCount(), 26);
    }

    void theBarsAreTheSeededMinutes()
    {
        seedSome();
        openCorner();
        // The longest day (today, 15 minutes) sets the top at 20 minutes.
        QCOMPARE(corner()->chartMinutes(), 20);
        // The seconds are added before rounding: 300 + 600 + 120 + 59 = 1079, or 17.98 minutes,
        // shown as 18. Whole minutes taken from each entry would give only 17.
        QCOMPARE(textOf(item(QStringLiteral("chartTotal"))), QStringLiteral("共 18 分钟"));
        // A bar part's height over the chart's height is its minutes over the top's.
        QQuickItem *plot = item(QStringLiteral("chartPlot"));
        const qreal barsHeight = plot->property("barsHeight").toReal();
        // Without a real height the bars and the expected values would all be near zero, and the
        // comparisons below would pass without proving anything.
        QVERIFY(barsHeight > 50);
        struct Part {
            int day;
            const char *mode;
            qreal minutes;
        };
        // Day 13 is today, 10 is three days before and 0 the oldest. Today's 5 video minutes out
        // of 20 must fill a quarter of the height. The 59 seconds stay a fraction of a minute, so
        // a bar is not rounded as the total is.
        const QList<Part> parts{{13, "video", 5},        {13, "learn", 10}, {13, "game", 0},
                                {13, "write", 0},        {10, "game", 2},   {10, "video", 0},
                                {0, "write", 59.0 / 60}, {5, "learn", 0},   {7, "video", 0}};
        for (const Part &p : parts) {
            // A mode without minutes must still have its item, of height 0; a missing one fails
            // the check below.
            QQuickItem *bar = item(QStringLiteral("dayBar%1_%2").arg(p.day).arg(QLatin1String(p.mode)));
            QVERIFY2(bar, p.mode);
            QVERIFY2(
                qAbs(bar->height() - p.minutes / 20 * barsHeight) < 0.01,
                qPrintable(QStringLiteral("day %1 %2: %3 px").arg(p.day).arg(p.mode).arg(bar->height())));
        }
        // Every one of the 14 days stands, the empty ones as empty bars.
        for (int d = 0; d < 14; ++d)
            QVERIFY(itemfinder::shown(item(QStringLiteral("dayBar%1").arg(d))));
    }

    void anEmptyStoreShowsAFriendlyWord()
    {
        // A lesson on the device is content, not progress.
        cornerseed::lesson(store(), 0);
        QVERIFY(store()->save());
        openCorner();
        QVERIFY(corner()->empty());
        QVERIFY(itemfinder::shown(item(QStringLiteral("emptyState"))));
        for (const char *name : {"summary", "dayChart", "deleteRecordings", "resetProgress", "letterRowA"})
            QVERIFY2(!itemfinder::shown(item(QLatin1String(name))), name);
    }

    void backClosesTheConfirmationThenTheDetailThenTheCorner()
    {
        seedSome();
        openCorner();
        cornerscene::tap(m_window, item(QStringLiteral("resetProgress")));
        QCOMPARE(corner()->confirming(), ParentsCorner::PROGRESS);
        QVERIFY(itemfinder::shown(item(QStringLiteral("confirmPanel"))));
        // closeTopmost() closes one layer a call and returns true if it closed something. Here
        // that is the question, which counts as a no.
        QVERIFY(corner()->closeTopmost());
        QVERIFY(!itemfinder::shown(item(QStringLiteral("confirmPanel"))));
        QVERIFY(corner()->shown());
        // Nothing was reset.
        QCOMPARE(store()->get(lessonprogress::heardKey(QStringLiteral("01"))).toInt(), 2);

        // With the question gone, the same row figures are checked again in the detail, from the
        // same seeds.
        cornerscene::tap(m_window, item(QStringLiteral("letterRowA")));
        QCOMPARE(corner()->detailIndex(), 0);
        QVERIFY(itemfinder::drawn(m_window));
        QVERIFY(itemfinder::shown(item(QStringLiteral("letterDetail"))));
        QCOMPARE(textOf(item(QStringLiteral("detailHeard"))), QStringLiteral("2 次"));
        QCOMPARE(textOf(item(QStringLiteral("detailRecorded"))), QStringLiteral("3/12"));
        QCOMPARE(textOf(item(QStringLiteral("detailWrong"))), QStringLiteral("3 次"));
        QVERIFY(corner()->detailCapitalStar());
        QVERIFY(!corner()->detailSmallStar());
        QCOMPARE(corner()->lines()->rowCount(), 12);
        QVERIFY(itemfinder::shown(item(QStringLiteral("takeButton0"))));
        QVERIFY(!itemfinder::shown(item(QStringLiteral("takeButton3"))));
        QVERIFY(itemfinder::shown(item(QStringLiteral("modelButton3"))));

        QVERIFY(corner()->closeTopmost());
        QCOMPARE(corner()->detailIndex(), -1);
        QVERIFY(corner()->shown());
        QVERIFY(corner()->closeTopmost());
        QVERIFY(!corner()->shown());
        QVERIFY(!corner()->isVisible());
        // Nothing is open any more, so the call returns false and the caller can tell that the
        // corner did not use the press.
        QVERIFY(!corner()->closeTopmost());

        // The close control closes the corner from inside a detail at once.
        openCorner();
        cornerscene::tap(m_window, item(QStringLiteral("letterRowB")));
        QCOMPARE(corner()->detailIndex(), 1);
        QVERIFY(itemfinder::drawn(m_window));
        itemfinder::tap(item(QStringLiteral("cornerClose")));
        QVERIFY(!corner()->shown());
        // The detail is reset along with the corner, so the next opening starts at the list.
        QCOMPARE(corner()->detailIndex(), -1);
    }

    void deleteTakesEveryRecordingOutOfTheFile()
    {
        seedSome();
        const QByteArray samples = cornerseed::takeSamples(2.0, 523);
        // A sixteenth take, in B's lesson, made with a tone given here, so that its bytes can be
        // looked for in the file.
        cornerseed::take(store(), 1, 1, 2, samples);
        QVERIFY(store()->save());
        // A piece of the take, as it lies in the file's pages.
        const QByteArray piece = samples.mid(40000, 64);
        auto fileHolds = [&] {
            // Deleted data can remain in a database's free pages or in its write-ahead log, so the
            // raw bytes of both files are searched. A file that cannot be opened, such as a log
            // that does not exist, counts as not holding the piece.
            for (const QString &name : {m_path, m_path + QStringLiteral("-wal")}) {
                QFile f(name);
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(piece))
                    return true;
            }
            return false;
        };
        // Shows that the search can find the take at all; otherwise not finding it after the
        // deletion would mean nothing.
        QVERIFY(fileHolds());
        openCorner();
        QCOMPARE(corner()->takes(), 16);
        QVERIFY(textOf(item(QStringLiteral("deleteRecordings"))).contains(QStringLiteral("16 段")));

        // Asked, and cancelled: nothing goes.
        cornerscene::tap(m_window, item(QStringLiteral("deleteRecordings")));
        QVERIFY(itemfinder::drawn(m_window));
        itemfinder::tap(item(QStringLiteral("confirmNo")));
        QCOMPARE(corner()->confirming(), QString());
        QCOMPARE(corner()->takes(), 16);

        // The spy must exist before the tap, or an early signal would be missed.
        QSignalSpy erased(corner(), &ParentsCorner::recordingsErased);
        cornerscene::tap(m_window, item(QStringLiteral("deleteRecordings")));
        QVERIFY(itemfinder::drawn(m_window));
        itemfinder::tap(item(QStringLiteral("confirmYes")));
        // The count drops as the tap is handled, but the file is searched only after
        // recordingsErased, which gets up to 20 seconds.
        QCOMPARE(corner()->takes(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(erased.count(), 1, 20000);
        QCOMPARE(erased.first().first().toBool(), true);
        QCOMPARE(corner()->notice(), QStringLiteral("录音已全部删除"));
        QVERIFY(!fileHolds());
        // A's lesson is still on the device, so its row shows 0 of 12 and not the words for "not
        // downloaded".
        QCOMPARE(textOf(inRow(QStringLiteral("A"), "recorded")), QStringLiteral("0/12"));

        restart();
        QCOMPARE(CornerFigures::takeKeys(store()), QStringList());
        // The lessons and the progress marks stay.
        QCOMPARE(store()->get(lesson::HAS_LOAD_ARRAY).toList().size(), 3);
        QVERIFY(store()->contains(QStringLiteral("599") + lesson::MP3_URL_ARRAY));
        QCOMPARE(store()->get(QStringLiteral("600loadFinish")).toString(), QStringLiteral("finish"));
        QCOMPARE(store()->get(lessonprogress::heardKey(QStringLiteral("01"))).toInt(), 2);
    }

    void resetClearsEveryMarkAndKeepsLessonsAndTakes()
    {
        seedSome();
        // Written here so that the reset has records it could wrongly take.
        store()->set(QStringLiteral("loginTime"), 4);
        store()->set(QStringLiteral("installTime"), QStringLiteral("2024-1-2 3:4:5"));
        QVERIFY(store()->save());
        // A file of a lesson on the device.
        const QString lessonFile = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                   QStringLiteral("/Murrin/599/image0");
        QDir().mkpath(QFileInfo(lessonFile).absolutePath());
        QFile f(lessonFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("png");
        f.close();

        openCorner();
        cornerscene::tap(m_window, item(QStringLiteral("resetProgress")));
        QVERIFY(itemfinder::drawn(m_window));
        itemfinder::tap(item(QStringLiteral("confirmYes")));
        // Read straight after the tap: unlike the deletion, the reset has no signal to wait for.
        QCOMPARE(corner()->notice(), QStringLiteral("学习进度已重置"));
        QVERIFY(itemfinder::drawn(m_window));
        // Only the takes are left to show.
        QCOMPARE(textOf(inRow(QStringLiteral("A"), "heard")), QStringLiteral("—"));
        QCOMPARE(starsOf(QStringLiteral("E")), QStringLiteral("none"));
        QCOMPARE(textOf(item(QStringLiteral("finishedFigure"))), QStringLiteral("0 个"));
        QCOMPARE(textOf(inRow(QStringLiteral("A"), "wrongPicks")), QStringLiteral("—"));
        QCOMPARE(textOf(item(QStringLiteral("bestTimeFigure"))), QStringLiteral("还没有"));
        QCOMPARE(corner()->chartTotalMinutes(), 0);

        restart();
        for (const QString &key : CornerFigures::progressKeys(store()))
            QVERIFY2(!store()->contains(key), qPrintable(key));
        // These keys carry a day and a mode, so they are looked up by their common beginning.
        QCOMPARE(store()->keysStartingWith(dailyuse::PREFIX), QStringList());
        // Three takes of A and twelve of E.
        QCOMPARE(CornerFigures::takeKeys(store()).size(), 15);
        QCOMPARE(store()->get(lesson::HAS_LOAD_ARRAY).toList().size(), 3);
        QVERIFY(QFile::exists(lessonFile));
        // The usage records are the app's own, not progress.
        QCOMPARE(store()->get(QStringLiteral("loginTime")).toInt(), 4);
        QCOMPARE(store()->get(QStringLiteral("installTime")).toString(), QStringLiteral("2024-1-2 3:4:5"));
    }
};

QTEST_MAIN(TestCorner)
#include "tst_corner.moc"
