// The record tab's rules with its two bars, the microphone test feed, the real settings store and
// the sounds on the null sink: stepping through a lesson, takes kept and found again, and what
// happens to a recording that is cut short, left, or sent to the background.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "appstate.h"
#include "config.h"
#include "recordfixture.h"
#include "recordsounds.h"
#include "settingsstore.h"
#include "testsupport.h"

using platform::Microphone;
using platform::MicrophoneTestFeed;
using Permission = Microphone::Permission;
using recordfixture::Voice;
using State = Mp3Player::State;

Q_DECLARE_METATYPE(QList<int>)

class TestRecordRules : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_storePath;
    int m_storeNumber = 0;
    RecordView *m_view = nullptr;
    RecordControlGroup *m_controls = nullptr;
    RecordProgressGroup *m_progress = nullptr;

    MicrophoneTestFeed *feed() const { return MicrophoneTestFeed::current(); }
    QVariantMap stored(const QString &key) const { return Config::per()->get(key).toMap(); }

    // A tab with its two bars, as the look builds it.
    void makeView()
    {
        m_view = new RecordView;
        m_controls = new RecordControlGroup(m_view);
        m_progress = new RecordProgressGroup(m_view);
        m_progress->setWidth(300);
        recordfixture::wire(m_view, m_controls, m_progress);
        m_view->setClassStr(QStringLiteral("01"));
    }
    void start(const QList<int> &shape)
    {
        const recordfixture::Lists lists = recordfixture::ofShape(shape);
        m_view->start(lists.pictures, lists.lines);
    }
    QUrl pictureOf(const QList<int> &shape, int p) const
    {
        return QUrl(recordfixture::ofShape(shape).pictures.at(p).toMap().value(lesson::PICTURE).toString());
    }
    // Holds the record button while the voice delivers the given number of batches, then lifts.
    void recordBatches(Voice &voice, int batches)
    {
        m_controls->recordPress();
        QVERIFY(m_view->recording());
        for (int i = 0; i < batches; ++i)
            voice.pushBatch();
        QTRY_VERIFY(m_view->recordTimes() >= quint32(batches));
        m_controls->recordRelease();
        QVERIFY(!m_view->recording());
    }
    void sendControl(const QString &what)
    {
        views::As::CustomEvent event(views::As::CustomEvent::RECORD_CONTROL, true);
        event.recordControlWhat = what;
        m_view->recordControl(&event);
    }
    void sendPlay(const QString &what)
    {
        views::As::CustomEvent event(views::As::CustomEvent::RECORD_PLAY_CONTROL);
        event.recordPlayControl = what;
        m_view->recordPlayControl(&event);
    }
    void reopenStore()
    {
        SettingsStore::closeShared();
        SettingsStore::openShared(m_storePath);
    }

private slots:
    void init()
    {
        MicrophoneTestFeed::install(Permission::Granted);
        m_storePath = m_dir.filePath(QStringLiteral("store%1.sqlite").arg(++m_storeNumber));
        SettingsStore::openShared(m_storePath);
        makeView();
    }
    void cleanup()
    {
        delete m_view;
        m_view = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MicrophoneTestFeed::uninstall();
        Microphone::setInputFactory({});
        testsupport::setMaxTakeTicks(0);
        SettingsStore::closeShared();
    }

    void takeKeys_data()
    {
        QTest::addColumn<QString>("classStr");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("key");
        QTest::newRow("first line") << "01" << 0 << 0 << "01recordObj00";
        QTest::newRow("as in the description") << "01" << 0 << 2 << "01recordObj02";
        QTest::newRow("both below ten") << "26" << 9 << 9 << "26recordObj99";
        // Picture 1 line 11 and picture 11 line 1 would both be "111" without the separator.
        QTest::newRow("line beyond nine") << "03" << 1 << 11 << "03recordObj1_11";
        QTest::newRow("picture beyond nine") << "03" << 11 << 1 << "03recordObj11_1";
        QTest::newRow("picture ten") << "03" << 10 << 0 << "03recordObj10_0";
        QTest::newRow("class number not plain") << "0'1" << 0 << 0 << "";
        QTest::newRow("no class number") << "" << 0 << 0 << "";
        QTest::newRow("negative index") << "01" << -1 << 0 << "";
    }
    void takeKeys()
    {
        QFETCH(QString, classStr);
        QFETCH(int, picture);
        QFETCH(int, line);
        QFETCH(QString, key);
        QCOMPARE(RecordView::takeKey(classStr, picture, line), key);
    }

    // Previous and next walk every line in order, passing over pictures without lines, show only
    // where they lead, and change nothing at either end (the lookup past the end used to crash).
    void stepsThroughTheLesson_data()
    {
        QTest::addColumn<QList<int>>("shape");
        QTest::newRow("a real lesson") << QList<int>{3, 3, 3, 3};
        QTest::newRow("one line") << QList<int>{1};
        QTest::newRow("one line per picture") << QList<int>{1, 1, 1};
        QTest::newRow("pictures without lines") << QList<int>{0, 2, 0, 0, 1, 0};
    }
    void stepsThroughTheLesson()
    {
        QFETCH(QList<int>, shape);
        QList<QPair<int, int>> order;
        for (int p = 0; p < shape.size(); ++p)
            for (int l = 0; l < shape.at(p); ++l)
                order.append({p, l});
        start(shape);
        QCOMPARE(m_view->allLength(), quint32(shape.size()));
        auto expectAt = [&](int i) {
            const auto [p, l] = order.at(i);
            QCOMPARE(m_view->progressNum(), quint32(p));
            QCOMPARE(m_view->playDialogueNum(), l);
            QCOMPARE(m_view->picture(), pictureOf(shape, p));
            QCOMPARE(m_view->subText(), QStringLiteral("%1.%2").arg(p).arg(l));
            QCOMPARE(m_controls->preVisible(), i > 0);
            QCOMPARE(m_controls->nextVisible(), i < order.size() - 1);
            // Each line change plays the line's model voice; its button shows active.
            QVERIFY(m_view->modelSound()->state() != State::Idle);
            QVERIFY(m_progress->musicActive());
            QVERIFY(!m_progress->recordActive());
        };
        expectAt(0);
        for (int i = 1; i < order.size(); ++i) {
            m_controls->nextTap();
            expectAt(i);
            QCOMPARE(m_view->clickWhat(), RecordView::NEXT);
        }
        // At the last line: the hidden button takes no touch and the event itself changes nothing.
        m_controls->nextTap();
        sendControl(RecordControlGroup::NEXT_RECORD);
        expectAt(int(order.size()) - 1);
        for (int i = int(order.size()) - 2; i >= 0; --i) {
            m_controls->preTap();
            expectAt(i);
            QCOMPARE(m_view->clickWhat(), RecordView::PRE);
        }
        m_controls->preTap();
        sendControl(RecordControlGroup::PRE_RECORD);
        expectAt(0);
    }

    void aLessonWithoutLines()
    {
        const QList<int> shape{0, 0};
        start(shape);
        QVERIFY(m_view->hasStart());
        QVERIFY(!m_view->hasLines());
        QCOMPARE(m_view->picture(), pictureOf(shape, 0));
        QCOMPARE(m_view->subText(), QString());
        QVERIFY(!m_controls->preVisible());
        QVERIFY(!m_controls->nextVisible());
        QVERIFY(!m_controls->recordEnabled());
        QVERIFY(!m_progress->playEnabled());
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        m_controls->recordPress();
        sendControl(RecordControlGroup::RECORD_DOWN);
        QVERIFY(!m_view->recording());
        QVERIFY(!CustomMic::getInstance()->canRecord);
        m_progress->musicPress();
        sendPlay(RecordProgressGroup::MUSIC_PLAY);
        sendControl(RecordControlGroup::NEXT_RECORD);
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        QCOMPARE(m_view->progressNum(), 0u);
    }

    // Whether a take has a voice in it goes by its loudest sample: a quiet child is kept, the
    // hum of a muted microphone is not.
    void aTakeNeedsAVoice_data()
    {
        QTest::addColumn<float>("amplitude");
        QTest::addColumn<bool>("kept");
        QTest::newRow("silence") << 0.0f << false;
        QTest::newRow("a muted microphone's hum") << 0.012f << false;
        QTest::newRow("a quiet child") << 0.03f << true;
        QTest::newRow("a child speaking up") << 0.5f << true;
    }
    void aTakeNeedsAVoice()
    {
        QFETCH(float, amplitude);
        QFETCH(bool, kept);
        start({1});
        Voice voice(300, amplitude);
        recordBatches(voice, 4);
        QCOMPARE(Config::per()->contains(QStringLiteral("01recordObj00")), kept);
        QCOMPARE(m_view->heardNothing(), !kept);
        QCOMPARE(m_view->takeSound()->playing(), kept);
        QCOMPARE(m_view->recordByte().isEmpty(), !kept);
    }

    // A take is kept with its length, found again after a step away and back and after the store
    // is reopened; recording again replaces it; a press too short to store keeps it.
    void takeIsKeptAndFoundAgain()
    {
        const QList<int> shape{2, 2};
        start(shape);
        Voice voice(440, 0.5f);
        recordBatches(voice, 3);
        const quint32 times = m_view->times();
        QVERIFY(times >= 3);
        QCOMPARE(m_view->recordByte(), voice.expectedTake());
        QVariantMap take = stored(QStringLiteral("01recordObj00"));
        QCOMPARE(take.value("recordByte").toByteArray(), voice.expectedTake());
        QCOMPARE(take.value("times").toUInt(), times);
        // Heard at once.
        QVERIFY(m_view->takeSound()->playing());
        QVERIFY(m_progress->recordActive());
        QVERIFY(m_progress->recordVisible());
        QCOMPARE(m_controls->recordShows(), RecordControlGroup::RE_RECORD_PNG);

        m_controls->nextTap();
        QCOMPARE(m_view->times(), 0u);
        QVERIFY(!m_progress->recordVisible());
        QVERIFY(!m_view->takeSound()->playing());
        m_controls->preTap();
        QCOMPARE(m_view->recordByte(), voice.expectedTake());
        QCOMPARE(m_view->times(), times);
        QVERIFY(m_progress->recordVisible());
        QCOMPARE(m_progress->recordNum(), 1.0);

        // Another run of the app.
        m_view->cleanAll();
        reopenStore();
        start(shape);
        QCOMPARE(m_view->recordByte(), voice.expectedTake());
        QCOMPARE(m_view->times(), times);
        QVERIFY(m_progress->recordVisible());
        QCOMPARE(m_progress->recordNum(), 1.0);

        // Recording again replaces the take.
        Voice louder(660, 0.75f);
        recordBatches(louder, 2);
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("recordByte").toByteArray(),
                 louder.expectedTake());
        const quint32 secondTimes = m_view->times();
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("times").toUInt(), secondTimes);

        // Too short to keep: a press lifted before the first tick keeps the take, stored and playable.
        const QByteArray kept = louder.expectedTake();
        m_controls->recordPress();
        louder.pushBatch();
        m_controls->recordRelease();
        QCOMPARE(m_view->recordByte(), kept);
        QCOMPARE(m_view->times(), secondTimes);
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("recordByte").toByteArray(), kept);
        QVERIFY(m_progress->recordVisible());
        m_progress->recordPress();
        QVERIFY(m_view->takeSound()->playing());
        m_controls->nextTap();
        m_controls->preTap();
        QCOMPARE(m_view->recordByte(), kept);
        reopenStore();
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("recordByte").toByteArray(), kept);
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("times").toUInt(), secondTimes);
        QVERIFY(!Config::per()->contains(QStringLiteral("01recordObj01")));
    }

    // Picture 1 line 11 and picture 11 line 1 keep takes of their own (without the separator both
    // keys were "01recordObj111" and the second take overwrote the first).
    void takesBeyondIndexNineStayApart()
    {
        QList<int> shape(12, 1);
        shape[1] = 12;
        shape[11] = 2;
        start(shape);
        auto goTo = [&](int p, int l) {
            while (m_view->progressNum() != quint32(p) || m_view->playDialogueNum() != l) {
                const bool ahead = m_view->progressNum() < quint32(p) ||
                                   (m_view->progressNum() == quint32(p) && m_view->playDialogueNum() < l);
                const quint32 before = m_view->progressNum() * 100 + quint32(m_view->playDialogueNum());
                ahead ? m_controls->nextTap() : m_controls->preTap();
                QVERIFY(m_view->progressNum() * 100 + quint32(m_view->playDialogueNum()) != before);
            }
        };
        Voice first(440, 0.5f), second(660, 0.25f);
        goTo(1, 11);
        recordBatches(first, 2);
        goTo(11, 1);
        QCOMPARE(m_view->times(), 0u);
        recordBatches(second, 2);
        reopenStore();
        QCOMPARE(stored(QStringLiteral("01recordObj1_11")).value("recordByte").toByteArray(),
                 first.expectedTake());
        QCOMPARE(stored(QStringLiteral("01recordObj11_1")).value("recordByte").toByteArray(),
                 second.expectedTake());
        goTo(1, 11);
        QCOMPARE(m_view->recordByte(), first.expectedTake());
    }

    void aTooShortFirstPressLeavesNoTake()
    {
        start({1, 1});
        m_controls->recordPress();
        QVERIFY(m_progress->recordVisible());
        m_controls->recordRelease();
        QCOMPARE(m_view->times(), 0u);
        QVERIFY(!m_progress->recordVisible());
        QVERIFY(!Config::per()->contains(QStringLiteral("01recordObj00")));
        // A press with no sample at all (the microphone delivered nothing) stores nothing either.
        m_controls->recordPress();
        QTRY_VERIFY(m_view->recordTimes() >= 2);
        m_controls->recordRelease();
        QCOMPARE(m_view->times(), 0u);
        QVERIFY(!Config::per()->contains(QStringLiteral("01recordObj00")));
    }

    // While recording nothing else acts: steps and play buttons used to stop the timer but not the
    // microphone, and a step stored the take under the next line's key with the wrong length.
    void nothingElseActsWhileRecording()
    {
        start({2, 2});
        Voice voice;
        m_controls->recordPress();
        voice.pushBatch();
        QTRY_VERIFY(m_view->recordTimes() >= 1);
        sendControl(RecordControlGroup::NEXT_RECORD);
        m_controls->nextTap();
        sendControl(RecordControlGroup::PRE_RECORD);
        sendPlay(RecordProgressGroup::MUSIC_PLAY);
        sendPlay(RecordProgressGroup::RECORD_PLAY);
        m_progress->musicPress();
        QVERIFY(!m_progress->musicActive());
        QCOMPARE(m_view->progressNum(), 0u);
        QCOMPARE(m_view->playDialogueNum(), 0);
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        QVERIFY(m_view->recording());
        QVERIFY(CustomMic::getInstance()->canRecord);
        QCOMPARE(m_controls->recordShows(), RecordControlGroup::RECORDING_PNG);
        voice.pushBatch();
        QTRY_VERIFY(m_view->recordTimes() >= 3);
        const quint32 ticks = m_view->recordTimes();
        m_controls->recordRelease();
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("recordByte").toByteArray(),
                 voice.expectedTake());
        QVERIFY(stored(QStringLiteral("01recordObj00")).value("times").toUInt() >= ticks);
        QVERIFY(!Config::per()->contains(QStringLiteral("01recordObj01")));
        // Only a running recording acts on a release.
        QSignalSpy sent(m_controls, &RecordControlGroup::recordControl);
        m_controls->recordRelease();
        sendControl(RecordControlGroup::RECORD_UP);
        QCOMPARE(sent.count(), 0);
        QVERIFY(m_view->takeSound()->playing());
    }

    void eventsBeforeStartAndAfterLeavingAreIgnored()
    {
        sendControl(RecordControlGroup::RECORD_DOWN);
        sendPlay(RecordProgressGroup::MUSIC_PLAY);
        QVERIFY(!m_view->recording());
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        QVERIFY(!m_controls->recordEnabled());
        QVERIFY(!m_progress->playEnabled());
        m_controls->recordPress();
        QCOMPARE(m_controls->controlState(), RecordControlGroup::RECORD_UP);

        start({2});
        m_view->cleanAll();
        QVERIFY(!m_view->hasStart());
        sendControl(RecordControlGroup::RECORD_DOWN);
        sendControl(RecordControlGroup::NEXT_RECORD);
        sendPlay(RecordProgressGroup::MUSIC_PLAY);
        QVERIFY(!m_view->recording());
        QCOMPARE(m_view->playDialogueNum(), 0);
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        // After leaving: previous hidden, next shown, no picture, the recorder released.
        QVERIFY(!m_controls->preVisible());
        QVERIFY(m_controls->nextVisible());
        QCOMPARE(m_view->picture(), QUrl());
        QVERIFY(!murrin::SingleInstance<CustomMic>::existing());
    }

    // Leaving or destroying the tab mid-recording stops the recorder first: it never fills a
    // buffer that is gone, and the take in progress is dropped.
    void leavingMidRecordingStopsTheRecorder_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("left") << false;
        QTest::newRow("destroyed") << true;
    }
    void leavingMidRecordingStopsTheRecorder()
    {
        QFETCH(bool, destroy);
        start({2});
        Voice voice;
        m_controls->recordPress();
        voice.pushBatch();
        QTRY_VERIFY(m_view->recordTimes() >= 1);
        QPointer<CustomMic> recorder = CustomMic::getInstance();
        QVERIFY(recorder->canRecord);
        QPointer<MicrophoneTestFeed> device = feed();
        if (destroy) {
            delete m_view;
            m_view = nullptr;
        } else {
            m_view->cleanAll();
            QCOMPARE(m_controls->controlState(), RecordControlGroup::RECORD_UP);
            QCOMPARE(m_controls->recordShows(), RecordControlGroup::START_RECORD_PNG);
            QVERIFY(!m_view->recording());
        }
        QVERIFY(!recorder || !recorder->canRecord);
        QVERIFY(!device || !device->running());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!recorder);
        QVERIFY(!murrin::SingleInstance<CustomMic>::existing());
        // Samples still in flight go nowhere.
        voice.pushBatch();
        QVERIFY(!Config::per()->contains(QStringLiteral("01recordObj00")));
        if (destroy)
            makeView();
    }

    void cleanResetsThePressState()
    {
        start({2});
        m_controls->recordPress();
        QCOMPARE(m_controls->controlState(), RecordControlGroup::RECORD_DOWN);
        m_controls->clean();
        QCOMPARE(m_controls->controlState(), RecordControlGroup::RECORD_UP);
        QCOMPARE(m_controls->recordShows(), RecordControlGroup::START_RECORD_PNG);
        QSignalSpy sent(m_controls, &RecordControlGroup::recordControl);
        m_controls->recordRelease();
        QCOMPARE(sent.count(), 0);
    }

    void aTakeStopsByItselfAtTheLongestLength()
    {
        testsupport::setMaxTakeTicks(4);
        start({2});
        Voice voice;
        QSignalSpy sent(m_controls, &RecordControlGroup::recordControl);
        m_controls->recordPress();
        voice.start();
        QTRY_VERIFY_WITH_TIMEOUT(!m_view->recording(), 3000);
        voice.stop();
        QCOMPARE(m_view->times(), 4u);
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("times").toUInt(), 4u);
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("recordByte").toByteArray(),
                 voice.expectedTake());
        // As if released: the button shows "record again", the release was sent once, the take plays.
        QCOMPARE(m_controls->controlState(), RecordControlGroup::RECORD_UP);
        QCOMPARE(m_controls->recordShows(), RecordControlGroup::RE_RECORD_PNG);
        QCOMPARE(sent.count(), 2);
        QVERIFY(m_view->takeSound()->playing());
        // The finger lifted later changes nothing.
        m_controls->recordRelease();
        QCOMPARE(sent.count(), 2);
    }

    // The app going to the background ends a held press as a release (the take is kept, not
    // played) and silences the tab.
    void goingToTheBackground()
    {
        start({2, 1});
        QVERIFY(m_view->modelSound()->state() != State::Idle);
        testsupport::setApplicationState(Qt::ApplicationSuspended);
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        QVERIFY(!m_progress->musicActive());
        testsupport::setApplicationState(Qt::ApplicationActive);

        Voice voice;
        m_controls->recordPress();
        voice.pushBatch();
        voice.pushBatch();
        QTRY_VERIFY(m_view->recordTimes() >= 2);
        testsupport::setApplicationState(Qt::ApplicationHidden);
        QVERIFY(!m_view->recording());
        QVERIFY(!CustomMic::getInstance()->canRecord);
        QCOMPARE(m_controls->controlState(), RecordControlGroup::RECORD_UP);
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("recordByte").toByteArray(),
                 voice.expectedTake());
        QVERIFY(!m_view->takeSound()->playing());
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        QVERIFY(!m_progress->musicActive());
        QVERIFY(!m_progress->recordActive());
        QVERIFY(m_progress->recordVisible());
        // Playing the take while a phone's screen locks stops at once too.
        m_progress->recordPress();
        QVERIFY(m_view->takeSound()->playing());
        testsupport::setOsName(QStringLiteral("Android 13"));
        testsupport::setApplicationState(Qt::ApplicationInactive);
        testsupport::setOsName({});
        QVERIFY(!m_view->takeSound()->playing());
        QVERIFY(!m_progress->recordActive());
        testsupport::setApplicationState(Qt::ApplicationActive);
    }

    // A take ends only when the app leaves the child's sight, by the rule the whole app follows:
    // a desktop window that merely lost the focus goes on recording.
    void aTakeEndsOnlyWhenTheAppIsAway_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("ends");
        QTest::newRow("a desktop window losing the focus")
            << QString() << int(Qt::ApplicationInactive) << false;
        QTest::newRow("a desktop window hidden") << QString() << int(Qt::ApplicationHidden) << true;
        QTest::newRow("a phone's screen locking")
            << QStringLiteral("Android 13") << int(Qt::ApplicationInactive) << true;
        QTest::newRow("an iPad's app suspended")
            << QStringLiteral("iPad OS 17") << int(Qt::ApplicationSuspended) << true;
    }
    void aTakeEndsOnlyWhenTheAppIsAway()
    {
        QFETCH(QString, os);
        QFETCH(int, state);
        QFETCH(bool, ends);
        start({1});
        Voice voice;
        m_controls->recordPress();
        voice.pushBatch();
        QTRY_VERIFY(m_view->recordTimes() >= 1);
        testsupport::setOsName(os);
        testsupport::setApplicationState(Qt::ApplicationState(state));
        testsupport::setOsName({});
        QCOMPARE(m_view->recording(), !ends);
        QCOMPARE(CustomMic::getInstance()->canRecord, !ends);
        if (!ends) {
            voice.pushBatch();
            QTRY_VERIFY(m_view->recordTimes() >= 2);
            m_controls->recordRelease();
            QVERIFY(m_view->takeSound()->playing());
        }
        testsupport::setApplicationState(Qt::ApplicationActive);
        QCOMPARE(stored(QStringLiteral("01recordObj00")).value("recordByte").toByteArray(),
                 voice.expectedTake());
    }

    // The permission is asked as the tab opens; until access is granted the record button is off,
    // and with no microphone or a refusal a hint says why while the rest works.
    void microphonePermission()
    {
        delete m_view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MicrophoneTestFeed::install(Permission::Unknown);
        makeView();
        start({2});
        QCOMPARE(MicrophoneTestFeed::requestCount(), 1);
        QVERIFY(MicrophoneTestFeed::permissionPending());
        QVERIFY(!m_controls->recordEnabled());
        QVERIFY(!m_view->micBlocked());
        m_controls->recordPress();
        QVERIFY(!m_view->recording());
        QCOMPARE(MicrophoneTestFeed::requestCount(), 1);
        QSignalSpy mic(m_view, &RecordView::micChanged);
        feed()->answerPermission(true);
        QVERIFY(mic.count() >= 1);
        QVERIFY(m_controls->recordEnabled());
        QCOMPARE(CustomMic::getInstance()->microphone()->sampleRate(), 44100);
        Voice voice;
        recordBatches(voice, 2);
        QCOMPARE(m_view->recordByte(), voice.expectedTake());
        // Asked once per device answer: the next visit asks nothing.
        m_view->cleanAll();
        start({2});
        QCOMPARE(MicrophoneTestFeed::requestCount(), 1);
    }

    void noMicrophoneOrRefused_data()
    {
        QTest::addColumn<bool>("hasMicrophone");
        QTest::newRow("refused") << true;
        QTest::newRow("no microphone") << false;
    }
    void noMicrophoneOrRefused()
    {
        QFETCH(bool, hasMicrophone);
        delete m_view;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (hasMicrophone)
            MicrophoneTestFeed::install(Permission::Denied);
        else
            Microphone::setInputFactory([]() -> platform::MicrophoneInput * { return nullptr; });
        makeView();
        QVERIFY(!m_view->micBlocked());
        start({2});
        QVERIFY(m_view->micBlocked());
        QVERIFY(!m_controls->recordEnabled());
        m_controls->recordPress();
        sendControl(RecordControlGroup::RECORD_DOWN);
        QVERIFY(!m_view->recording());
        // The rest works: the model voice plays, the lines step.
        m_progress->musicPress();
        m_progress->musicPress();
        QVERIFY(m_progress->musicActive());
        QVERIFY(m_view->modelSound()->state() != State::Idle);
        m_controls->nextTap();
        QCOMPARE(m_view->playDialogueNum(), 1);
        m_view->cleanAll();
        QVERIFY(!m_view->micBlocked());
    }

    // The play buttons turn their pictures and the sounds follow: one sound at a time.
    void playButtons()
    {
        start({2});
        Voice voice;
        recordBatches(voice, 3);
        QVERIFY(m_view->takeSound()->playing());
        QCOMPARE(m_progress->recordPlayImg(), RecordProgressGroup::STOP_IMG);
        m_progress->recordPress();
        QVERIFY(!m_view->takeSound()->playing());
        QCOMPARE(m_progress->recordPlayImg(), RecordProgressGroup::PLAY_IMG);
        m_progress->recordPress();
        QVERIFY(m_view->takeSound()->playing());
        QCOMPARE(m_progress->recordNum(), 0.0);
        // The model voice interrupts the take and plays from its beginning.
        m_progress->musicPress();
        QVERIFY(!m_view->takeSound()->playing());
        QVERIFY(m_progress->musicActive());
        QVERIFY(!m_progress->recordActive());
        QCOMPARE(m_progress->musicPlayImg(), RecordProgressGroup::STOP_IMG);
        QCOMPARE(m_view->modelSound()->state(), State::Loading);
        m_progress->musicPress();
        QCOMPARE(m_view->modelSound()->state(), State::Idle);
        QVERIFY(!m_progress->musicActive());
        // The take's bar runs to full in its recorded length, then the button turns back.
        m_progress->recordPress();
        QTRY_VERIFY_WITH_TIMEOUT(!m_progress->recordActive(), 3000);
        QCOMPARE(m_view->progressTimes(), m_view->times());
        QCOMPARE(m_progress->recordNum(), 1.0);
        QCOMPARE(m_progress->recordLength(), 150.0);
        // The model voice's bar runs to full and its button turns back.
        m_progress->musicPress();
        QTRY_VERIFY_WITH_TIMEOUT(m_progress->playNum() > 0.2, 8000);
        QTRY_VERIFY_WITH_TIMEOUT(!m_progress->musicActive(), 8000);
        QCOMPARE(m_progress->playNum(), 1.0);
        QCOMPARE(m_progress->playLength(), 150.0);
        m_progress->setWidth(400);
        QCOMPARE(m_progress->playLength(), 200.0);
    }

    void helpPanelAndTheBackKey()
    {
        start({2});
        QVERIFY(!m_view->closeTopmost());
        m_view->messageTap();
        QVERIFY(m_view->helpVisible());
        QVERIFY(m_view->closeTopmost());
        QVERIFY(!m_view->helpVisible());
        QVERIFY(!m_view->closeTopmost());
        // A step hides the panel too.
        m_view->messageTap();
        m_controls->nextTap();
        QVERIFY(!m_view->helpVisible());
    }

    // The take as the sink gets it: two channels per stored sample, in the device's format.
    void takeClipConversion_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("float") << int(QAudioFormat::Float);
        QTest::newRow("int16, for a device that refuses float") << int(QAudioFormat::Int16);
    }
    void takeClipConversion()
    {
        QFETCH(int, format);
        const auto sampleFormat = QAudioFormat::SampleFormat(format);
        const QList<float> values{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
        const PcmClip clip = TakeSound::clipOf(recordfixture::bigEndian(values), sampleFormat);
        QVERIFY(clip.isValid());
        QCOMPARE(clip.format.sampleRate(), 44100);
        QCOMPARE(clip.format.channelCount(), 2);
        QCOMPARE(clip.format.sampleFormat(), sampleFormat);
        const int frameBytes = clip.format.bytesPerFrame();
        const QByteArray &out = clip.pcm;
        QCOMPARE(out.size(), values.size() * frameBytes);
        for (qsizetype i = 0; i < values.size(); ++i) {
            for (int channel = 0; channel < 2; ++channel) {
                if (sampleFormat == QAudioFormat::Float) {
                    const float v = reinterpret_cast<const float *>(out.constData())[2 * i + channel];
                    QCOMPARE(v, values[i]);
                } else {
                    const qint16 v = reinterpret_cast<const qint16 *>(out.constData())[2 * i + channel];
                    QCOMPARE(v, qint16(std::lround(values[i] * 32767.0f)));
                }
            }
        }
        QCOMPARE(clip.durationUs(), qint64(values.size()) * 1000000 / 44100);

        // A stored value cut inside a sample: the whole samples play, the rest is left out.
        const PcmClip cut = TakeSound::clipOf(recordfixture::bigEndian(values).left(4 * 3 + 2), sampleFormat);
        QCOMPARE(cut.pcm, out.left(3 * frameBytes));
        // Nothing to play.
        QVERIFY(!TakeSound::clipOf({}, sampleFormat).isValid());
        QVERIFY(!TakeSound::clipOf("abc", sampleFormat).isValid());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestRecordRules test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_record_rules.moc"
