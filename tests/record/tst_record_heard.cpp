// What the record tab puts on the null sink, read back from its monitor, with a lesson fetched
// from nginx serving content/ and the tab in its real look, touched where a finger would touch it.
// The test runs its own sound server, so that no other test's sound mixes in.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTest>

#include "assets.h"
#include "config.h"
#include "download.h"
#include "heardmain.h"
#include "itemfinder.h"
#include "listening.h"
#include "recordfixture.h"
#include "recordsounds.h"
#include "settingsstore.h"
#include "soundprobe.h"
#include "testsupport.h"
#include "waitfor.h"

using recordfixture::Voice;
using soundprobe::SinkMonitor;

using namespace listening;

namespace {
constexpr double TONE = 440;
constexpr float AMPLITUDE = float(TONE_AMPLITUDE);

struct Heard {
    int ms = 0;       // the longest run of the tone
    double level = 0; // its median amplitude
    int startWindow = -1;
};

Heard toneHeard(const SinkMonitor &monitor, double threshold = TONE_RUN)
{
    const QList<double> track = monitor.toneTrack(TONE, WINDOW_MS);
    Heard heard;
    for (const auto &[first, length] : soundprobe::runs(track, threshold, 2)) {
        if (length * WINDOW_MS <= heard.ms)
            continue;
        heard.ms = length * WINDOW_MS;
        heard.startWindow = first;
        // The edges are half windows; the level is read inside.
        QList<double> inside = track.mid(first + 1, std::max(1, length - 2));
        std::sort(inside.begin(), inside.end());
        heard.level = inside.at(inside.size() / 2);
    }
    return heard;
}
} // namespace

class TestRecordHeard : public QObject {
    Q_OBJECT

    SinkMonitor m_monitor;
    QString m_storePath;
    QVariantList m_pictures;
    QVariantList m_lines;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    RecordView *m_tab = nullptr;
    RecordProgressGroup *m_progress = nullptr;

    QQuickItem *item(const QString &name) const { return itemfinder::find(m_window, name); }
    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target && itemfinder::shown(target), qPrintable(name));
        itemfinder::tap(target);
    }
    // Silence the model voice that every line change starts, through its button.
    void quietModel()
    {
        if (m_progress->musicActive())
            tap(QStringLiteral("musicPlay"));
        QVERIFY(!m_progress->musicActive());
        QCOMPARE(m_tab->modelSound()->state(), Mp3Player::State::Idle);
    }
    // Holds the record button while the voice gives the feed ten batches (1.0 s), then lifts.
    QByteArray recordOneSecond()
    {
        Voice voice(TONE, AMPLITUDE);
        QQuickItem *record = item(QStringLiteral("record"));
        itemfinder::press(record);
        if (!m_tab->recording())
            return {};
        voice.start();
        const bool fed =
            testsupport::waitFor([&] { return voice.samplesHeard() >= 10 * Voice::BATCH; }, 5000);
        voice.stop();
        itemfinder::release(record);
        return fed ? voice.expectedTake() : QByteArray();
    }
    // Plays the take through its button and reads what reached the sink.
    Heard playTakeAndListen()
    {
        QTest::qWait(200);
        m_monitor.start();
        QTest::qWait(200);
        tap(QStringLiteral("recordPlay"));
        if (!m_progress->recordActive())
            return {};
        listenToTheEnd();
        return toneHeard(m_monitor);
    }
    void listenToTheEnd()
    {
        const bool ended = testsupport::waitFor([&] { return !m_tab->takeSound()->playing(); }, 6000);
        QTest::qWait(300);
        m_monitor.stop();
        QVERIFY2(ended, "the take was still playing after 6 s");
    }
    bool startTab()
    {
        m_tab->start(m_pictures, m_lines);
        return m_tab->hasStart();
    }

private slots:
    void initTestCase()
    {
        platform::MicrophoneTestFeed::install(platform::Microphone::Permission::Granted);
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA", QDir::tempPath());
        m_storePath = data + QStringLiteral("/record-heard.sqlite");
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(m_storePath + suffix);
        SettingsStore::openShared(m_storePath);

        // A real lesson, fetched as the app fetches it.
        QDir(platform::PrivateStorage::root()).removeRecursively();
        const QString base = qEnvironmentVariable("MURRIN_TEST_CONTENT_BASE");
        QVERIFY(!base.isEmpty());
        testsupport::setContentServer(base);
        Config::self()->setLocalClassStr(QStringLiteral("01"));
        DownLoad *down = DownLoad::getInstance();
        QSignalSpy finished(down, &DownLoad::loadFinish);
        QSignalSpy failed(down, &DownLoad::netDisconnect);
        down->startDownLoad(QStringLiteral("599"));
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !failed.isEmpty(), 30000);
        QCOMPARE(failed.count(), 0);
        m_pictures = down->imageUrlArray();
        m_lines = down->mp3UrlArray();
        QCOMPARE(m_lines.size(), 4);

        m_engine = new QQmlApplicationEngine(this);
        m_window = recordfixture::loadScene(m_engine);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_tab = qobject_cast<RecordView *>(item(QStringLiteral("recordTab")));
        QVERIFY(m_tab);
        m_progress = m_tab->progressGroup();
        QVERIFY(m_progress);
        // The media backend's first pipeline takes long to build; not inside a measurement.
        QVERIFY(startTab());
        QTRY_VERIFY_WITH_TIMEOUT(!m_progress->musicActive(), 20000);
        m_tab->cleanAll();
    }
    void cleanupTestCase()
    {
        delete m_engine;
        m_engine = nullptr;
        SettingsStore::closeShared();
        platform::MicrophoneTestFeed::uninstall();
    }
    void cleanup()
    {
        m_monitor.stop();
        if (m_tab)
            m_tab->cleanAll();
    }

    // The line's model voice is heard as the tab opens, and its bar runs to full.
    void modelLineHeardAtEntry()
    {
        QVERIFY(m_monitor.start());
        QTest::qWait(200);
        const qsizetype before = m_monitor.size();
        QVERIFY(startTab());
        QVERIFY(m_progress->musicActive());
        QTRY_VERIFY_WITH_TIMEOUT(!m_progress->musicActive(), 10000);
        QCOMPARE(m_progress->playNum(), 1.0);
        QCOMPARE(m_progress->playLength(), m_progress->width() * 0.5);
        m_monitor.stop();
        const QList<double> speech = m_monitor.rmsTrack(WINDOW_MS).mid(int(before / WINDOW));
        QVERIFY2(soundprobe::countAbove(speech, SOUND_HEARD) >= 25, "the model voice was not heard");
    }

    // A take recorded from known samples is heard back at once at its level and length, is kept
    // in the store, and sounds the same after a step away and back and after the store reopened.
    void takeHeardBackAndFoundAgain()
    {
        QVERIFY(startTab());
        quietModel();
        QTest::qWait(200);
        QVERIFY(m_monitor.start());
        QTest::qWait(200);
        const QByteArray take = recordOneSecond();
        QVERIFY(!take.isEmpty());
        QCOMPARE(take.size(), 10 * Voice::BATCH * 4);
        // Heard at once, without a touch.
        QVERIFY(m_progress->recordActive());
        listenToTheEnd();
        const Heard first = toneHeard(m_monitor);
        // Length within one batch (100 ms); level as recorded (gain 60 on a 0.5 tone).
        const double level = recordfixture::gained(AMPLITUDE);
        qInfo("take heard for %d ms at %.3f (recorded: 1000 ms at %.3f)", first.ms, first.level, level);
        QVERIFY2(std::abs(first.ms - 1000) <= 100, qPrintable(QString::number(first.ms)));
        QVERIFY2(std::abs(first.level - level) <= 0.1 * level, qPrintable(QString::number(first.level)));
        // The take's bar ran to full and the button turned back.
        QTRY_VERIFY(!m_progress->recordActive());
        QCOMPARE(m_progress->recordNum(), 1.0);
        QCOMPARE(m_progress->recordLength(), m_progress->width() * 0.5);
        const QVariantMap stored = Config::per()->get(QStringLiteral("01recordObj00")).toMap();
        QCOMPARE(stored.value("recordByte").toByteArray(), take);
        QCOMPARE(stored.value("times").toUInt(), m_tab->times());

        // Away and back.
        tap(QStringLiteral("nextRecord"));
        QVERIFY(!m_progress->recordVisible());
        tap(QStringLiteral("preRecord"));
        QVERIFY(m_progress->recordVisible());
        QCOMPARE(m_progress->recordNum(), 1.0);
        quietModel();
        const Heard back = playTakeAndListen();
        QVERIFY2(std::abs(back.ms - first.ms) <= 100, qPrintable(QString::number(back.ms)));
        QVERIFY2(std::abs(back.level - first.level) <= 0.05 * level, qPrintable(QString::number(back.level)));

        // The app closed and started again.
        m_tab->cleanAll();
        SettingsStore::closeShared();
        SettingsStore::openShared(m_storePath);
        QVERIFY(startTab());
        QVERIFY(m_progress->recordVisible());
        quietModel();
        const Heard again = playTakeAndListen();
        QVERIFY2(std::abs(again.ms - first.ms) <= 100, qPrintable(QString::number(again.ms)));
        QVERIFY2(std::abs(again.level - first.level) <= 0.05 * level,
                 qPrintable(QString::number(again.level)));
    }

    // A take with no voice in it is answered aloud: the cue to try again is heard at once, and
    // nothing of the take plays.
    void aTakeWithNoVoiceIsAnsweredAloud()
    {
        QVERIFY(startTab());
        quietModel();
        QTest::qWait(200);
        QVERIFY(m_monitor.start());
        QTest::qWait(200);
        const qsizetype before = m_monitor.size();
        Voice silence(TONE, 0.0f);
        QQuickItem *record = item(QStringLiteral("record"));
        itemfinder::press(record);
        QVERIFY(m_tab->recording());
        silence.start();
        QVERIFY(testsupport::waitFor([&] { return silence.samplesHeard() >= 8 * Voice::BATCH; }, 5000));
        silence.stop();
        itemfinder::release(record);
        QVERIFY(m_tab->heardNothing());
        QVERIFY(!m_tab->takeSound()->playing());
        QVERIFY(testsupport::waitFor([&] { return m_tab->cueSound()->playsDone() >= 1; }, 10000));
        QTest::qWait(300);
        m_monitor.stop();
        const QList<double> heard = m_monitor.rmsTrack(WINDOW_MS).mid(int(before / WINDOW));
        // The cue is some three seconds of speech.
        QVERIFY2(soundprobe::countAbove(heard, SOUND_HEARD) >= 50, "the cue was not heard");
        QCOMPARE(toneHeard(m_monitor).ms, 0);
    }

    // Tapping the model button while the take plays stops the take and plays the line from its
    // beginning.
    void modelVoiceInterruptsTheTake()
    {
        QVERIFY(startTab());
        quietModel();
        QVERIFY(!recordOneSecond().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!m_tab->takeSound()->playing(), 5000);
        QVERIFY(m_progress->recordVisible());
        QTest::qWait(200);
        QVERIFY(m_monitor.start());
        QTest::qWait(200);
        tap(QStringLiteral("recordPlay"));
        QTRY_VERIFY_WITH_TIMEOUT(toneHeard(m_monitor).ms >= 300, 3000);
        const qsizetype tapAt = m_monitor.size();
        tap(QStringLiteral("musicPlay"));
        QVERIFY(!m_progress->recordActive());
        QVERIFY(m_progress->musicActive());
        QVERIFY(!m_tab->takeSound()->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!m_progress->musicActive(), 10000);
        QCOMPARE(m_progress->playNum(), 1.0);
        m_monitor.stop();
        const int tapWindow = int(tapAt / WINDOW);
        const QList<double> tone = m_monitor.toneTrack(TONE, WINDOW_MS).mid(tapWindow + 10);
        const QList<double> speech = m_monitor.rmsTrack(WINDOW_MS).mid(tapWindow + 10);
        // The take went silent within 200 ms of the tap (the voice has some 440 Hz of its own, never
        // at the take's level for long); the model voice followed.
        QVERIFY2(soundprobe::runs(tone, TONE_FULL, 3).isEmpty(), "the take went on under the model voice");
        QVERIFY2(soundprobe::countAbove(speech, SOUND_HEARD) >= 25, "the model voice was not heard");
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestRecordHeard>(argc, argv);
}

#include "tst_record_heard.moc"
