// Pictures of the parents' corner at the four simulated phones: a store of a few weeks' use, a
// letter's detail, the confirmation, and the empty store. Written into the build tree for a
// person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include "config.h"
#include "cornerscene.h"
#include "cornerseed.h"
#include "screenshots.h"
#include "testsupport.h"

namespace {
// The one moment both sides share: seed() counts its days back from this date and main() hands it
// to the use clock, so the last seeded day is the corner's today.
const QDateTime kNow(QDate(2024, 5, 20), QTime(18, 30));

// A child of a few weeks: seven lessons on the device, most of them heard, some lines recorded,
// a few letters traced, game records, and minutes on most days.
void seed(SettingsStore *store)
{
    const QDate today = kNow.date();
    for (int letter = 0; letter < 7; ++letter)
        cornerseed::lesson(store, letter);
    // One buffer serves every take: 1.5 s gives 66,150 samples, 264,600 bytes, which take() stores
    // with a times value of 15.
    const QByteArray samples = cornerseed::takeSamples(1.5);
    for (int letter = 0; letter < 5; ++letter) {
        cornerseed::heard(store, letter, 4 - letter % 3);
        for (int l = 0; l < 12 - 3 * letter && l < 12; ++l)
            cornerseed::take(store, letter, l / 3, l % 3, samples);
    }
    // Letter 8 is I, beyond the seven lessons stored above, so it has a heard count without a
    // lesson on the device.
    cornerseed::heard(store, 8, 1);
    cornerseed::stars(store, {{QStringLiteral("A"), 3},
                              {QStringLiteral("a"), 2},
                              {QStringLiteral("B"), 1},
                              {QStringLiteral("b"), 1},
                              {QStringLiteral("C"), 1},
                              {QStringLiteral("i"), 1}});
    cornerseed::wrongPicks(store, {{QStringLiteral("B"), 4},
                                   {QStringLiteral("D"), 2},
                                   {QStringLiteral("P"), 1},
                                   {QStringLiteral("Q"), 3}});
    // The score is the time in seconds: 83 is 1 minute 23.
    cornerseed::bestGame(store, 83, QStringLiteral("01分23秒"), 1);
    // Rows are days, oldest first, with the last one today; columns follow the order of
    // dailyuse::MODES.
    const int minutes[14][4] = {{5, 8, 0, 2}, {0, 0, 0, 0},  {3, 12, 4, 0}, {6, 5, 0, 3}, {0, 9, 6, 4},
                                {0, 0, 0, 0}, {2, 14, 3, 5}, {4, 6, 8, 0},  {0, 0, 0, 0}, {7, 10, 2, 6},
                                {3, 4, 0, 2}, {0, 18, 5, 3}, {4, 7, 3, 1},  {2, 9, 0, 4}};
    // A zero writes no key, so three days stay wholly without use. The 17 extra seconds keep the
    // totals off whole minutes: 5 is stored as 317.
    for (int d = 0; d < 14; ++d)
        for (int m = 0; m < 4; ++m)
            if (minutes[d][m])
                cornerseed::use(store, today.addDays(d - 13), dailyuse::MODES.at(m), 60 * minutes[d][m] + 17);
    store->save();
}

// Takes one phone through a seeded and then an empty store; true only if every step and picture
// succeeded.
bool shoot(const QString &model, const QString &dir)
{
    // The phone's simulated screen.
    testsupport::resetConfig();
    testsupport::setPhoneModel(model);
    // Read after the model is set, since the window takes its size from the simulated screen.
    const QSize size(int(Config::self()->screenWidth()), int(Config::self()->screenHeight()));
    const QString data = qEnvironmentVariable("MURRIN_TEST_DATA", QDir::tempPath());
    bool ok = true;
    for (const bool empty : {false, true}) {
        const QString path = QDir(data).filePath(QStringLiteral("corner-%1-%2.sqlite").arg(model).arg(empty));
        // SQLite's side files go with the database, so nothing from an earlier run reaches the new
        // store.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        SettingsStore::openShared(path);
        if (!empty)
            seed(SettingsStore::shared());
        QQmlApplicationEngine engine;
        QQuickWindow *window = cornerscene::load(&engine, size.width(), size.height());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return false;
        ParentsCorner *corner = cornerscene::corner(window);
        corner->open();
        const QString tag = QStringLiteral("corner-") + model;
        if (empty) {
            // The earlier result stands last in the chain, so a failure is kept but the later
            // pictures are still tried.
            ok = screenshots::settle(window, 300) &&
                 screenshots::save(window, dir, tag + QStringLiteral("-empty")) && ok;
        } else {
            // The letter rows are made some frames after opening; without this wait letterRowE
            // might not be found, and bringIntoView would then return without scrolling.
            ok = cornerscene::rowsMade(window) && ok;
            ok = screenshots::settle(window, 300) && screenshots::save(window, dir, tag) && ok;
            // Further down: the letters.
            cornerscene::bringIntoView(window, itemfinder::find(window, QStringLiteral("letterRowE")));
            ok = screenshots::settle(window, 200) &&
                 screenshots::save(window, dir, tag + QStringLiteral("-letters")) && ok;
            corner->openLetter(1);
            ok = screenshots::settle(window, 300) && ok;
            corner->playTake(0);
            // Saved between playTake and stopSound, to show the detail after a take has been
            // started.
            ok = screenshots::settle(window, 500) &&
                 screenshots::save(window, dir, tag + QStringLiteral("-detail")) && ok;
            corner->stopSound();
            corner->closeDetail();
            corner->ask(ParentsCorner::RECORDINGS);
            ok = screenshots::settle(window, 300) &&
                 screenshots::save(window, dir, tag + QStringLiteral("-confirm")) && ok;
            // Cancelled, never confirmed: the picture needs only the question.
            corner->cancelConfirm();
        }
        // The engine and window live until the end of the pass, longer than the shared store, so
        // the corner is closed before the store is.
        corner->close();
        SettingsStore::closeShared();
    }
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Set before the first corner opens, or the seeded days would not end at its today.
    testsupport::setUseClock([] { return kNow; });
    const QString dir = screenshots::folder(argc, argv, QStringLiteral(MURRIN_SCREENSHOT_DIR));
    return screenshots::atEveryPhone([&dir](const QString &model) { return shoot(model, dir); });
}
