// The whole app walked as a child walks it, through every mode: the app built as the executable
// builds it, lessons from nginx serving content/, what a child hears measured at the null sink of
// a sound server of this test alone, and the ad network the scripted extension. At every step
// what a child would see and hear, the back key out of every screen to the exit prompt, and not
// one QML warning or error in the log.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QVideoSink>
#include <QtMath>

#include "chartlist.h"
#include "controlgame.h"
#include "custommovepicture.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "download.h"
#include "downloadfromserver.h"
#include "ear.h"
#include "gameovergroup.h"
#include "handwritegroup.h"
#include "handwriteui.h"
#include "heardmain.h"
#include "micvoice.h"
#include "playgamegroup.h"
#include "qmllog.h"
#include "recordprogressgroup.h"
#include "recordsounds.h"
#include "scoreranklist.h"
#include "slidebar.h"
#include "step.h"
#include "subgroup.h"
#include "subitemrender.h"
#include "subtitlerows.h"
#include "videogroup.h"
#include "wholeapp.h"
#include "wrongranklist.h"

using itemfinder::shown;
using subtitlerows::rowOf;

namespace {

// A lesson's subtitle of one line as the document on the server has it (study language, then
// local language and pronunciation).
QString documentSubtitle(int lessonId, int picture, int line)
{
    QFile file(QStringLiteral(MURRIN_CONTENT_DIR "/murrin/json/%1.json").arg(lessonId));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray slides = QJsonDocument::fromJson(file.readAll())
                                  .object()
                                  .value("content")
                                  .toObject()
                                  .value("slides")
                                  .toArray();
    const QVariantList subtitles = slides.at(picture)
                                       .toObject()
                                       .value("dialogLines")
                                       .toArray()
                                       .at(line)
                                       .toObject()
                                       .value("dialogLineSubtitles")
                                       .toArray()
                                       .toVariantList();
    QString study, combined;
    DownLoadFromServer::combineSubtitles(subtitles, 1, &study, &combined);
    return combined;
}

// More than half covered by the handwriting pen (blue well above red).
// A right stroke's green (#21B557), which the letter pictures do not use.
bool isRightStroke(const QColor &c)
{
    return c.green() >= 150 && c.red() <= 90 && c.blue() <= 130;
}

} // namespace

class TestWalk : public QObject {
    Q_OBJECT

    wholeapp::App m_app;
    ear::Ear m_ear;

    QQuickWindow *window() const { return m_app.window(); }
    QQuickItem *item(const QString &name) const { return m_app.item(name); }
    MurrinView *home() const { return m_app.home(); }
    void tap(QQuickItem *target, const QString &what)
    {
        QVERIFY2(target, qPrintable(what));
        // Where the child sees it: positioners lay out at the frame.
        itemfinder::drawn(window());
        QVERIFY2(shown(target), qPrintable(what + QStringLiteral(" is not shown")));
        itemfinder::tap(target);
    }
    void tap(const QString &name) { tap(item(name), name); }
    void tapInLesson(const QString &name) { tap(m_app.lessonPart(name), name); }
    void press(QQuickItem *target)
    {
        itemfinder::press(target);
        itemfinder::release(target);
    }

    // A picture of the window for a person to look at.
    void snap(const QString &name)
    {
        itemfinder::drawn(window());
        QDir().mkpath(QStringLiteral(MURRIN_SCREENSHOT_DIR));
        QVERIFY(window()->grabWindow().save(QStringLiteral(MURRIN_SCREENSHOT_DIR "/walk-%1.png").arg(name)));
    }

    // From anywhere: the back key, one press at a time, to the exit prompt; the prompt cancelled
    // leaves the home screen as it was.
    void backOutToTheExitPrompt(int expectedPresses)
    {
        const int presses = m_app.backToExitPrompt();
        QCOMPARE(presses, expectedPresses);
        QVERIFY(shown(item(QStringLiteral("exitConfirm"))) && shown(item(QStringLiteral("exitCancel"))));
        // A second back while the prompt shows changes nothing.
        m_app.back();
        QVERIFY(m_app.exitPromptShown());
        tap(QStringLiteral("exitCancel"));
        QVERIFY(!home()->exitPromptVisible());
        QCOMPARE(m_app.depth(), 1);
        const qsizetype from = m_ear.now();
        QVERIFY2(m_ear.quietFor(300), qPrintable(m_ear.describe(from)));
    }

    // A child's finger sweeps the chart up (towards its end) or down.
    void sweepChart(int direction)
    {
        QQuickItem *list = item(QStringLiteral("imageList"));
        const QPoint from = itemfinder::centreOf(list) + QPoint(0, direction * int(list->height() / 3));
        const QPoint to = from - QPoint(0, direction * int(list->height() * 2 / 3));
        itemfinder::drag(window(), from, to, 12, 8);
        wholeapp::runUntil([&] { return !list->property("moving").toBool(); }, 5000);
    }
    // Whole in the chart's visible part.
    bool inChart(QQuickItem *cell) const
    {
        QQuickItem *list = item(QStringLiteral("imageList"));
        if (!cell || !list || !shown(cell))
            return false;
        const QRectF r = cell->mapRectToItem(list, QRectF(0, 0, cell->width(), cell->height()));
        return r.top() >= 0 && r.bottom() <= list->height();
    }
    void swipeLesson(int direction)
    {
        QQuickItem *area = m_app.lessonPart(QStringLiteral("swipeArea"));
        QVERIFY(area);
        const QPoint from = itemfinder::centreOf(area);
        itemfinder::drag(window(), from,
                         from + QPoint(int(direction * 0.5 * Config::self()->pictureWidth()), 3));
    }
    // A tap on the uncovered part of the bar's mask, left of the panel.
    void closeSideBar(SlideBar *side)
    {
        QQuickItem *mask = itemfinder::find(side, QStringLiteral("maskRect"));
        QVERIFY(mask && shown(mask));
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          mask->mapToScene(QPointF(20, mask->height() / 2)).toPoint());
        QVERIFY(wholeapp::runUntil([&] { return !side->isOpen() && !side->isMoving(); }, 3000));
        QVERIFY(!mask->isVisible());
    }
    customMovePicture *carousel() const
    {
        return qobject_cast<customMovePicture *>(m_app.lessonPart(QStringLiteral("movePictureGroup")));
    }
    // Swipes on to the last picture and past it.
    void swipeToTheEnd()
    {
        const quint32 lessonPictures = m_app.learn()->allLength();
        for (quint32 i = m_app.learn()->progressNum(); i < lessonPictures; ++i) {
            QVERIFY(wholeapp::runUntil([&] { return !carousel()->isMoving(); }, 5000));
            swipeLesson(-1);
        }
        QVERIFY(wholeapp::runUntil([&] { return !carousel()->isMoving(); }, 5000));
    }
    // The lesson screen is up and its first line has begun.
    // Exactly one subtitle row is lit, the row of the line playing. Asked of the line playing, not
    // of line 0: on a busy machine the check may come a line or two after the first was heard.
    static bool litRowFollowsLine(QQuickItem *subtitles, LearnClassView *learn)
    {
        return wholeapp::runUntil(
            [&] {
                int lit = 0;
                for (subItemRender *row : subtitlerows::rowsOf(subtitles))
                    lit += row->isSelected() ? 1 : 0;
                subItemRender *current = rowOf(subtitles, int(learn->playDialogueNum()));
                return lit == 1 && current && current->isSelected();
            },
            3000);
    }
    static QString subtitleState(QQuickItem *subtitles, LearnClassView *learn)
    {
        QStringList rows;
        for (subItemRender *row : subtitlerows::rowsOf(subtitles))
            rows << QStringLiteral("%1%2").arg(row->itemIndex()).arg(row->isSelected() ? "*" : "");
        return QStringLiteral("selected %1, rows [%2], line %3.%4 %5")
            .arg(subtitles ? subtitles->property("currentIndex").toInt() : -2)
            .arg(rows.join(u' '))
            .arg(learn->progressNum())
            .arg(learn->playDialogueNum())
            .arg(learn->lineUrl());
    }
    void lessonBegins(const QString &title)
    {
        QVERIFY2(wholeapp::runUntil([&] { return m_app.depth() == 2 && m_app.settled(); }, 30000),
                 "no lesson screen");
        QVERIFY(m_app.lesson());
        QCOMPARE(m_app.lesson()->title(), title);
        QVERIFY(wholeapp::runUntil([&] { return m_app.learn()->running(); }, 5000));
        QVERIFY(wholeapp::runUntil([&] { return !m_app.learn()->lineUrl().isEmpty(); }, 5000));
    }

private slots:
    void initTestCase()
    {
        qmllog::install();
        {
            // The log hears QML: a binding to a name that does not exist is reported.
            QQmlEngine engine;
            QQmlComponent broken(&engine);
            broken.setData("import QtQuick\nItem { width: noSuchName }",
                           QUrl(QStringLiteral("qrc:/walk_check.qml")));
            std::unique_ptr<QObject> made(broken.create());
            QVERIFY(made);
            const QStringList heard = qmllog::take();
            QVERIFY2(heard.size() == 1 && heard.first().contains(QLatin1String("noSuchName")),
                     qPrintable(heard.join(QLatin1Char('\n'))));
        }
        QVERIFY(m_app.start({}));
        QVERIFY(m_ear.start());
        QTRY_COMPARE(Config::self()->ac()->count(), 15);
        QVERIFY(m_ear.quietFor(300));
    }
    void cleanupTestCase()
    {
        m_ear.stop();
        m_app.stop();
        QVERIFY2(qmllog::take().isEmpty(), "QML logged while closing");
    }
    // Not one QML warning or error at any step.
    void cleanup()
    {
        // After a failed step, the next starts from the home screen all the same.
        if (QTest::currentTestFailed() && m_app.backToExitPrompt() >= 0) {
            itemfinder::tap(item(QStringLiteral("exitCancel")));
            if (home()->slideBar()->isOpen())
                home()->slideBar()->maskTap();
            wholeapp::runUntil([&] { return !home()->gameVisible() && !home()->slideBar()->isMoving(); },
                               3000);
        }
        const QStringList logged = qmllog::take();
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

    void theAppOpensOnTheChart()
    {
        QCOMPARE(home()->state(), QStringLiteral("videoSelect"));
        QVERIFY(shown(item(QStringLiteral("cell01"))));
        QVERIFY(shown(item(QStringLiteral("topNavigator"))));
        for (const char *mode : {"video", "learn", "game", "write"})
            QVERIFY2(shown(itemfinder::find(home(), QLatin1String(mode))), mode);
        QVERIFY(!shown(item(QStringLiteral("estimateView"))));
        STEP(backOutToTheExitPrompt(1));
    }

    // A letter's video and the alphabet video: seen (frames reach the panel's picture) and heard,
    // paused (a still picture and silence) and resumed, and closed by back.
    void videoMode()
    {
        QVERIFY(wholeapp::runUntil([] { return CustomAdvertise::getInstance()->isCanNet(); }, 10000));
        m_app.tab(QStringLiteral("video"));
        QCOMPARE(Config::self()->playModel(), QStringLiteral("video"));
        qsizetype from = m_ear.now();
        tap(QStringLiteral("cell01"));
        VideoGroup *video = home()->videoUi();
        QVERIFY(video && shown(video));
        QCOMPARE(video->source(), VideoGroup::addressOf(QStringLiteral("A.flv")));
        int frames = 0;
        connect(video->videoSink(), &QVideoSink::videoFrameChanged, video, [&frames] { ++frames; });
        QVERIFY2(wholeapp::runUntil([&] { return frames >= 5; }, 10000), "no picture");
        QVERIFY2(m_ear.heardSince(from), qPrintable(m_ear.describe(from)));

        // A tap on the picture pauses: the paused sign, the picture stands still, silence.
        tap(item(QStringLiteral("localVideo")), QStringLiteral("the picture"));
        QVERIFY(video->stopShown());
        QVERIFY(shown(item(QStringLiteral("videoStopState"))));
        QVERIFY(m_ear.quietFor(400));
        STEP(snap(QStringLiteral("video-paused")));
        const int still = frames;
        wholeapp::run(300);
        QCOMPARE(frames, still);
        // The paused sign resumes.
        from = m_ear.now();
        tap(QStringLiteral("videoStopState"));
        QVERIFY(!video->stopShown());
        QVERIFY(wholeapp::runUntil([&] { return frames > still + 3; }, 5000));
        QVERIFY(m_ear.heardSince(from, 100));
        // Back closes the panel, not the app.
        m_app.back();
        QVERIFY(!shown(video));
        QVERIFY(!Config::self()->videoVisible());
        QVERIFY(!m_app.exitPromptShown());
        QVERIFY(m_ear.quietFor(400));

        // The alphabet video: the chart's last row, reached by sweeping the chart.
        for (int i = 0; i < 8 && !inChart(item(QStringLiteral("videoCell"))); ++i)
            sweepChart(1);
        QVERIFY2(inChart(item(QStringLiteral("videoCell"))), "the video row never came into view");
        from = m_ear.now();
        frames = 0;
        tap(QStringLiteral("videoCell"));
        QVERIFY(shown(video));
        QCOMPARE(video->source(), VideoGroup::addressOf(QStringLiteral("v1/ABC.flv")));
        QVERIFY2(wholeapp::runUntil([&] { return frames >= 5; }, 20000), "no picture of the alphabet video");
        QVERIFY(wholeapp::runUntil([&] { return !video->busyShown(); }, 5000));
        QVERIFY2(m_ear.heardSince(from, 300, 10000), qPrintable(m_ear.describe(from)));
        tap(item(QStringLiteral("localVideo")), QStringLiteral("the picture"));
        QVERIFY(video->stopShown());
        QVERIFY(m_ear.quietFor(400));
        // The panel's own back button closes it.
        tap(itemfinder::find(video, QStringLiteral("backBtn")), QStringLiteral("the panel's back button"));
        QVERIFY(!shown(video));
        QVERIFY(m_ear.quietFor(300));
        for (int i = 0; i < 8 && !inChart(item(QStringLiteral("cell01"))); ++i)
            sweepChart(-1);
        QVERIFY(inChart(item(QStringLiteral("cell01"))));
        STEP(backOutToTheExitPrompt(1));
    }

    // A lesson fetched behind the progress pop-up, its lines heard with their subtitles, the
    // subtitle modes, the class over and the next lesson; then its record tab.
    void learnMode()
    {
        m_app.tab(QStringLiteral("learn"));
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QQuickItem *cell = item(QStringLiteral("cell01"));
        QCOMPARE(cell->property("mark").toDouble(), 0.3);
        bool popUpSeen = false;
        auto watch = connect(home(), &MurrinView::popUpVisibleChanged, this, [&] {
            if (home()->popUpVisible())
                popUpSeen =
                    shown(item(QStringLiteral("popUpProgress"))) && shown(item(QStringLiteral("topMask")));
        });
        const qsizetype from = m_ear.now();
        tap(cell, QStringLiteral("cell01"));
        QVERIFY(wholeapp::runUntil([&] { return popUpSeen; }, 5000));
        STEP(lessonBegins(QStringLiteral("字母 Aa")));
        disconnect(watch);
        QVERIFY(!home()->popUpVisible());
        LearnClassView *learn = m_app.learn();

        // The first line: heard, its subtitle highlighted, as the document has it.
        QVERIFY2(m_ear.heardSince(from, 300), qPrintable(m_ear.describe(from)));
        QQuickItem *subtitles = m_app.lessonPart(QStringLiteral("subGroup"));
        QVERIFY2(litRowFollowsLine(subtitles, learn), qPrintable(subtitleState(subtitles, learn)));
        const int row = int(learn->playDialogueNum());
        QCOMPARE(rowOf(subtitles, row)->subTxt(), documentSubtitle(599, int(learn->progressNum()), row));
        QVERIFY(shown(itemfinder::find(rowOf(subtitles, row), QStringLiteral("selectColor"))));
        // The next line takes the highlight.
        const std::pair first(learn->progressNum(), learn->playDialogueNum());
        QVERIFY(wholeapp::runUntil(
            [&] { return std::pair(learn->progressNum(), learn->playDialogueNum()) != first; }, 10000));
        QVERIFY2(litRowFollowsLine(subtitles, learn), qPrintable(subtitleState(subtitles, learn)));
        STEP(snap(QStringLiteral("lesson")));

        // The subtitle button opens the mode selector beside the list; again, it turns the list
        // off, and once more both come back. The Chinese-only mode shows each line's Chinese text.
        tapInLesson(QStringLiteral("subBtn"));
        QVERIFY(shown(subtitles));
        QVERIFY(shown(m_app.lessonPart(QStringLiteral("controlSub"))));
        tapInLesson(QStringLiteral("subBtn"));
        QVERIFY(!shown(subtitles));
        tapInLesson(QStringLiteral("subBtn"));
        QVERIFY(shown(subtitles));
        QVERIFY(shown(m_app.lessonPart(QStringLiteral("controlSub"))));
        tapInLesson(QStringLiteral("cBtn"));
        QCOMPARE(learn->subNum(), 0u);
        QVERIFY(wholeapp::runUntil(
            [&] {
                return rowOf(subtitles, 0) &&
                       rowOf(subtitles, 0)->subTxt() ==
                           documentSubtitle(599, int(learn->progressNum()), 0).split('\n').at(1);
            },
            3000));
        tapInLesson(QStringLiteral("cjBtn"));
        QCOMPARE(learn->subNum(), 1u);
        QVERIFY(wholeapp::runUntil(
            [&] {
                return rowOf(subtitles, 0) &&
                       rowOf(subtitles, 0)->subTxt() == documentSubtitle(599, int(learn->progressNum()), 0)
                                                            .split('\n')
                                                            .mid(0, 2)
                                                            .join('\n');
            },
            3000));
        // The selector hides itself.
        QVERIFY(
            wholeapp::runUntil([&] { return !shown(m_app.lessonPart(QStringLiteral("controlSub"))); }, 4000));

        // Past the last picture: the class is over, quiet, with its three choices.
        STEP(swipeToTheEnd());
        QVERIFY(learn->playOverVisible());
        QVERIFY(shown(itemfinder::find(learn, QStringLiteral("playOverGroup"))));
        for (const char *choice : {"previous", "replay", "next"})
            QVERIFY2(shown(itemfinder::find(learn, QLatin1String(choice))), choice);
        QVERIFY(m_ear.quietFor(600));
        STEP(snap(QStringLiteral("class-over")));

        // The next lesson is fetched behind the lesson screen's pop-up, then plays.
        QSignalSpy loaded(learn, &LearnClassView::lessonLoaded);
        const qsizetype nextFrom = m_ear.now();
        tap(itemfinder::find(learn, QStringLiteral("next")), QStringLiteral("next"));
        QVERIFY(learn->popUpVisible());
        QVERIFY(shown(itemfinder::find(learn, QStringLiteral("learnPopUp"))));
        QVERIFY(wholeapp::runUntil([&] { return loaded.count() == 1; }, 30000));
        QVERIFY(!learn->popUpVisible());
        QCOMPARE(m_app.lesson()->title(), QStringLiteral("字母 Bb"));
        QVERIFY(wholeapp::runUntil([&] { return !learn->lineUrl().isEmpty(); }, 5000));
        QVERIFY2(m_ear.heardSince(nextFrom, 300), qPrintable(m_ear.describe(nextFrom)));
        QVERIFY2(litRowFollowsLine(subtitles, learn), qPrintable(subtitleState(subtitles, learn)));
        const int nextRow = int(learn->playDialogueNum());
        QCOMPARE(rowOf(subtitles, nextRow)->subTxt().split('\n').mid(0, 2).join('\n'),
                 documentSubtitle(600, int(learn->progressNum()), nextRow).split('\n').mid(0, 2).join('\n'));

        // The record tab: the model line is heard; a take held on the button from the
        // microphone is stored and then heard played back.
        tapInLesson(QStringLiteral("recordTabButton"));
        QCOMPARE(m_app.lesson()->preChoose(), QStringLiteral("record"));
        RecordView *record = m_app.record();
        QVERIFY(record && shown(record));
        QVERIFY(m_ear.heardSince(m_ear.now(), 300));
        QCOMPARE(record->subText(), documentSubtitle(600, 0, 0));
        QVERIFY(wholeapp::runUntil([&] { return record->modelSound()->state() != Mp3Player::State::Playing; },
                                   10000));
        QQuickItem *button = m_app.lessonPart(QStringLiteral("record"));
        QVERIFY(button && shown(button));
        micvoice::Voice voice(440, 0.5f);
        itemfinder::press(button);
        QVERIFY(record->recording());
        QVERIFY(shown(m_app.lessonPart(QStringLiteral("recordingPng"))));
        voice.start();
        QVERIFY(wholeapp::runUntil([&] { return record->recordTimes() >= 12; }, 5000));
        voice.stop();
        const qsizetype playedFrom = m_ear.now();
        itemfinder::release(button);
        QVERIFY(!record->recording());
        const QVariantMap take = Config::per()->get(RecordView::takeKey(QStringLiteral("02"), 0, 0)).toMap();
        QCOMPARE(take.value(RecordView::RECORD_BYTE).toByteArray(), voice.expectedTake());
        QVERIFY(take.value(RecordView::TIMES).toUInt() >= 12);
        QVERIFY2(m_ear.toneSince(440, playedFrom, 600), qPrintable(m_ear.describe(playedFrom)));
        QVERIFY(shown(m_app.lessonPart(QStringLiteral("reRecordPng"))));
        STEP(snap(QStringLiteral("record")));
        // The take button plays it again, once it shows "play" again: its bar follows the take's
        // recorded length, and while it runs a tap stops the take.
        QVERIFY(wholeapp::runUntil(
            [&] { return !record->takeSound()->playing() && !record->progressGroup()->recordActive(); },
            5000));
        const qsizetype againFrom = m_ear.now();
        tapInLesson(QStringLiteral("recordPlay"));
        QVERIFY2(m_ear.toneSince(440, againFrom, 600), qPrintable(m_ear.describe(againFrom)));

        // Back from the record tab: the home screen, the cells of both lessons full.
        STEP(backOutToTheExitPrompt(2));
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QCOMPARE(item(QStringLiteral("cell01"))->property("mark").toDouble(), 1.0);
        QCOMPARE(item(QStringLiteral("cell02"))->property("mark").toDouble(), 1.0);
    }

    // The side bar from the top bar: its two loop switches, and the lesson honouring them at the
    // class's end (the same lesson again, then the next lesson on the device).
    void sideBarAndItsLoopSwitches()
    {
        auto *side = qobject_cast<SlideBar *>(item(QStringLiteral("sideBar")));
        QVERIFY(side && !side->isOpen());
        press(item(QStringLiteral("sideBarBtn")));
        QVERIFY(wholeapp::runUntil([&] { return side->isOpen() && !side->isMoving(); }, 3000));
        QVERIFY(shown(side->localLoop()) && shown(side->allLoop()));
        STEP(snap(QStringLiteral("side-bar")));
        QVERIFY(!Config::self()->isLoopLocal() && !Config::self()->isLoopAll());
        tap(itemfinder::find(side->localLoop(), QStringLiteral("knob")), QStringLiteral("local loop"));
        QVERIFY(Config::self()->isLoopLocal());
        QCOMPARE(side->localLoop()->state(), QStringLiteral("on"));
        // The bar is not in the back key's chain: the exit prompt comes over it.
        STEP(backOutToTheExitPrompt(1));
        QVERIFY(side->isOpen());
        STEP(closeSideBar(side));

        // Lesson 01 on the device opens at once; past its end, it starts again.
        tap(QStringLiteral("cell01"));
        STEP(lessonBegins(QStringLiteral("字母 Aa")));
        LearnClassView *learn = m_app.learn();
        STEP(swipeToTheEnd());
        QVERIFY(!learn->playOverVisible());
        QVERIFY(wholeapp::runUntil([&] { return learn->progressNum() == 0 && !learn->lineUrl().isEmpty(); },
                                   8000));
        QVERIFY(m_ear.heardSince(m_ear.now(), 200));

        // The lesson screen's own side bar: loop all; past the end, the next lesson on the device.
        auto *lessonSide = m_app.lessonSideBar();
        press(m_app.lessonPart(QStringLiteral("sideBarBtn")));
        QVERIFY(wholeapp::runUntil([&] { return lessonSide->isOpen() && !lessonSide->isMoving(); }, 3000));
        QCOMPARE(lessonSide->localLoop()->state(), QStringLiteral("on"));
        tap(itemfinder::find(lessonSide->allLoop(), QStringLiteral("knob")), QStringLiteral("all loop"));
        QVERIFY(Config::self()->isLoopAll());
        QVERIFY(!Config::self()->isLoopLocal());
        QCOMPARE(lessonSide->localLoop()->state(), QStringLiteral("off"));
        STEP(closeSideBar(lessonSide));
        QSignalSpy loaded(learn, &LearnClassView::lessonLoaded);
        STEP(swipeToTheEnd());
        QVERIFY(wholeapp::runUntil([&] { return loaded.count() == 1; }, 10000));
        QCOMPARE(m_app.lesson()->title(), QStringLiteral("字母 Bb"));
        QVERIFY(!learn->playOverVisible());
        QVERIFY(m_ear.heardSince(m_ear.now(), 200));

        // Both switches off again, from the home screen's bar as it was left.
        STEP(backOutToTheExitPrompt(2));
        press(item(QStringLiteral("sideBarBtn")));
        QVERIFY(wholeapp::runUntil([&] { return side->isOpen() && !side->isMoving(); }, 3000));
        QCOMPARE(side->allLoop()->state(), QStringLiteral("on"));
        tap(itemfinder::find(side->allLoop(), QStringLiteral("knob")), QStringLiteral("all loop"));
        QVERIFY(!Config::self()->isLoopAll() && !Config::self()->isLoopLocal());
        STEP(closeSideBar(side));
        STEP(backOutToTheExitPrompt(1));
    }

    // A whole game to the end with its music heard, the rating card declined, the best times and
    // the wrong answers, and back.
    void gameMode()
    {
        const qsizetype from = m_ear.now();
        m_app.tab(QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        auto *game = qobject_cast<PlayGameGroup *>(item(QStringLiteral("playGameGroup")));
        QVERIFY(game);
        QVERIFY(
            wholeapp::runUntil([&] { return item(QStringLiteral("gameGroup"))->opacity() == 1.0; }, 3000));
        itemfinder::drawn(window());
        QCOMPARE(game->cellCount(), 36);
        QVERIFY(ControlGame::getInstance()->playing());
        QVERIFY2(m_ear.heardSince(from, 400, 10000), qPrintable(m_ear.describe(from)));

        auto touch = [&](const QString &letter) {
            const int i = int(game->ac().indexOf(letter));
            QQuickItem *cell = item(QStringLiteral("gameCell%1").arg(i));
            QVERIFY2(cell && shown(cell), qPrintable(letter));
            press(cell);
        };
        // One wrong pair, then every pair.
        QStringList capitals;
        for (const QString &letter : game->ac())
            if (letter.at(0).isUpper())
                capitals << letter;
        QCOMPARE(capitals.size(), 18);
        STEP(touch(capitals.at(0)));
        STEP(touch(capitals.at(1).toLower()));
        QCOMPARE(ControlGame::getInstance()->pairsLeft(), 18);
        for (const QString &capital : capitals) {
            STEP(touch(capital));
            STEP(touch(capital.toLower()));
        }
        GameOverGroup *over = game->gameOverGroup();
        QVERIFY(wholeapp::runUntil([&] { return shown(over); }, 3000));
        QVERIFY(!ControlGame::getInstance()->playing());
        QVERIFY(over->resultLabel().startsWith(QStringLiteral("1次错误,时间多加2s")));
        QVERIFY(shown(item(QStringLiteral("resultLabel"))));
        STEP(snap(QStringLiteral("game-over")));
        const QVariantMap best = Config::per()->get(QStringLiteral("score1")).toMap();
        QVERIFY(best.value("score").toInt() >= 2);
        // The music stops with the game; the new record's fanfare sounds, and then all is quiet.
        QCOMPARE(CustomPlayMp3Back::getStance()->state(), Mp3Player::State::Stopped);
        QCOMPARE(CustomPlayMp3::getStance()->mp3Url(), ControlGame::RECORD_SOUND);
        QVERIFY(wholeapp::runUntil(
            [] { return CustomPlayMp3::getStance()->state() == Mp3Player::State::Stopped; }, 5000));
        QVERIFY(m_ear.quietFor(500));
        // Beside the result, the rating card for grown-ups: declined.
        QVERIFY(shown(item(QStringLiteral("ratingCard"))));
        tap(QStringLiteral("ratingCardClose"));
        QVERIFY(!shown(item(QStringLiteral("ratingCard"))));
        QVERIFY(m_app.opened().isEmpty());

        // Again: a new board (after the full-screen ad, when one comes); its records button opens
        // both lists.
        tap(QStringLiteral("playAgain"));
        if (m_app.closeFullScreenAd())
            QVERIFY(wholeapp::runUntil([] { return !CustomAdvertise::getInstance()->isScreenShow(); }, 3000));
        QVERIFY(
            wholeapp::runUntil([&] { return !shown(over) && ControlGame::getInstance()->playing(); }, 3000));
        tap(QStringLiteral("recordsBtn"));
        QVERIFY(shown(item(QStringLiteral("gameStartGroup"))));
        tap(QStringLiteral("scoreBtn"));
        ScoreRankList *scores = game->scoreList();
        QVERIFY(shown(scores));
        QVERIFY(!scores->rows().isEmpty());
        // A row shows this run's best time.
        QVERIFY(wholeapp::runUntil(
            [&] {
                QList<QQuickItem *> items{scores};
                while (!items.isEmpty()) {
                    QQuickItem *i = items.takeLast();
                    items += i->childItems();
                    auto *row = qobject_cast<ScoreItemRender *>(i);
                    if (row && shown(row) && row->timeStr() == best.value("time").toString())
                        return true;
                }
                return false;
            },
            3000));
        tap(QStringLiteral("scoreClose"));
        QVERIFY(!shown(scores));
        tap(QStringLiteral("recordsBtn"));
        tap(QStringLiteral("wrongBtn"));
        WrongRankList *wrong = game->wrongList();
        QVERIFY(shown(wrong));
        QVERIFY(!wrong->ac().isEmpty());
        // The first pair was touched wrongly.
        bool listed = false;
        for (const QVariant &row : wrong->ac())
            listed |=
                row.toMap().value("practiseTxt").toString().startsWith(capitals.at(0) + QLatin1Char('*')) &&
                row.toMap().value("wrong").toInt() > 0;
        QVERIFY(listed);
        tap(QStringLiteral("wrongClose"));
        QVERIFY(!shown(wrong));
        // Back: the game, then the exit prompt.
        STEP(backOutToTheExitPrompt(2));
        QVERIFY(!ControlGame::getInstance()->playing());
        QVERIFY(wholeapp::runUntil([&] { return !home()->gameVisible(); }, 3000));
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
    }

    // A letter traced over its picture, its name heard; previous, next and clear.
    void writeMode()
    {
        m_app.tab(QStringLiteral("write"));
        QCOMPARE(Config::self()->playModel(), QStringLiteral("write"));
        const qsizetype from = m_ear.now();
        tap(QStringLiteral("cell03"));
        auto *group = qobject_cast<HandWriteGroup *>(item(QStringLiteral("writeGroup")));
        QVERIFY(group && wholeapp::runUntil([&] { return shown(group); }, 3000));
        QCOMPARE(group->imgUrl(), QStringLiteral("Asset/ABC/C.png"));
        QVERIFY2(m_ear.heardSince(from, 300), qPrintable(m_ear.describe(from)));
        auto *canvas = qobject_cast<HandWriteUi *>(item(QStringLiteral("handWriteArea")));
        QVERIFY(canvas);
        QQuickItem *picture = item(QStringLiteral("writePicture"));
        QVERIFY(wholeapp::runUntil([&] { return picture->property("status").toInt() == 1; }, 3000));

        // The C, traced along its picture: right, it lies on the guide in green.
        const qreal s = canvas->width() / 800;
        QList<QPointF> path;
        for (int deg = -50; deg >= -320; deg -= 6)
            path << QPointF((410 + 95 * qCos(qDegreesToRadians(deg))) * s,
                            (250 + 132 * qSin(qDegreesToRadians(deg))) * s);
        QTest::mousePress(window(), Qt::LeftButton, {}, canvas->mapToScene(path.first()).toPoint());
        for (const QPointF &p : path)
            QTest::mouseMove(window(), canvas->mapToScene(p).toPoint());
        QTest::mouseRelease(window(), Qt::LeftButton, {}, canvas->mapToScene(path.last()).toPoint());
        QCOMPARE(canvas->strokeCount(), 1);
        itemfinder::drawn(window());
        const QImage image = window()->grabWindow();
        const QPoint left = canvas->mapToScene(QPointF(315 * s, 250 * s)).toPoint();
        int pen = 0;
        for (int x = left.x() - 30; x <= left.x() + 30; ++x)
            pen += isRightStroke(image.pixelColor(x, left.y())) ? 1 : 0;
        QVERIFY2(pen >= 4, qPrintable(QString::number(pen)));
        QDir().mkpath(QStringLiteral(MURRIN_SCREENSHOT_DIR));
        QVERIFY(image.save(QStringLiteral(MURRIN_SCREENSHOT_DIR "/walk-write.png")));

        // Previous: the capital B, its name; next twice: the small c; clear wipes and keeps it.
        QVERIFY(wholeapp::runUntil(
            [] { return CustomPlayMp3::getStance()->state() != Mp3Player::State::Playing; }, 5000));
        qsizetype at = m_ear.now();
        tap(QStringLiteral("writePrevious"));
        QCOMPARE(group->imgUrl(), QStringLiteral("Asset/ABC/0B.png"));
        QCOMPARE(canvas->strokeCount(), 0);
        QVERIFY(m_ear.heardSince(at, 200));
        tap(QStringLiteral("writeNext"));
        tap(QStringLiteral("writeNext"));
        QCOMPARE(group->imgUrl(), QStringLiteral("Asset/ABC/0C.png"));
        QTest::mousePress(window(), Qt::LeftButton, {}, canvas->mapToScene(QPointF(40, 40)).toPoint());
        QTest::mouseMove(window(), canvas->mapToScene(QPointF(140, 70)).toPoint());
        QTest::mouseRelease(window(), Qt::LeftButton, {}, canvas->mapToScene(QPointF(200, 40)).toPoint());
        QCOMPARE(canvas->strokeCount(), 1);
        tap(QStringLiteral("writeClear"));
        QCOMPARE(canvas->strokeCount(), 0);
        QCOMPARE(group->imgUrl(), QStringLiteral("Asset/ABC/0C.png"));
        // The name of c and the gentle sound of the wrong stroke have been heard.
        QVERIFY(wholeapp::runUntil(
            [] {
                const Mp3Player::State state = CustomPlayMp3::getStance()->state();
                return state != Mp3Player::State::Playing && state != Mp3Player::State::Loading;
            },
            5000));

        // Back: the screen closes, then the exit prompt.
        STEP(backOutToTheExitPrompt(2));
        QVERIFY(!Config::self()->writeVisible());
        QVERIFY(!shown(group));
    }

    // The back key from a lesson with its key panel and its side bar open, to the exit prompt; no
    // link ever left the app.
    void backFromEveryLayerOfALesson()
    {
        m_app.tab(QStringLiteral("learn"));
        tap(QStringLiteral("cell02"));
        STEP(lessonBegins(QStringLiteral("字母 Bb")));
        tapInLesson(QStringLiteral("keyBtn"));
        QVERIFY(m_app.learn()->messageVisible());
        press(m_app.lessonPart(QStringLiteral("sideBarBtn")));
        QVERIFY(wholeapp::runUntil([&] { return m_app.lessonSideBar()->isOpen(); }, 3000));
        // The key panel, the lesson (its side bar is not in the chain), then the exit prompt.
        STEP(backOutToTheExitPrompt(3));
        QVERIFY(m_app.opened().isEmpty());
    }
};

int main(int argc, char *argv[])
{
    return soundprobe::runHeard<TestWalk>(argc, argv);
}

#include "tst_walk.moc"
