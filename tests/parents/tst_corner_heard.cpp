// A letter's detail heard at the null sink of a sound server of this test's own: the take and the
// model voice come out of the record tab's players as on the record tab, one at a time, and a
// second tap on the playing one silences it.
#include <QQmlApplicationEngine>
#include <QTemporaryDir>
#include <QTest>

#include "cornerscene.h"
#include "cornerseed.h"
#include "ear.h"
#include "heardmain.h"
#include "recordsounds.h"

namespace {
// The take is made with this tone and the ear listens for the same one, so the take is recognised
// and not just any sound.
constexpr double kTone = 330;
} // namespace

// One store, window and ear serve all the tests, and A's detail stays open between them. The test
// that closes the detail therefore has to come last.
class TestCornerHeard : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    ear::Ear m_ear;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;

    ParentsCorner *corner() { return cornerscene::corner(m_window); }
    QQuickItem *item(const QString &name) { return itemfinder::find(m_window, name); }
    // What sounds on a line as its row in the list tells it: "take", "model" or nothing.
    QString playing(int row)
    {
        return corner()->lines()->data(corner()->lines()->index(row), LineListModel::PlayingRole).toString();
    }

private slots:
    void initTestCase()
    {
        SettingsStore *store = SettingsStore::openShared(m_dir.filePath(QStringLiteral("heard.sqlite")));
        cornerseed::lesson(store, 0);
        cornerseed::take(store, 0, 0, 0, cornerseed::takeSamples(1.5, kTone));
        QVERIFY(store->save());
        // The ear starts before the scene loads, so it is there before any player is made.
        QVERIFY(m_ear.start());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_window = cornerscene::load(m_engine.get());
        QVERIFY(m_window && QTest::qWaitForWindowExposed(m_window));
        corner()->open();
        corner()->openLetter(0);
        QVERIFY(itemfinder::drawn(m_window));
        // Silence first, so that what is heard later comes from the taps.
        QVERIFY(m_ear.quietFor(300));
    }
    void cleanupTestCase()
    {
        // The players go with the engine before the ear they sound into stops.
        m_engine.reset();
        m_ear.stop();
        SettingsStore::closeShared();
    }

    void theTakeIsHeardToItsEnd()
    {
        // Marked before the tap, so that the beginning of the take is not missed.
        const qsizetype from = m_ear.now();
        itemfinder::tap(item(QStringLiteral("takeButton0")));
        QCOMPARE(playing(0), QStringLiteral("take"));
        QVERIFY2(m_ear.toneSince(kTone, from, 800), qPrintable(m_ear.describe(from)));
        // Its button turns back after the take's recorded length.
        QVERIFY(wholeapp::runUntil([&] { return playing(0).isEmpty(); }, 4000));
        QVERIFY(m_ear.quietFor(400));
    }

    void theModelVoiceStopsTheTakeAndASecondTapStopsIt()
    {
        itemfinder::tap(item(QStringLiteral("takeButton0")));
        QVERIFY(corner()->takeSound()->playing());
        // Only 300 ms of a take of 1.5 seconds have passed, so it is the tap on the model voice
        // that stops it and not its own end.
        wholeapp::run(300);
        const qsizetype from = m_ear.now();
        itemfinder::tap(item(QStringLiteral("modelButton0")));
        QVERIFY(!corner()->takeSound()->playing());
        QCOMPARE(playing(0), QStringLiteral("model"));
        QVERIFY2(m_ear.heardSince(from, 300), qPrintable(m_ear.describe(from)));
        itemfinder::tap(item(QStringLiteral("modelButton0")));
        QCOMPARE(playing(0), QString());
        QCOMPARE(corner()->modelSound()->state(), Mp3Player::State::Idle);
        QVERIFY2(m_ear.quietFor(500), qPrintable(m_ear.describe(from)));
    }

    void closingTheDetailSilencesIt()
    {
        itemfinder::tap(item(QStringLiteral("modelButton1")));
        const qsizetype from = m_ear.now();
        QVERIFY(m_ear.heardSince(from, 200));
        corner()->closeTopmost();
        QCOMPARE(corner()->detailIndex(), -1);
        QVERIFY(m_ear.quietFor(500));
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestCornerHeard>(argc, argv);
}

#include "tst_corner_heard.moc"
