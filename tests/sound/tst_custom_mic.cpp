// The recorder over the microphone test feed: known samples in, the caller's buffer read back.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include "custommic.h"
#include "microphonetestfeed.h"

using platform::Microphone;
using platform::MicrophoneTestFeed;
using Permission = Microphone::Permission;

namespace {
// Each value takes four bytes, so value i starts at byte 4 * i. The array is left uninitialized
// because the loop overwrites every byte. 1.0f becomes 3F 80 00 00, and an empty list gives an
// empty array.
QByteArray bigEndianFloats(const QList<float> &values)
{
    QByteArray out(values.size() * 4, Qt::Uninitialized);
    for (qsizetype i = 0; i < values.size(); ++i)
        qToBigEndian<float>(values[i], out.data() + 4 * i);
    return out;
}
// What gain 60 makes of a sample (50 passes it unchanged).
float gained(float v)
{
    // 60 / 50.0 is 1.2, so 0.25 becomes about 0.3, while 0.9 would reach 1.08 and is clamped to 1.
    // The tests compare bytes rather than nearly equal numbers, so the rounding to float here has
    // to match the microphone's exactly.
    return std::clamp(v * float(60 / 50.0), -1.0f, 1.0f);
}
} // namespace

// Every test starts with a newly installed feed and no recorder; the first getInstance call
// creates one. Samples pushed into the feed pass through the microphone's gain and silence level
// to the recorder, which appends them to the buffer named in startRecord. The pushes are checked
// straight away, without an event loop, so delivery has to stay synchronous.
class TestCustomMic : public QObject {
    Q_OBJECT
    MicrophoneTestFeed *feed() { return MicrophoneTestFeed::current(); }
    // This creates the recorder when there is none, so a test that needs another permission or
    // input factory must set it up before the first call.
    Microphone *mic() { return CustomMic::getInstance()->microphone(); }

private slots:
    // Access is granted by default. The permission tests install again with Unknown before they
    // touch the recorder.
    void init() { MicrophoneTestFeed::install(Permission::Granted); }
    void cleanup()
    {
        // Asking existing() rather than getInstance() keeps the cleanup from creating a recorder
        // merely to clean it, for instance after the token test.
        if (murrin::SingleInstance<CustomMic>::existing())
            murrin::SingleInstance<CustomMic>::existing()->cleanAll();
        // No event loop runs between tests, so deletions left to deleteLater are carried out here,
        // before the feed is uninstalled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MicrophoneTestFeed::uninstall();
    }

    void settingsAppliedAtCreation()
    {
        CustomMic *rec = CustomMic::getInstance();
        QVERIFY(murrin::SingleInstance<CustomMic>::existing() == rec);
        QVERIFY(CustomMic::getInstance() == rec);
        QVERIFY(rec->microphone());
        // The rate is set as 44 but means 44100 samples a second, not 44000.
        QCOMPARE(mic()->rate(), 44);
        QCOMPARE(mic()->sampleRate(), 44100);
        QCOMPARE(mic()->gain(), 60.0);
        QCOMPARE(mic()->silenceLevel(), 100.0);
        QCOMPARE(mic()->silenceTimeout(), 0);
        QCOMPARE(rec->canRecord, false);
        // Nothing is captured before a recording asks for samples.
        QVERIFY(!feed()->running());
    }

    void samplesAreBigEndianFloatsInOrder()
    {
        CustomMic *rec = CustomMic::getInstance();
        QByteArray take;
        rec->startRecord(&take);
        QCOMPARE(rec->canRecord, true);
        QVERIFY(feed()->running());
        QCOMPARE(feed()->sampleRate(), 44100);
        // Starting lowers the level from its idle 100 to 0, which lets the zero samples below
        // through.
        QCOMPARE(mic()->silenceLevel(), 0.0);
        // Silence included: every sample is kept.
        const QList<float> first{0.0f, 0.0f, 0.25f, -0.5f};
        // These values cover both limits: 0.9 times 1.2 is clamped to 1, and -0.125 stays inside
        // the range as -0.15.
        const QList<float> second{1.0f, -1.0f, 0.9f, -0.125f, 0.0f};
        feed()->push(first);
        feed()->push(second);
        QList<float> expected;
        for (float v : first + second)
            expected.append(gained(v));
        QCOMPARE(take, bigEndianFloats(expected));
        // Byte order spelled out: full scale is 3F 80 00 00 and -1 is BF 80 00 00, high byte first.
        QCOMPARE(take.mid(4 * 4, 8), QByteArray::fromHex("3f800000bf800000"));
        QCOMPARE(take.mid(0, 8), QByteArray(8, '\0'));
        QCOMPARE(take.size(), 9 * 4);
    }

    void nothingAppendedAfterStopRecord()
    {
        CustomMic *rec = CustomMic::getInstance();
        QByteArray take;
        rec->startRecord(&take);
        feed()->push({0.1f, 0.2f});
        // Another listener keeps the microphone delivering, as samples already in flight would.
        int delivered = 0;
        // The counter goes up once per signal, not per sample, so one push of two samples counts
        // as 1.
        connect(mic(), &Microphone::sampleData, this, [&] { ++delivered; });
        rec->stopRecord();
        QCOMPARE(rec->canRecord, false);
        QCOMPARE(mic()->silenceLevel(), 100.0);
        QCOMPARE(mic()->silenceTimeout(), 0);
        // The copy shares its data with take until one of them is written to, so a late append to
        // take would leave kept unchanged and show up in the comparison.
        const QByteArray kept = take;
        // stopRecord has put the level at 100, which would hold back the push by itself. Lowering
        // it again makes the samples really arrive, so the unchanged buffer proves that the
        // recorder ignores them.
        mic()->setSilenceLevel(0, 0);
        feed()->push({0.3f, 0.4f});
        QCOMPARE(delivered, 1);
        QCOMPARE(take, kept);
        QCOMPARE(take.size(), 2 * 4);
        // The lambda refers to a local counter, while its context object outlives this function,
        // so the connection has to end here.
        disconnect(mic(), nullptr, this, nullptr);
    }

    void silenceLevelHundredDeliversNothing()
    {
        // After stopRecord the microphone never counts as active.
        CustomMic *rec = CustomMic::getInstance();
        int delivered = 0;
        connect(mic(), &Microphone::sampleData, this, [&] { ++delivered; });
        rec->stopRecord();
        // Even full-scale samples stay below the threshold at level 100, although a listener is
        // connected.
        feed()->push({1.0f, 1.0f, 1.0f});
        QCOMPARE(delivered, 0);
        disconnect(mic(), nullptr, this, nullptr);
    }

    void stopWithoutStartIsHarmless()
    {
        CustomMic *rec = CustomMic::getInstance();
        rec->stopRecord();
        rec->stopRecord();
        QCOMPARE(rec->canRecord, false);
        QCOMPARE(mic()->silenceLevel(), 100.0);
        QVERIFY(!feed()->running());
    }

    void theBufferGivenLastWins()
    {
        CustomMic *rec = CustomMic::getInstance();
        QByteArray first, second;
        rec->startRecord(&first);
        rec->startRecord(&second);
        feed()->push({0.5f, -0.25f});
        QVERIFY(first.isEmpty());
        // One collection handler: each sample once.
        QCOMPARE(second, bigEndianFloats({gained(0.5f), gained(-0.25f)}));
        // A second connection made by the second startRecord would append each sample twice.
        QCOMPARE(mic()->sampleListeners(), 1);
    }

    void recordingAgainAfterStop()
    {
        CustomMic *rec = CustomMic::getInstance();
        QByteArray first, second;
        rec->startRecord(&first);
        feed()->push({0.5f});
        rec->stopRecord();
        QVERIFY(!feed()->running());
        rec->startRecord(&second);
        QVERIFY(feed()->running());
        feed()->push({-0.5f});
        // The first buffer is checked only after the second recording, which shows that the later
        // samples did not reach it.
        QCOMPARE(first, bigEndianFloats({gained(0.5f)}));
        QCOMPARE(second, bigEndianFloats({gained(-0.5f)}));
    }

    void cleanAllThenAFreshRecorder()
    {
        CustomMic *rec = CustomMic::getInstance();
        // A QPointer turns null when its object is destroyed, which tells real deletion apart from
        // mere release of the instance.
        QPointer<CustomMic> old = rec;
        QByteArray take;
        rec->startRecord(&take);
        QPointer<MicrophoneTestFeed> oldFeed = feed();
        // The recording is deliberately still running, so cleanAll has to end it without a
        // stopRecord before it.
        rec->cleanAll();
        QVERIFY(!murrin::SingleInstance<CustomMic>::existing());
        // The feed may be gone already or still await its deferred deletion, but it must not be
        // capturing.
        QVERIFY(!oldFeed || !oldFeed->running());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QVERIFY(!oldFeed);

        CustomMic *fresh = CustomMic::getInstance();
        QVERIFY(fresh->microphone());
        // The new recorder gets a new feed without another install.
        QVERIFY(feed() != nullptr);
        QCOMPARE(fresh->microphone()->rate(), 44);
        QCOMPARE(fresh->microphone()->gain(), 60.0);
        QCOMPARE(fresh->microphone()->silenceLevel(), 100.0);
        QCOMPARE(fresh->canRecord, false);
        QByteArray next;
        fresh->startRecord(&next);
        feed()->push({0.25f});
        QCOMPARE(next, bigEndianFloats({gained(0.25f)}));
        QVERIFY(take.isEmpty());
    }

    void creationWithoutTheTokenIsRefused()
    {
        bool refused = false;
        try {
            CustomMic::createWithoutToken();
        } catch (const SingleInstanceError &e) {
            refused = true;
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("单例模式"));
        }
        // Without the flag a call that throws nothing would skip the catch block and pass
        // unnoticed.
        QVERIFY(refused);
        QCOMPARE(CustomMic::singleInstanceText(), QStringLiteral("单例模式"));
        QVERIFY(!murrin::SingleInstance<CustomMic>::existing());
    }

    void permissionRefusedLeavesTheBufferEmpty()
    {
        MicrophoneTestFeed::install(Permission::Unknown);
        CustomMic *rec = CustomMic::getInstance();
        // Not granted yet: the settings wait for the answer.
        QCOMPARE(mic()->rate(), 8);
        QByteArray take;
        rec->startRecord(&take);
        // canRecord tells that a recording was started, not that samples can arrive: it is true
        // here while the permission is still open.
        QCOMPARE(rec->canRecord, true);
        QVERIFY(MicrophoneTestFeed::permissionPending());
        QCOMPARE(MicrophoneTestFeed::requestCount(), 1);
        feed()->push({0.5f});
        QVERIFY(take.isEmpty());
        // A second start while the question is open: the request fails quietly.
        rec->startRecord(&take);
        QCOMPARE(MicrophoneTestFeed::requestCount(), 2);
        feed()->answerPermission(false);
        feed()->push({0.5f, 0.5f});
        rec->stopRecord();
        QVERIFY(take.isEmpty());
        // The rate is still 8 after the refusal, since the recorder's own settings are applied
        // only once access is granted.
        QCOMPARE(mic()->rate(), 8);
        // Refused for good: later recordings stay empty too.
        QByteArray again;
        rec->startRecord(&again);
        feed()->push({0.5f});
        rec->stopRecord();
        QVERIFY(again.isEmpty());
    }

    void permissionGrantedWhileRecording()
    {
        MicrophoneTestFeed::install(Permission::Unknown);
        CustomMic *rec = CustomMic::getInstance();
        QByteArray take;
        rec->startRecord(&take);
        feed()->push({0.5f});
        QVERIFY(take.isEmpty());
        // The answer applies the waiting settings to the recording already under way. The 0.5
        // pushed before it is lost, so take ends up with two samples, about 0.6 and -0.6.
        feed()->answerPermission(true);
        QCOMPARE(mic()->rate(), 44);
        QCOMPARE(mic()->gain(), 60.0);
        QCOMPARE(feed()->sampleRate(), 44100);
        // The recording that was started goes on: samples arrive once access is granted.
        feed()->push({0.5f, -0.5f});
        QCOMPARE(take, bigEndianFloats({gained(0.5f), gained(-0.5f)}));
        rec->stopRecord();
        QCOMPARE(mic()->silenceLevel(), 100.0);
    }

    void noMicrophoneDoesNothing()
    {
        // The factory must be replaced before the recorder is created. microphone() is then null,
        // so mic() must not be dereferenced in this test.
        Microphone::setInputFactory([]() -> platform::MicrophoneInput * { return nullptr; });
        CustomMic *rec = CustomMic::getInstance();
        QVERIFY(!rec->microphone());
        QByteArray take;
        rec->startRecord(&take);
        rec->stopRecord();
        rec->startRecord(&take);
        QVERIFY(take.isEmpty());
        // Unlike a start with the permission pending, a start without a microphone leaves
        // canRecord false.
        QCOMPARE(rec->canRecord, false);
        rec->cleanAll();
        QVERIFY(!murrin::SingleInstance<CustomMic>::existing());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestCustomMic test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_custom_mic.moc"
