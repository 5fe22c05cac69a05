// The record tab in its real look, touched where a finger would touch it: holding and sliding off
// the record button, stepping, the help panel and the back key, the pictures each state shows,
// the hint without a microphone, the cue after a take with no voice, and finger-sized targets
// that answer every touch.
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTest>

#include "config.h"
#include "itemfinder.h"
#include "mp3player.h"
#include "recordfixture.h"
#include "recordsounds.h"
#include "settingsstore.h"

using platform::MicrophoneTestFeed;
using Permission = platform::Microphone::Permission;
using recordfixture::Voice;

class TestRecordScene : public QObject {
    Q_OBJECT

    QString m_dataDir;
    int m_storeNumber = 0;
    recordfixture::Lists m_lists;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    RecordView *m_tab = nullptr;

    QQuickItem *item(const QString &name) const { return itemfinder::find(m_window, name); }
    bool shown(const QString &name) const { return itemfinder::shown(item(name)); }
    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target && itemfinder::shown(target), qPrintable(name));
        itemfinder::tap(target);
    }
    RecordControlGroup *controls() const { return m_tab->controlGroup(); }
    RecordProgressGroup *progress() const { return m_tab->progressGroup(); }
    // Which of the record button's pictures show.
    QStringList recordPictures() const
    {
        QStringList out;
        for (const char *name : {"startRecordPng", "recordingPng", "reRecordPng", "recordOffPng"})
            if (shown(QLatin1String(name)))
                out << QLatin1String(name);
        return out;
    }
    void build(Permission permission = Permission::Granted, QSize size = {414, 736})
    {
        teardown();
        MicrophoneTestFeed::install(permission);
        SettingsStore::openShared(m_dataDir + QStringLiteral("/scene%1.sqlite").arg(++m_storeNumber));
        m_engine = new QQmlApplicationEngine;
        m_window = recordfixture::loadScene(m_engine, size.width(), size.height());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_tab = qobject_cast<RecordView *>(item(QStringLiteral("recordTab")));
        QVERIFY(m_tab);
        QVERIFY(controls() && progress());
        m_tab->start(m_lists.pictures, m_lists.lines);
        QTest::qWait(50);
    }
    void teardown()
    {
        delete m_engine;
        m_engine = nullptr;
        m_window = nullptr;
        m_tab = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettingsStore::closeShared();
        MicrophoneTestFeed::uninstall();
    }

    // Holds the record button while the voice gives the feed the given number of batches.
    void holdWhile(Voice &voice, int batches)
    {
        QQuickItem *record = item(QStringLiteral("record"));
        itemfinder::press(record);
        QVERIFY(m_tab->recording());
        for (int i = 0; i < batches; ++i)
            voice.pushBatch();
        QTRY_VERIFY(m_tab->recordTimes() >= quint32(batches));
        itemfinder::release(record);
        QVERIFY(!m_tab->recording());
    }
    // The no-voice cue: shown over the line with its words and a moving ear, and said aloud.
    void expectTheCue()
    {
        QVERIFY(m_tab->heardNothing());
        QTRY_VERIFY(shown(QStringLiteral("noVoiceCue")));
        QCOMPARE(item(QStringLiteral("noVoiceText"))->property("text").toString(),
                 QStringLiteral("没听到声音，再试一次"));
        QQuickItem *ear = item(QStringLiteral("noVoiceEar"));
        QVERIFY(itemfinder::shown(ear));
        QTRY_COMPARE(ear->property("status").toInt(), 1); // Image.Ready
        QSignalSpy moved(ear, &QQuickItem::rotationChanged);
        QTRY_VERIFY(moved.count() > 2);
        QVERIFY(m_tab->cueSound()->mp3Url().endsWith(RecordView::NO_VOICE_SOUND));
        QVERIFY(m_tab->cueSound()->state() != Mp3Player::State::Idle);
    }

private slots:
    void initTestCase()
    {
        m_dataDir = qEnvironmentVariable("MURRIN_TEST_DATA", QDir::tempPath()) + QStringLiteral("/scene");
        QDir(m_dataDir).removeRecursively();
        QDir().mkpath(m_dataDir);
        m_lists = recordfixture::fromContent(599, QStringLiteral("01"));
        QCOMPARE(m_lists.lines.size(), 4);
    }
    void cleanup() { teardown(); }

    // Holding the button records; the finger sliding off ends the take exactly as a lift does,
    // and the lift that follows sends nothing more.
    void holdThenSlideOff()
    {
        build();
        QCOMPARE(recordPictures(), QStringList{"startRecordPng"});
        QQuickItem *record = item(QStringLiteral("record"));
        QSignalSpy sent(controls(), &RecordControlGroup::recordControl);
        Voice voice;
        itemfinder::press(record);
        QVERIFY(m_tab->recording());
        QCOMPARE(recordPictures(), QStringList{"recordingPng"});
        voice.start();
        QTRY_VERIFY(m_tab->recordTimes() >= 3);
        voice.stop();
        const QPoint outside = itemfinder::centreOf(record) + QPoint(int(record->width()), 0);
        QTest::mouseMove(m_window, itemfinder::centreOf(record) + QPoint(int(record->width() / 4), 0));
        QVERIFY(m_tab->recording());
        QTest::mouseMove(m_window, outside);
        QVERIFY(!m_tab->recording());
        QCOMPARE(sent.count(), 2);
        QCOMPARE(recordPictures(), QStringList{"reRecordPng"});
        QCOMPARE(
            Config::per()->get(QStringLiteral("01recordObj00")).toMap().value("recordByte").toByteArray(),
            voice.expectedTake());
        QVERIFY(shown(QStringLiteral("recordPlay")));
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, outside);
        QCOMPARE(sent.count(), 2);
        // A lift on the button itself ends a take too.
        itemfinder::press(record);
        voice.start();
        QTRY_VERIFY(m_tab->recordTimes() >= 2);
        voice.stop();
        itemfinder::release(record);
        QVERIFY(!m_tab->recording());
        QCOMPARE(sent.count(), 4);
    }

    // A take with no voice in it (a child who said nothing, a muted microphone, or one that
    // delivers nothing) is not kept: the earlier take stays as it was, nothing plays it, and the
    // child sees and hears a cue to try again; a new press ends the cue at once.
    void aTakeWithNoVoiceIsNotKept()
    {
        build();
        QVERIFY(!shown(QStringLiteral("noVoiceCue")));
        const QString key = QStringLiteral("01recordObj00");
        Voice speaking;
        holdWhile(speaking, 5);
        const QByteArray earlier = speaking.expectedTake();
        const quint32 earlierTimes = m_tab->times();
        QCOMPARE(Config::per()->get(key).toMap().value("recordByte").toByteArray(), earlier);
        QTRY_VERIFY_WITH_TIMEOUT(!progress()->recordActive(), 5000);
        QVERIFY(!m_tab->heardNothing());

        Voice silence(440, 0.0f);
        holdWhile(silence, 8);
        expectTheCue();
        QCOMPARE(Config::per()->get(key).toMap().value("recordByte").toByteArray(), earlier);
        QCOMPARE(m_tab->recordByte(), earlier);
        QCOMPARE(m_tab->times(), earlierTimes);
        QVERIFY(!m_tab->takeSound()->playing());
        QVERIFY(!progress()->recordActive());
        QVERIFY(shown(QStringLiteral("recordPlay")));
        QCOMPARE(progress()->recordNum(), 1.0);
        QCOMPARE(recordPictures(), QStringList{"reRecordPng"});
        // The cue goes by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("noVoiceCue")), RecordView::NO_VOICE_MS + 2000);
        QVERIFY(!m_tab->heardNothing());

        // Hardly above silence is still no voice: the hum of a muted microphone.
        tap(QStringLiteral("nextRecord"));
        const QString nextKey = QStringLiteral("01recordObj01");
        Voice hum(50, 0.01f);
        holdWhile(hum, 6);
        expectTheCue();
        QVERIFY(!Config::per()->contains(nextKey));
        QVERIFY(!shown(QStringLiteral("recordPlay")));
        QCOMPARE(recordPictures(), QStringList{"startRecordPng"});
        // The next press ends the cue, and a microphone that delivers nothing gets the cue again.
        itemfinder::press(item(QStringLiteral("record")));
        QVERIFY(!m_tab->heardNothing());
        QCOMPARE(m_tab->cueSound()->state(), Mp3Player::State::Idle);
        QTRY_VERIFY(m_tab->recordTimes() >= 3);
        itemfinder::release(item(QStringLiteral("record")));
        expectTheCue();
        QVERIFY(!Config::per()->contains(nextKey));
        // A voice is kept again, and the cue is gone.
        holdWhile(speaking, 4);
        QVERIFY(!m_tab->heardNothing());
        QTRY_VERIFY(!shown(QStringLiteral("noVoiceCue")));
        QVERIFY(Config::per()->contains(nextKey));
    }

    // At every phone, also the smallest with a banner below, the line's picture is as large as its
    // card allows, above its text or beside it, and the card is as tall as what it holds.
    void thePictureUsesTheCard_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x960") << QSize(640, 960);
        QTest::newRow("640x960, a banner") << QSize(640, 885);
        QTest::newRow("414x736") << QSize(414, 736);
        QTest::newRow("414x896") << QSize(414, 896);
        QTest::newRow("683x911") << QSize(683, 911);
    }
    void thePictureUsesTheCard()
    {
        QFETCH(QSize, size);
        build(Permission::Granted, size);
        QQuickItem *picture = item(QStringLiteral("pictureGroup"));
        QQuickItem *label = item(QStringLiteral("subLabel"));
        QQuickItem *card = item(QStringLiteral("lineCard"));
        QVERIFY(picture && label && card);
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QVERIFY(itemfinder::drawn(m_window));
        const auto rectOf = [](QQuickItem *i) {
            return i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        };
        const QSizeF painted(picture->property("paintedWidth").toDouble(),
                             picture->property("paintedHeight").toDouble());
        const QRectF cardRect = rectOf(card);
        const QRectF pictureRect(rectOf(picture).center() - QPointF(painted.width(), painted.height()) / 2,
                                 painted);
        const QRectF text = rectOf(label);
        const double share = painted.width() * painted.height() / (cardRect.width() * cardRect.height());
        qInfo("%dx%d: the picture is %.0fx%.0f on a %.0fx%.0f card (%.0f%%)", size.width(), size.height(),
              painted.width(), painted.height(), cardRect.width(), cardRect.height(), 100 * share);
        // As large as the card lets it be: as wide as the card, or as tall as the card leaves it
        // beside or above the text.
        const double dp = m_tab->property("dp").toDouble();
        const double margins = 2 * 8 * dp + 2;
        const bool beside = text.left() >= pictureRect.right();
        const double tallest = cardRect.height() - (beside ? 0 : text.height() + 8 * dp);
        QVERIFY2(painted.width() >= cardRect.width() - margins - (beside ? text.width() + 8 * dp : 0) ||
                     painted.height() >= tallest - margins,
                 qPrintable(QStringLiteral("%1x%2").arg(painted.width()).arg(painted.height())));
        QVERIFY(cardRect.contains(pictureRect));
        QVERIFY(cardRect.contains(text));
        QVERIFY(!pictureRect.intersects(text));
        // No empty band: what the card holds spans it, its margins aside.
        const QRectF held = pictureRect.united(text);
        QVERIFY2(cardRect.height() - held.height() <= 20 * dp,
                 qPrintable(QStringLiteral("%1 of %2").arg(held.height()).arg(cardRect.height())));
    }

    void stepsByTouch()
    {
        build();
        QVERIFY(!shown(QStringLiteral("preRecord")));
        QVERIFY(shown(QStringLiteral("nextRecord")));
        auto *picture = item(QStringLiteral("pictureGroup"));
        auto *label = item(QStringLiteral("subLabel"));
        QVERIFY(picture && label);
        const auto expect = [&](int p, int l) {
            const QVariantMap line = m_lists.lines.at(p).toList().at(l).toMap();
            QCOMPARE(label->property("text").toString(), line.value(lesson::C_SUB).toString());
            QCOMPARE(picture->property("source").toUrl(),
                     QUrl(m_lists.pictures.at(p).toMap().value(lesson::PICTURE).toString()));
        };
        expect(0, 0);
        for (int i = 0; i < 3; ++i)
            tap(QStringLiteral("nextRecord"));
        expect(1, 0);
        QVERIFY(shown(QStringLiteral("preRecord")));
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        tap(QStringLiteral("preRecord"));
        expect(0, 2);
        // To the lesson's last line: next goes.
        for (int i = 0; i < 9; ++i)
            tap(QStringLiteral("nextRecord"));
        expect(3, 2);
        QVERIFY(!shown(QStringLiteral("nextRecord")));
        QVERIFY(shown(QStringLiteral("preRecord")));
    }

    void helpPanelAndTheBackKey()
    {
        build();
        QVERIFY(!shown(QStringLiteral("playOverGroup")));
        tap(QStringLiteral("message"));
        QTRY_VERIFY(shown(QStringLiteral("playOverGroup")));
        // The back key closes the panel first, then has nothing of the tab's to close.
        QVERIFY(m_tab->closeTopmost());
        QTRY_VERIFY(!shown(QStringLiteral("playOverGroup")));
        QVERIFY(!m_tab->closeTopmost());
        tap(QStringLiteral("message"));
        QTRY_VERIFY(shown(QStringLiteral("playOverGroup")));
        // A tap anywhere on the panel closes it.
        tap(QStringLiteral("playOverGroup"));
        QTRY_VERIFY(!shown(QStringLiteral("playOverGroup")));
        QVERIFY(!m_tab->helpVisible());
    }

    // Refused or absent, the microphone leaves the record button off with a hint; a press on it
    // still answers with a shake, and records nothing.
    void withoutTheMicrophone()
    {
        build(Permission::Denied);
        QVERIFY(shown(QStringLiteral("micHint")));
        QCOMPARE(item(QStringLiteral("micHint"))->property("text").toString(),
                 QStringLiteral("需要打开麦克风才能录音哦"));
        QCOMPARE(recordPictures(), QStringList{"recordOffPng"});
        QQuickItem *face = item(QStringLiteral("recordFace"));
        QVERIFY(face);
        QSignalSpy shook(face, &QQuickItem::rotationChanged);
        itemfinder::press(item(QStringLiteral("record")));
        itemfinder::release(item(QStringLiteral("record")));
        QVERIFY(!m_tab->recording());
        QTRY_VERIFY(shook.count() > 0);
        QVERIFY(shown(QStringLiteral("musicPlay")));

        build(Permission::Granted);
        QVERIFY(!shown(QStringLiteral("micHint")));
    }

    // Every control is at least 48 dp and moves under the finger.
    void fingerSizedTargets()
    {
        build();
        Voice voice;
        itemfinder::press(item(QStringLiteral("record")));
        voice.pushBatch();
        QTRY_VERIFY(m_tab->recordTimes() >= 1);
        itemfinder::release(item(QStringLiteral("record")));
        tap(QStringLiteral("nextRecord"));
        const double dp = m_tab->property("dp").toDouble();
        QVERIFY(dp > 0);
        for (const char *name : {"preRecord", "record", "nextRecord", "musicPlay", "message"}) {
            QQuickItem *target = item(QLatin1String(name));
            QVERIFY2(target && itemfinder::shown(target), name);
            QVERIFY2(target->width() >= 48 * dp && target->height() >= 48 * dp, name);
        }
        tap(QStringLiteral("preRecord"));
        QQuickItem *takeButton = item(QStringLiteral("recordPlay"));
        QVERIFY(itemfinder::shown(takeButton));
        QVERIFY(takeButton->width() >= 48 * dp);
        // The play buttons answer the finger coming down.
        itemfinder::press(takeButton);
        QVERIFY(progress()->recordActive());
        QVERIFY(m_tab->takeSound()->playing());
        itemfinder::release(takeButton);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestRecordScene test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_record_scene.moc"
