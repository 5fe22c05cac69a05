// The whole app going to the background and coming back, in every mode: every sound and video
// pauses (silence at the null sink of a sound server of this test alone), a recording ends as if
// released, the store is saved; on return nothing resumes by itself but the music of a running
// game. Suspended, and inactive as a phone delivers it (a desktop window that merely lost the focus
// is still in front of the child).
#include <QGuiApplication>
#include <QSignalSpy>
#include <QVideoSink>

#include "appstate.h"
#include "controlgame.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "ear.h"
#include "handwritegroup.h"
#include "heardmain.h"
#include "micvoice.h"
#include "playgamegroup.h"
#include "qmllog.h"
#include "recordsounds.h"
#include "settingsstore.h"
#include "step.h"
#include "videogroup.h"
#include "wholeapp.h"

using itemfinder::shown;

class TestLifecycle : public QObject {
    Q_OBJECT

    wholeapp::App m_app;
    ear::Ear m_ear;
    int m_marks = 0;

    QQuickItem *item(const QString &name) const { return m_app.item(name); }
    MurrinView *home() const { return m_app.home(); }
    void tap(QQuickItem *target, const QString &what)
    {
        QVERIFY2(target, qPrintable(what));
        itemfinder::drawn(m_app.window());
        QVERIFY2(shown(target), qPrintable(what + QStringLiteral(" is not shown")));
        itemfinder::tap(target);
    }
    void tap(const QString &name) { tap(item(name), name); }

    // The app leaves the foreground. Inactive is played as a phone delivers it (the screen
    // locking, a call coming in).
    void leave(Qt::ApplicationState state)
    {
        // A value set and not yet saved, to be found in the store after leaving.
        const QString mark = QStringLiteral("lifecycleMark%1").arg(++m_marks);
        SettingsStore::shared()->set(mark, m_marks);
        if (state == Qt::ApplicationInactive)
            testsupport::setOsName(QStringLiteral("Android 13"));
        testsupport::setApplicationState(state);
        testsupport::setOsName({});
        // What the app had set is saved: another connection on the same file sees it.
        SettingsStore other(SettingsStore::shared()->filePath());
        QVERIFY2(other.isSet(mark), "the store was not saved");
    }
    void comeBack() { testsupport::setApplicationState(Qt::ApplicationActive); }

    // Leaves, listens, comes back, listens: silence throughout.
    void quietAwayAndBack(Qt::ApplicationState state)
    {
        STEP(leave(state));
        const qsizetype away = m_ear.now();
        QVERIFY2(m_ear.quietFor(600), qPrintable(QStringLiteral("away: ") + m_ear.describe(away)));
        comeBack();
        const qsizetype back = m_ear.now();
        QVERIFY2(m_ear.quietFor(1000), qPrintable(QStringLiteral("back: ") + m_ear.describe(back)));
    }

    void backHome()
    {
        QVERIFY(m_app.backToExitPrompt() >= 0);
        tap(QStringLiteral("exitCancel"));
        QVERIFY(wholeapp::runUntil([&] { return !home()->gameVisible() && m_app.settled(); }, 3000));
        QVERIFY(m_ear.quietFor(300));
    }
    // Learn mode, a letter's lesson, its first line sounding.
    void openLesson(const QString &cell)
    {
        m_app.tab(QStringLiteral("learn"));
        tap(cell);
        QVERIFY2(wholeapp::runUntil([&] { return m_app.depth() == 2 && m_app.settled(); }, 30000),
                 "no lesson");
        QVERIFY(
            wholeapp::runUntil([&] { return m_app.learn() && !m_app.learn()->lineUrl().isEmpty(); }, 8000));
    }

    static void states()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended);
        QTest::newRow("inactive") << int(Qt::ApplicationInactive);
    }

private slots:
    void initTestCase()
    {
        qmllog::install();
        QVERIFY(m_app.start({}));
        QVERIFY(m_ear.start());
        QVERIFY(wholeapp::runUntil([] { return CustomAdvertise::getInstance()->isCanNet(); }, 10000));
        // The lessons are on the device before the cases begin.
        openLesson(QStringLiteral("cell01"));
        backHome();
    }
    void cleanupTestCase()
    {
        m_ear.stop();
        m_app.stop();
    }
    void cleanup()
    {
        comeBack();
        if (QTest::currentTestFailed())
            m_app.backToExitPrompt();
        if (m_app.exitPromptShown())
            itemfinder::tap(item(QStringLiteral("exitCancel")));
        wholeapp::runUntil([&] { return !home()->gameVisible() && m_app.settled(); }, 3000);
        const QStringList logged = qmllog::take();
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

    // A video playing pauses as a tap would, its picture stands still, and it stays paused.
    void videoPauses_data() { states(); }
    void videoPauses()
    {
        QFETCH(int, state);
        m_app.tab(QStringLiteral("video"));
        const qsizetype from = m_ear.now();
        tap(QStringLiteral("cell01"));
        VideoGroup *video = home()->videoUi();
        QVERIFY(video);
        int frames = 0;
        QMetaObject::Connection counting =
            connect(video->videoSink(), &QVideoSink::videoFrameChanged, video, [&frames] { ++frames; });
        QVERIFY(wholeapp::runUntil([&] { return frames >= 3; }, 10000));
        QVERIFY(m_ear.heardSince(from, 200));
        STEP(leave(Qt::ApplicationState(state)));
        QVERIFY(video->stopShown());
        QVERIFY(!video->playing());
        QVERIFY(m_ear.quietFor(600));
        const int still = frames;
        comeBack();
        QVERIFY(m_ear.quietFor(1200));
        QCOMPARE(frames, still);
        QVERIFY(video->stopShown());
        QVERIFY(shown(item(QStringLiteral("videoStopState"))));
        // The child resumes it.
        const qsizetype resumed = m_ear.now();
        tap(QStringLiteral("videoStopState"));
        QVERIFY2(m_ear.heardSince(resumed, 200), qPrintable(m_ear.describe(resumed)));
        QVERIFY(frames > still);
        disconnect(counting);
        STEP(backHome());
    }

    // Sent away while the video is still being opened: nothing is heard, then or after.
    void videoOpeningPauses_data() { states(); }
    void videoOpeningPauses()
    {
        QFETCH(int, state);
        m_app.tab(QStringLiteral("video"));
        tap(QStringLiteral("cell02"));
        QVERIFY(shown(home()->videoUi()));
        STEP(quietAwayAndBack(Qt::ApplicationState(state)));
        QVERIFY(home()->videoUi()->stopShown());
        STEP(backHome());
    }

    // A lesson's line pauses; back, the lesson waits paused for the child.
    void lessonPauses_data() { states(); }
    void lessonPauses()
    {
        QFETCH(int, state);
        STEP(openLesson(QStringLiteral("cell01")));
        QVERIFY(m_ear.heardSince(m_ear.now(), 100));
        const int lines = int(m_app.learn()->playDialogueNum());
        STEP(quietAwayAndBack(Qt::ApplicationState(state)));
        QVERIFY(m_app.learn()->stopBoolean());
        QCOMPARE(int(m_app.learn()->playDialogueNum()), lines);
        STEP(backHome());
    }

    // The record tab: its model line stops; a held recording ends as if released (kept, not
    // played); a take playing stops; nothing starts again on return.
    void recordTab_data() { states(); }
    void recordTab()
    {
        QFETCH(int, state);
        STEP(openLesson(QStringLiteral("cell01")));
        tap(m_app.lessonPart(QStringLiteral("recordTabButton")), QStringLiteral("recordTabButton"));
        RecordView *record = m_app.record();
        QVERIFY(record);
        QVERIFY(m_ear.heardSince(m_ear.now(), 100));
        STEP(quietAwayAndBack(Qt::ApplicationState(state)));

        // A take held: the app goes away mid-take.
        QQuickItem *button = m_app.lessonPart(QStringLiteral("record"));
        micvoice::Voice voice(440, 0.5f);
        itemfinder::drawn(m_app.window());
        itemfinder::press(button);
        QVERIFY(record->recording());
        voice.start();
        QVERIFY(wholeapp::runUntil([&] { return record->recordTimes() >= 5; }, 5000));
        voice.stop();
        STEP(quietAwayAndBack(Qt::ApplicationState(state)));
        QVERIFY(!record->recording());
        const QString key = RecordView::takeKey(QStringLiteral("01"), 0, 0);
        {
            SettingsStore other(SettingsStore::shared()->filePath());
            QCOMPARE(other.get(key).toMap().value(RecordView::RECORD_BYTE).toByteArray(),
                     voice.expectedTake());
        }
        // The finger lifting later records nothing more and plays nothing.
        itemfinder::release(button);
        QVERIFY(m_ear.quietFor(600));
        QVERIFY(!record->takeSound()->playing());

        // The take playing.
        const qsizetype played = m_ear.now();
        tap(m_app.lessonPart(QStringLiteral("recordPlay")), QStringLiteral("recordPlay"));
        QVERIFY(m_ear.toneSince(440, played, 100));
        STEP(quietAwayAndBack(Qt::ApplicationState(state)));
        QVERIFY(!record->takeSound()->playing());
        STEP(backHome());
    }

    // The game's music stops and, the game still running, plays again on return; after the game
    // nothing comes back.
    void gameMusic_data() { states(); }
    void gameMusic()
    {
        QFETCH(int, state);
        m_app.tab(QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        QVERIFY(ControlGame::getInstance()->playing());
        QVERIFY(m_ear.heardSince(m_ear.now(), 300, 10000));
        STEP(leave(Qt::ApplicationState(state)));
        QVERIFY(m_ear.quietFor(800));
        comeBack();
        QVERIFY(m_ear.heardSince(m_ear.now(), 300, 10000));
        QVERIFY(ControlGame::getInstance()->playing());
        STEP(backHome());
        QVERIFY(!ControlGame::getInstance()->playing());
        STEP(quietAwayAndBack(Qt::ApplicationState(state)));
    }

    // Sent away the moment the game opens, while its music is still loading: the music waits for
    // the return.
    void gameMusicLoading_data() { states(); }
    void gameMusicLoading()
    {
        QFETCH(int, state);
        m_app.tab(QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        STEP(leave(Qt::ApplicationState(state)));
        const qsizetype away = m_ear.now();
        QVERIFY2(m_ear.quietFor(1500), qPrintable(m_ear.describe(away)));
        comeBack();
        QVERIFY(m_ear.heardSince(m_ear.now(), 300, 10000));
        STEP(backHome());
    }

    // A letter's name in write mode stops; back, it is not said again.
    void writeName_data() { states(); }
    void writeName()
    {
        QFETCH(int, state);
        m_app.tab(QStringLiteral("write"));
        const qsizetype from = m_ear.now();
        tap(QStringLiteral("cell03"));
        QVERIFY(wholeapp::runUntil([&] { return m_ear.loudMs(from) >= 60; }, 5000));
        STEP(quietAwayAndBack(Qt::ApplicationState(state)));
        QVERIFY(Config::self()->writeVisible());
        STEP(backHome());
    }

    // Sent away while a lesson is being fetched: the fetch goes on, and what it saved is kept.
    void lessonFetchGoesOn()
    {
        m_app.tab(QStringLiteral("learn"));
        tap(QStringLiteral("cell03"));
        QVERIFY(wholeapp::runUntil([&] { return home()->popUpVisible(); }, 5000));
        STEP(leave(Qt::ApplicationSuspended));
        QVERIFY(wholeapp::runUntil([&] { return m_app.depth() == 2 && m_app.settled(); }, 30000));
        // A lesson opening while the app is away waits paused; nothing is heard.
        QVERIFY(m_ear.quietFor(1500));
        comeBack();
        STEP(backHome());
        SettingsStore other(SettingsStore::shared()->filePath());
        QCOMPARE(other.get(QStringLiteral("601loadFinish")).toString(), QStringLiteral("finish"));
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestLifecycle>(argc, argv);
}

#include "tst_lifecycle.moc"
