// The players' rules, played on the shared null sink of the "pulse" fixture.
#include <QAudioDevice>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

#include "appstate.h"
#include "assets.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "fixtureserver.h"
#include "soundprobe.h"
#include "testsupport.h"

using soundprobe::fixture;
using State = Mp3Player::State;

namespace {
// Message texts gathered since the last cleanup(), which empties the list. A load failure row
// therefore finds its text only if that same row logged it.
QStringList g_log;
// The handler that was active before keepLog. It is taken in initTestCase, when qExec has already
// installed Qt Test's own handler, so passing messages on keeps them in the test output.
QtMessageHandler g_previous = nullptr;
void keepLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_log.append(text);
    g_previous(type, context, text);
}
} // namespace

// Drives the two players through real playback and judges them by signals, state() and counters. A
// sound goes from Loading to Playing, then to Stopped at its natural end or on stopMp3Sound.
// cleanMp3, muting, a failed load and the app going away lead to Idle instead. playMp3 returns
// before the sound is loaded, so the tests wait with the QTRY macros for things that must happen,
// and use plain qWait to show that nothing more happens afterwards.
class TestSoundPlayers : public QObject {
    Q_OBJECT
    CustomPlayMp3 *fg() { return CustomPlayMp3::getStance(); }
    // Looked up on each call, not stored, because cleanup() resets both players between tests.
    CustomPlayMp3Back *bg() { return CustomPlayMp3Back::getStance(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QMediaDevices::defaultAudioOutput().isNull(), "no sound server at PULSE_SERVER");
        g_previous = qInstallMessageHandler(keepLog);
    }
    // Runs after each test function and each data row, so mute, volume, listeners and a sound
    // still playing do not carry over. Several tests end in mid-sound and rely on this.
    void cleanup()
    {
        testsupport::reset<CustomPlayMp3>();
        testsupport::reset<CustomPlayMp3Back>();
        g_log.clear();
    }

    void accessorsGiveOneInstance()
    {
        QVERIFY(fg() == CustomPlayMp3::getStance());
        QVERIFY(bg() == CustomPlayMp3Back::getStance());
        QVERIFY(static_cast<QObject *>(fg()) != static_cast<QObject *>(bg()));
        // Listener lists name their events by these strings. The finish string has the same odd
        // spelling as the signal mp3PlayFinsih, and both are part of what callers depend on.
        QCOMPARE(QString::fromLatin1(CustomPlayMp3::MP3_PROGRESS), QStringLiteral("mp3Progress"));
        QCOMPARE(QString::fromLatin1(CustomPlayMp3Back::MP3_PLAY_FINISH), QStringLiteral("mp3PlayFinsih"));
        QCOMPARE(fg()->mp3IsStop(), false);
        QCOMPARE(bg()->soundVolume(), 1.0);
    }

    void playsToTheEndOnce()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        QSignalSpy failed(fg(), &CustomPlayMp3::loadError);
        fg()->playMp3(fixture("tone440.mp3"));
        QCOMPARE(fg()->mp3Url(), fixture("tone440.mp3"));
        // Read before the event loop turns again: playMp3 has only begun the load, and Playing
        // comes later.
        QCOMPARE(fg()->state(), State::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QCOMPARE(fg()->state(), State::Stopped);
        // The wait above returns as soon as the count reaches 1, so only a further pause can show
        // that no second finish follows.
        QTest::qWait(500);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(failed.count(), 0);
    }

    void addressesOfEveryKind_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("device path") << fixture("tone440.mp3");
        QTest::newRow("file url") << QUrl::fromLocalFile(fixture("tone440.mp3")).toString();
        // The %1 stands for the port, which is known only once the test's own server is running.
        // The test function fills it in.
        QTest::newRow("network") << QStringLiteral("http://127.0.0.1:%1/tone440.mp3");
        QTest::newRow("packaged letter") << QStringLiteral("Asset/Music/A.mp3");
        QTest::newRow("packaged game cue") << QStringLiteral("views/Game/Music/2.mp3");
    }
    void addressesOfEveryKind()
    {
        QFETCH(QString, address);
        soundprobe::FixtureServer http;
        // Sorts the address by its form. An http address needs the local server first.
        // "Asset/Music/A.mp3" has neither a leading slash nor "://", so it counts as packaged and
        // the row is skipped if the file is absent. The device path and the file URL match neither
        // branch and are played as they are.
        if (address.startsWith(QLatin1String("http"))) {
            QVERIFY(http.serve(QStringLiteral("tone440.mp3")));
            address = address.arg(http.port());
        } else if (!address.startsWith(QLatin1Char('/')) && !address.contains(QLatin1String("://"))) {
            if (!QFile::exists(platform::Assets::path(address)))
                QSKIP("packaged sound not there yet");
        }
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        QSignalSpy failed(fg(), &CustomPlayMp3::loadError);
        fg()->playMp3(address);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QCOMPARE(failed.count(), 0);
    }

    void newestRequestWinsWhileLoading()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("long440.mp3"));
        fg()->playMp3(fixture("tone440.mp3"));
        QCOMPARE(fg()->mp3Url(), fixture("tone440.mp3"));
        // The second sound is 1 s, the first 3 s: one finish, well before the first could end.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        // Longer than the 3 s of the replaced sound, so if that one were still running, its finish
        // would raise the count to 2.
        QTest::qWait(3500);
        QCOMPARE(finished.count(), 1);
    }

    // Plays a short sound five times and counts handler calls. With listA, listA again and its
    // copy, a goes 1, 2, 3. With listB, a stays at 3 and b becomes 1. With no list, neither moves.
    // A handler registered twice, or left over from an earlier request, would push one of these
    // numbers too high.
    void listenerListsSwapByIdentity()
    {
        int a = 0, b = 0;
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        const Mp3ListenerList listA =
            makeMp3Listeners({{QLatin1String(CustomPlayMp3::MP3_PLAY_FINISH), [&a] { ++a; }}});
        // The spy keeps counting across all five plays, so each wait is relative to the count
        // before it: the third play waits for 3. A null list is turned into a call without the
        // list argument.
        const auto playOnce = [&](Mp3ListenerList list) {
            const int before = int(finished.count());
            if (list)
                fg()->playMp3(fixture("short.mp3"), list);
            else
                fg()->playMp3(fixture("short.mp3"));
            QTRY_COMPARE_WITH_TIMEOUT(int(finished.count()), before + 1, 8000);
        };
        playOnce(listA);
        QCOMPARE(a, 1);
        // The same list object again: its handler stays registered once.
        playOnce(listA);
        QCOMPARE(a, 2);
        // Another list object with the same content replaces it: still one handler.
        const Mp3ListenerList sameContent = std::make_shared<const QList<Mp3Listener>>(*listA);
        playOnce(sameContent);
        QCOMPARE(a, 3);
        // A list of its own, then none: each request leaves only its own handlers.
        const Mp3ListenerList listB =
            makeMp3Listeners({{QLatin1String(CustomPlayMp3::MP3_PLAY_FINISH), [&b] { ++b; }}});
        playOnce(listB);
        QCOMPARE(a, 3);
        QCOMPARE(b, 1);
        playOnce(nullptr);
        QCOMPARE(a, 3);
        QCOMPARE(b, 1);
    }

    void mutedRequestOnlyChangesTheAddress()
    {
        int heard = 0;
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("long440.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 5000);
        // Muting drops the playing sound at once but keeps its address, because unmuting needs one
        // to play.
        fg()->controlMp3();
        QCOMPARE(fg()->mp3IsStop(), true);
        QCOMPARE(fg()->state(), State::Idle);
        QCOMPARE(fg()->mp3Url(), fixture("long440.mp3"));
        // While muted a request only changes mp3Url, and leaves the listener list alone.
        const Mp3ListenerList list =
            makeMp3Listeners({{QLatin1String(CustomPlayMp3::MP3_PLAY_FINISH), [&heard] { ++heard; }}});
        fg()->playMp3(fixture("tone440.mp3"), list);
        QCOMPARE(fg()->mp3Url(), fixture("tone440.mp3"));
        QCOMPARE(fg()->state(), State::Idle);
        // The requested sound lasts 1 s, so this leaves room for it to load, play and finish if
        // the mute had let it through.
        QTest::qWait(1500);
        QCOMPARE(finished.count(), 0);
        // Unmuting plays the last address.
        fg()->controlMp3();
        QCOMPARE(fg()->mp3IsStop(), false);
        QCOMPARE(fg()->state(), State::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        // The list handed over while muted was dropped, not kept for later: the sound finishes
        // after the unmute without calling its handler.
        QCOMPARE(heard, 0);
    }

    void progressEndsAtExactlyOne_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("lengthKnown");
        QTest::newRow("length known") << QStringLiteral("tone440.mp3") << true;
        QTest::newRow("length never reported") << QStringLiteral("noduration.mp3") << false;
    }
    void progressEndsAtExactlyOne()
    {
        QFETCH(QString, file);
        QFETCH(bool, lengthKnown);
        QList<double> rates;
        bool finishedSeen = false;
        int afterFinish = 0;
        // Connected before playMp3, because a handler added in mid-sound hears nothing until the
        // next request. The connection alone is enough to make progressIsOpen() true.
        connect(fg(), &CustomPlayMp3::mp3Progress, this, [&] {
            rates.append(fg()->mp3ProgressRate());
            // Counts ticks that arrive after the finish signal. It must end at 0, which means the
            // final 1.0 is sent before mp3PlayFinsih.
            afterFinish += finishedSeen ? 1 : 0;
        });
        connect(fg(), &CustomPlayMp3::mp3PlayFinsih, this, [&] { finishedSeen = true; });
        QVERIFY(fg()->progressIsOpen());
        fg()->playMp3(fixture(file));
        QTRY_VERIFY_WITH_TIMEOUT(finishedSeen, 8000);
        QTest::qWait(300);
        // The lambdas hold references to locals of this function, while the connections are tied
        // to the test object, which lives on. Left connected, a later signal would write to
        // variables that no longer exist.
        disconnect(fg(), nullptr, this, nullptr);
        QVERIFY(!rates.isEmpty());
        QCOMPARE(rates.last(), 1.0);
        // count() compares with ==, which is stricter than the tolerant QCOMPARE on doubles above.
        // A rate that reached 1.0 early and then repeated it would give 2 here.
        QCOMPARE(rates.count(1.0), 1);
        QCOMPARE(afterFinish, 0);
        QVERIFY(!fg()->progressTicking());
        // Equal neighbours are allowed, only a step backwards fails. A list with a single rate
        // passes without any comparison, and the failure message is the index of the bad entry.
        for (qsizetype i = 1; i < rates.size(); ++i)
            QVERIFY2(rates[i] >= rates[i - 1], qPrintable(QString::number(i)));
        if (lengthKnown) {
            // About one tick per frame over a 1 s sound, rising through the middle.
            QVERIFY2(rates.size() > 20, qPrintable(QString::number(rates.size())));
            QStringList seen;
            for (double r : rates)
                seen.append(QString::number(r, 'f', 2));
            // Rates such as 0.05, 0.1, 1.0 would satisfy the order check above, so at least one
            // must lie between 0.3 and 0.7. On failure the whole series is printed.
            QVERIFY2(std::any_of(rates.begin(), rates.end(), [](double r) { return r > 0.3 && r < 0.7; }),
                     qPrintable(seen.join(QLatin1Char(' '))));
        }
    }

    void removingAProgressHandlerStopsTheTicks()
    {
        int first = 0, second = 0;
        auto c1 = connect(fg(), &CustomPlayMp3::mp3Progress, this, [&] { ++first; });
        connect(fg(), &CustomPlayMp3::mp3Progress, this, [&] { ++second; });
        fg()->playMp3(fixture("long440.mp3"));
        QTRY_VERIFY_WITH_TIMEOUT(second > 5, 5000);
        // Removing one handler closes progress for the whole player. The second handler is still
        // connected but gets nothing more, while the sound itself plays on.
        disconnect(c1);
        QVERIFY(!fg()->progressIsOpen());
        QVERIFY(!fg()->progressTicking());
        const int seen = second;
        QTest::qWait(400);
        QCOMPARE(second, seen);
        QCOMPARE(fg()->state(), State::Playing);
        disconnect(fg(), nullptr, this, nullptr);
    }

    void progressSwitchedOnMidSoundStartsWithTheNext()
    {
        int ticks = 0;
        fg()->playMp3(fixture("long440.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 5000);
        // progressIsOpen() turns true at once, but the sound already running sends no ticks. They
        // begin with the sound started by the next playMp3.
        connect(fg(), &CustomPlayMp3::mp3Progress, this, [&] { ++ticks; });
        QVERIFY(fg()->progressIsOpen());
        QTest::qWait(400);
        QCOMPARE(ticks, 0);
        fg()->playMp3(fixture("tone440.mp3"));
        QTRY_VERIFY_WITH_TIMEOUT(ticks > 5, 5000);
        disconnect(fg(), nullptr, this, nullptr);
    }

    void stopSendsNoFinish()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        QSignalSpy progress(fg(), &CustomPlayMp3::mp3Progress);
        fg()->playMp3(fixture("tone440.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 5000);
        fg()->stopMp3Sound();
        QCOMPARE(fg()->state(), State::Stopped);
        QVERIFY(!fg()->progressTicking());
        const auto ticks = progress.count();
        // Outlasts the 1 s sound, so a finish that the stop had failed to prevent would arrive
        // within this time.
        QTest::qWait(2500);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(progress.count(), ticks);
        QCOMPARE(fg()->mp3Url(), fixture("tone440.mp3"));
    }

    void stopWhileLoadingStillStarts()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        fg()->playMp3(fixture("tone440.mp3"));
        // stopMp3Sound has no effect on a sound that is still loading: the state remains Loading,
        // and the sound goes on to play and finish. cleanMp3 is the call that cancels a load.
        fg()->stopMp3Sound();
        QCOMPARE(fg()->state(), State::Loading);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
    }

    void cleanWhileLoadingNeverStarts()
    {
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        QSignalSpy progress(fg(), &CustomPlayMp3::mp3Progress);
        fg()->playMp3(fixture("tone440.mp3"));
        fg()->cleanMp3();
        QCOMPARE(fg()->state(), State::Idle);
        QTest::qWait(2500);
        // Checked a second time after the wait, because a load completing late must not bring the
        // cancelled request back to life.
        QCOMPARE(fg()->state(), State::Idle);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(progress.count(), 0);
    }

    // Out of the child's sight the foreground sound ends, one still loading too, and nothing says
    // it again on return. A desktop window that lost the focus is still in front of the child.
    void theForegroundSoundEndsWhenTheAppIsAway_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("ends");
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << QString() << false << true;
        QTest::newRow("suspended, loading") << int(Qt::ApplicationSuspended) << QString() << true << true;
        QTest::newRow("hidden") << int(Qt::ApplicationHidden) << QString() << false << true;
        // The inactive rows differ by OS name: with "Android 13" the sound has to end, with an
        // empty name it has to keep playing. The suspended and hidden rows expect an end even with
        // the empty name.
        QTest::newRow("inactive, a phone")
            << int(Qt::ApplicationInactive) << QStringLiteral("Android 13") << false << true;
        QTest::newRow("inactive, a phone, loading")
            << int(Qt::ApplicationInactive) << QStringLiteral("Android 13") << true << true;
        QTest::newRow("inactive, a desktop") << int(Qt::ApplicationInactive) << QString() << false << false;
    }
    void theForegroundSoundEndsWhenTheAppIsAway()
    {
        QFETCH(int, state);
        QFETCH(QString, os);
        QFETCH(bool, loading);
        QFETCH(bool, ends);
        fg()->playMp3(fixture("long440.mp3"));
        if (loading)
            QCOMPARE(fg()->state(), State::Loading);
        else
            QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 5000);
        // The name has to be in place before the state change that depends on it. It is cleared
        // straight afterwards so that no later row inherits it.
        testsupport::setOsName(os);
        testsupport::setApplicationState(Qt::ApplicationState(state));
        testsupport::setOsName({});
        if (!ends) {
            QCOMPARE(fg()->state(), State::Playing);
            // The application state belongs to the whole process and cleanup() does not restore
            // it, so this early return has to put it back itself.
            testsupport::setApplicationState(Qt::ApplicationActive);
            return;
        }
        QCOMPARE(fg()->state(), State::Idle);
        // Gives a load that was under way time to complete while the app is still away. The sound
        // must not start from it.
        QTest::qWait(800);
        QCOMPARE(fg()->state(), State::Idle);
        testsupport::setApplicationState(Qt::ApplicationActive);
        QTest::qWait(300);
        QCOMPARE(fg()->state(), State::Idle);
        // The next request plays as ever.
        fg()->playMp3(fixture("tone440.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 5000);
    }

    void loadFailureReportedThenNextWorks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("missing packaged file") << QStringLiteral("Asset/Music/none.mp3");
        QTest::newRow("missing device file") << fixture("none.mp3");
        QTest::newRow("not a sound") << fixture("notsound.mp3");
        QTest::newRow("nothing listening") << QStringLiteral("http://127.0.0.1:9/A.mp3");
    }
    void loadFailureReportedThenNextWorks()
    {
        QFETCH(QString, address);
        // The exact message is expected in three places: as the signal's argument, from
        // loadErrorText() and within a logged line. Rewording it in the player means changing it
        // here too.
        const QString text = QStringLiteral("MP3加载失败，检查路径是否正确或网络是否正常！！");
        QSignalSpy failed(fg(), &CustomPlayMp3::loadError);
        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        int listened = 0;
        const Mp3ListenerList list =
            makeMp3Listeners({{QLatin1String(CustomPlayMp3::MP3_LOAD_ERROR), [&] { ++listened; }}});
        fg()->playMp3(address, list);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QCOMPARE(failed.first().first().toString(), text);
        QCOMPARE(fg()->loadErrorText(), text);
        QCOMPARE(listened, 1);
        QVERIFY(std::any_of(g_log.begin(), g_log.end(), [&](const QString &l) { return l.contains(text); }));
        QCOMPARE(fg()->mp3Url(), address);
        QCOMPARE(fg()->state(), State::Idle);
        // Leaves time for a second report of the same failure, or for a finish signal, neither of
        // which may come.
        QTest::qWait(300);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(finished.count(), 0);

        // A failed load must leave the player usable. No list is passed this time, and the error
        // count has to stay at 1.
        fg()->playMp3(fixture("short.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 8000);
        QCOMPARE(failed.count(), 1);
    }

    void backgroundPlaysEachSoundAHundredTimes()
    {
        QSignalSpy finished(bg(), &CustomPlayMp3Back::mp3PlayFinsih);
        bg()->playMp3(fixture("short.mp3"));
        // Once two plays are done there is still no finish signal: it marks the end of the whole
        // series, not of each repeat.
        QTRY_VERIFY_WITH_TIMEOUT(bg()->playsDone() >= 2, 10000);
        QCOMPARE(finished.count(), 0);
        // For a hundred plays, 180 s allows 1.8 s each. Qt Test ends a test function after five
        // minutes by default, so this limit cannot grow much without raising that one.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 180000);
        QCOMPARE(bg()->playsDone(), CustomPlayMp3Back::PLAY_TIMES);
        QCOMPARE(bg()->state(), State::Stopped);
    }

    void backgroundVolumeSetting()
    {
        QCOMPARE(bg()->hasSoundForm(), false);
        bg()->controlVolume(0.5);
        // The volume belongs to the player and not to the loaded sound. It can be set while
        // hasSoundForm() is false, and it survives cleanMp3, which discards the form.
        QCOMPARE(bg()->soundVolume(), 0.5);
        QCOMPARE(bg()->hasSoundForm(), false);
        bg()->playMp3(fixture("long440.mp3"));
        QCOMPARE(bg()->hasSoundForm(), true);
        bg()->cleanMp3();
        QCOMPARE(bg()->hasSoundForm(), false);
        QCOMPARE(bg()->soundVolume(), 0.5);
        // Out of range and not-a-number.
        bg()->controlVolume(2);
        QCOMPARE(bg()->soundVolume(), 1.0);
        bg()->controlVolume(-1);
        QCOMPARE(bg()->soundVolume(), 0.0);
        // Values outside 0 to 1 go to the nearer end, 2 to 1.0 and -1 to 0.0. After NaN the volume
        // still reads as the 0.0 it already had.
        bg()->controlVolume(std::nan(""));
        QCOMPARE(bg()->soundVolume(), 0.0);
    }

    void playersRunIndependently()
    {
        QSignalSpy fgFinished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        bg()->playMp3(fixture("long440.mp3"));
        fg()->playMp3(fixture("tone1000.mp3"));
        QTRY_COMPARE_WITH_TIMEOUT(bg()->state(), State::Playing, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(fgFinished.count(), 1, 8000);
        // The background sound repeats, so it is still playing after the foreground one has
        // finished. The checks that follow show that cleaning one player leaves the other alone.
        QCOMPARE(bg()->state(), State::Playing);
        fg()->cleanMp3();
        QCOMPARE(bg()->state(), State::Playing);
        bg()->stopMp3Sound();
        QCOMPARE(bg()->state(), State::Stopped);
    }
};

int main(int argc, char *argv[])
{
#ifdef MURRIN_SOUNDS_THROUGH_MEDIA
    // Set before the application or any player exists, so no player in this run is created under
    // the other setting.
    testsupport::setSoundsThroughMediaOnly(true);
#endif
    QGuiApplication app(argc, argv);
    TestSoundPlayers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_players.moc"
