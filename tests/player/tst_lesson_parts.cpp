// The learn tab's parts in their real looks: the carousel and its one "moveEnd" per move, the
// control bar's pictures and events, the class-over choices, the progress bar, the subtitle list
// and its modes, the mode selector, the key panel and the tab switch.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "changesubgroup.h"
#include "classmessagegroup.h"
#include "contolbuttonview.h"
#include "custommovepicture.h"
#include "endcontrolbuttongroup.h"
#include "playerscene.h"
#include "progressgroup.h"
#include "settingsstore.h"
#include "subgroup.h"
#include "subitemrender.h"
#include "testsupport.h"
#include "topchooseitemview.h"

using playerscene::Lesson;
using playerscene::rowsOf;
using views::As::CustomEvent;

namespace {
// Reduces a picture's address to its last path segment, so the checks hold wherever the pictures
// are stored. An empty address gives an empty name.
QString fileOf(const QUrl &url)
{
    return url.fileName();
}

QRectF sceneRectOf(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

class TestLessonParts : public QObject {
    Q_OBJECT

    std::unique_ptr<playerscene::Scene> m_scene;

    customMovePicture *carousel()
    {
        return m_scene->part<customMovePicture>(QStringLiteral("movePictureGroup"));
    }
    ContolButtonView *bar() { return m_scene->part<ContolButtonView>(QStringLiteral("controlBtn")); }
    SubGroup *subs() { return m_scene->part<SubGroup>(QStringLiteral("subGroup")); }
    ChangeSubGroup *selector() { return m_scene->part<ChangeSubGroup>(QStringLiteral("controlSub")); }

    // A fresh screen on a lesson, held still: its playback paused at once.
    void buildPaused(const Lesson &lesson = Lesson{{2, 1, 2, 1}})
    {
        // A failing QVERIFY returns from this helper alone and the calling test carries on. That
        // is why several callers check the part they fetch before using it.
        QVERIFY(m_scene->build(lesson));
        // The button toggles, so this one tap pauses only because a newly built lesson is already
        // running. The next check confirms which way it went.
        m_scene->tap(QStringLiteral("play"));
        QVERIFY(m_scene->learn()->stopBoolean());
    }

private slots:
    void initTestCase()
    {
        // The configuration is reset before the scene exists, so nothing the scene reads while
        // being created comes from an earlier run.
        testsupport::resetConfig();
        m_scene = std::make_unique<playerscene::Scene>();
        QVERIFY(m_scene->exposed());
    }
    // The scene goes here, while the application object in main() is still alive, instead of
    // waiting for the test object's destructor.
    void cleanupTestCase() { m_scene.reset(); }
    // With this setting present the key hint does not run, so no glow is animating over the parts
    // under test.
    void init() { SettingsStore::shared()->set(ClassView::HAS_CLICK, true); }
    // Qt Test calls this after every test and every data row, also after a failed check, so a
    // broken test does not leave its lesson to the next one.
    void cleanup() { m_scene->drop(); }

    // The carousel

    void carouselEndsAndOneMoveEndPerMove()
    {
        // The default lesson has four pictures with 2, 1, 2 and 1 lines. The rates below are
        // therefore (picture + 1) / 4.
        buildPaused();
        customMovePicture *c = carousel();
        QVERIFY(c);
        QSignalSpy ends(c, &customMovePicture::moveEnd);
        QList<QPair<quint32, double>> announced;
        QObject scope; // the watch ends with this test
        // The values are copied out as the signal arrives, so the checks do not depend on the
        // event object later. The scope object is declared after the list it guards, hence
        // destroyed first, and the connection is gone before the captured list is.
        connect(c, &customMovePicture::moveEnd, &scope, [&](CustomEvent *e) {
            announced.append({e->localPlayNum, e->localPlayRate});
        });
        QCOMPARE(fileOf(c->image1Source()), QStringLiteral("p0.png"));

        // "previous" on the first picture: nothing moves, nothing is said.
        c->goToX(QStringLiteral("previous"));
        QVERIFY(!c->isMoving());
        // A late signal would still arrive within this wait. Checking the count straight away
        // would prove nothing about a move that ends later.
        QTest::qWait(600);
        QCOMPARE(ends.count(), 0);

        // A second request while the first move runs is dropped.
        c->goToX(QStringLiteral("next"));
        QVERIFY(c->isMoving());
        c->goToX(QStringLiteral("next"));
        c->goToX(QStringLiteral("previous"));
        QTRY_COMPARE(ends.count(), 1);
        // The two requests made during the move would show up here as further moves if they had
        // been queued instead of dropped.
        QTest::qWait(600);
        QCOMPARE(ends.count(), 1);
        // Picture 1 of four: (1 + 1) / 4 = 0.5.
        QCOMPARE(announced.last().first, 1u);
        QCOMPARE(announced.last().second, 0.5);
        QCOMPARE(c->centerNum(), 1u);
        // The two groups take turns: group2 has slid into view at x 0, group1 rests one width to
        // the left, and its picture is released.
        QCOMPARE(c->centerGroup(), QStringLiteral("group2"));
        QCOMPARE(fileOf(c->image2Source()), QStringLiteral("p1.png"));
        QVERIFY(c->image1Source().isEmpty());
        QCOMPARE(m_scene->item(QStringLiteral("group2"))->x(), 0.0);
        QCOMPARE(m_scene->item(QStringLiteral("group1"))->x(), -c->moveWidth());

        // And back: 0 and 0.25; the picture came in from the left.
        c->goToX(QStringLiteral("anything"));
        // The word passed was neither "next" nor "previous", and it still moves back. The start
        // position is read while the slide runs: a picture coming from the left begins at minus
        // one width.
        QCOMPARE(c->move2From(), -c->moveWidth());
        QTRY_COMPARE(ends.count(), 2);
        QCOMPARE(announced.last().first, 0u);
        QCOMPARE(announced.last().second, 0.25);

        // To the last, where "next" does nothing.
        for (int i = 0; i < 3; ++i) {
            // Each step waits for the slide to finish, because a request made during a move is
            // dropped and the loop would then stop short of picture 3.
            c->goToX(QStringLiteral("next"));
            QTRY_VERIFY(!c->isMoving());
        }
        // Two moves before the loop and three in it make 5. The count is compared without waiting,
        // so moveEnd must have been sent by the time isMoving() is seen to be false.
        QCOMPARE(ends.count(), 5);
        QCOMPARE(announced.last().first, 3u);
        QCOMPARE(announced.last().second, 1.0);
        c->goToX(QStringLiteral("next"));
        QVERIFY(!c->isMoving());
        QTest::qWait(600);
        QCOMPARE(ends.count(), 5);
    }

    void carouselRestartFromTheLastAndDuringAMove()
    {
        buildPaused();
        customMovePicture *c = carousel();
        QSignalSpy ends(c, &customMovePicture::moveEnd);
        for (int i = 0; i < 3; ++i) {
            c->goToX(QStringLiteral("next"));
            QTRY_VERIFY(!c->isMoving());
        }
        QCOMPARE(c->centerNum(), 3u);
        // The three moves used to reach the last picture are forgotten, so the counts below belong
        // to the restart.
        ends.clear();

        // From the last picture, picture 0 comes in from the right.
        c->reStart();
        QVERIFY(c->isMoving());
        // The index drops from 3 to 0, yet the slide runs in the direction of "next": the new
        // picture starts one width to the right and the old one leaves to the left.
        QCOMPARE(c->move2From(), c->moveWidth());
        QCOMPARE(c->move1To(), -c->moveWidth());
        QTRY_COMPARE(ends.count(), 1);
        // The spy stores the pointer and not a copy, so this read relies on the event object
        // outliving its emission.
        auto *e = qvariant_cast<CustomEvent *>(ends.at(0).at(0));
        QCOMPARE(e->localPlayNum, 0u);
        QCOMPARE(e->localPlayRate, 0.25);
        // Either group may hold the picture in view, depending on the moves made so far, so the
        // source is picked through centerGroup() and not assumed.
        const QUrl inView =
            c->centerGroup() == QLatin1String("group1") ? c->image1Source() : c->image2Source();
        QCOMPARE(fileOf(inView), QStringLiteral("p0.png"));

        // reStart while a move runs: that move ends silently, then only the new one is announced.
        c->goToX(QStringLiteral("next"));
        // Long enough to be well into the slide and short enough not to reach its end, which the
        // next check confirms.
        QTest::qWait(120);
        QVERIFY(c->isMoving());
        ends.clear();
        c->reStart();
        QVERIFY(c->isMoving());
        // The spy was emptied just before reStart(), so zero here shows that cutting the running
        // move short announced nothing. The later count of 1, still 1 after a further wait,
        // belongs to the new move.
        QCOMPARE(ends.count(), 0);
        QTRY_COMPARE(ends.count(), 1);
        QTest::qWait(600);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(c->centerNum(), 0u);
        QCOMPARE(qvariant_cast<CustomEvent *>(ends.at(0).at(0))->localPlayNum, 0u);
        const QString in = c->centerGroup();
        QQuickItem *inItem = m_scene->item(in);
        // The incoming group must settle exactly in place, with no offset left over from the move
        // that was interrupted.
        QCOMPARE(inItem->x(), 0.0);
    }

    void carouselCleanAllReturnsToTheStart()
    {
        buildPaused();
        customMovePicture *c = carousel();
        c->goToX(QStringLiteral("next"));
        QTest::qWait(100);
        QVERIFY(c->isMoving());
        // The spy starts in the middle of the move, so a single count would mean the cancelled
        // slide still reported its end.
        QSignalSpy ends(c, &customMovePicture::moveEnd);
        c->cleanAll();
        QVERIFY(!c->isMoving());
        QVERIFY(c->image1Source().isEmpty() && c->image2Source().isEmpty());
        // Back to the starting layout: group1 in view and group2 waiting one width to the right.
        // The next lesson relies on this, since its first picture goes into image1.
        QCOMPARE(c->centerGroup(), QStringLiteral("group1"));
        QCOMPARE(m_scene->item(QStringLiteral("group1"))->x(), 0.0);
        QCOMPARE(m_scene->item(QStringLiteral("group2"))->x(), c->moveWidth());
        QTest::qWait(600);
        QCOMPARE(ends.count(), 0);
        // Nothing to restart without pictures.
        c->reStart();
        QVERIFY(!c->isMoving());

        // The next lesson shows in image1, and its first "next" slides group1 out to the left.
        c->setImageAc({playerscene::picture(2), playerscene::picture(3)});
        // Handing over the pictures shows the first one at once, without a slide or a moveEnd. The
        // count is still 0 until the "next" below.
        QCOMPARE(fileOf(c->image1Source()), QStringLiteral("p2.png"));
        c->goToX(QStringLiteral("next"));
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(m_scene->item(QStringLiteral("group1"))->x(), -c->moveWidth());
        QCOMPARE(fileOf(c->image2Source()), QStringLiteral("p3.png"));
    }

    // The control bar

    void controlBarPicturesAndEvents()
    {
        // Built without buildPaused(), because the bar is to be seen in its running state first.
        QVERIFY(m_scene->build(Lesson{{1}}));
        ContolButtonView *b = bar();
        QVERIFY(b);
        QList<QString> said;
        QList<CustomEvent *> objects;
        QObject scope; // the watch ends with this test
        connect(b, &ContolButtonView::controlPlay, &scope, [&](CustomEvent *e) {
            said << e->controlWhat;
            objects << e;
        });
        // The picture shows the state and not the action: play.png while the lesson runs, stop.png
        // while it is paused. The event names the action, so the first tap says "pause" and brings
        // up stop.png.
        QCOMPARE(fileOf(b->playBtn()), QStringLiteral("play.png"));
        QCOMPARE(fileOf(b->loopBtn()), QStringLiteral("loop.png"));

        m_scene->tap(QStringLiteral("play"));
        QCOMPARE(said.last(), QStringLiteral("pause"));
        QCOMPARE(fileOf(b->playBtn()), QStringLiteral("stop.png"));
        m_scene->tap(QStringLiteral("play"));
        QCOMPARE(said.last(), QStringLiteral("play"));
        QCOMPARE(fileOf(b->playBtn()), QStringLiteral("play.png"));
        // One event object, reused.
        QCOMPARE(objects.at(0), objects.at(1));
        // The first event was sent for "pause" but now reads "play", because the second tap
        // rewrote the same object. A receiver that needs the word later has to copy it, as the
        // list above does.
        QCOMPARE(objects.at(0)->controlWhat, QStringLiteral("play"));

        m_scene->tap(QStringLiteral("loop"));
        QCOMPARE(said.last(), QStringLiteral("loop"));
        QCOMPARE(fileOf(b->loopBtn()), QStringLiteral("loopIng.png"));
        m_scene->tap(QStringLiteral("loop"));
        QCOMPARE(fileOf(b->loopBtn()), QStringLiteral("loop.png"));
        m_scene->tap(QStringLiteral("subBtn"));
        QCOMPARE(said.last(), QStringLiteral("subBtn"));

        // Writing the state it already has changes nothing.
        QSignalSpy changed(b, &ContolButtonView::isStopChanged);
        b->setIsStop(b->isStop());
        // Without this guard, a state handed back and forth between bar and playback would raise a
        // change signal each time.
        QCOMPARE(changed.count(), 0);

        // Disabled: taps do nothing.
        const auto before = said.size();
        // The number of events is taken beforehand, so any word said by a disabled bar shows as a
        // difference. The picture must stay as it was too.
        b->setEnabled(false);
        m_scene->tap(QStringLiteral("play"));
        m_scene->tap(QStringLiteral("loop"));
        QCOMPARE(said.size(), before);
        QCOMPARE(fileOf(b->playBtn()), QStringLiteral("play.png"));
        b->setEnabled(true);
        // The video button: the playback answers by stopping the lesson, which the bar shows.
        m_scene->tap(QStringLiteral("video"));
        QCOMPARE(said.last(), QStringLiteral("video"));
        QCOMPARE(fileOf(b->playBtn()), QStringLiteral("stop.png"));

        // A class without a video: its button rests, dimmed.
        QVERIFY(m_scene->build(Lesson{{1}, QString()}));
        // The second build replaces the screen, so from here on the bar is looked up again through
        // bar() and b is no longer used.
        QVERIFY(!Config::self()->hasVideo());
        QVERIFY(!bar()->videoEnabled());
        QVERIFY(m_scene->item(QStringLiteral("video"))->opacity() < 0.5);
        QSignalSpy none(bar(), &ContolButtonView::controlPlay);
        m_scene->tap(QStringLiteral("video"));
        QCOMPARE(none.count(), 0);
    }

    // The class-over choices

    void classOverChoicesOfferOnlyTheNeighboursThatExist_data()
    {
        QTest::addColumn<bool>("hasPre");
        QTest::addColumn<bool>("hasNext");
        QTest::newRow("first lesson") << false << true;
        QTest::newRow("last lesson") << true << false;
        QTest::newRow("between") << true << true;
    }
    void classOverChoicesOfferOnlyTheNeighboursThatExist()
    {
        QFETCH(bool, hasPre);
        QFETCH(bool, hasNext);
        buildPaused(Lesson{{1}});
        // The neighbours are set after the lesson is built, so the choices have to follow what
        // Config holds now and not what it held during the build.
        Config::self()->setHasPre(hasPre);
        Config::self()->setHasNext(hasNext);
        auto *end = m_scene->part<EndControlButtonGroup>(QStringLiteral("endControl"));
        QVERIFY(end);
        QStringList said;
        QList<CustomEvent *> objects;
        QObject scope; // the watch ends with this test
        connect(end, &EndControlButtonGroup::endControlPlay, &scope, [&](CustomEvent *e) {
            said << e->endControlWhat;
            objects << e;
        });
        end->tap(QStringLiteral("previous"));
        end->tap(QStringLiteral("replay"));
        end->tap(QStringLiteral("next"));
        // A name that belongs to none of the choices stands for a tap beside them and must say
        // nothing. On the first lesson the four taps therefore give just "replay" and "next".
        end->tap(QStringLiteral("beside"));
        QStringList expected;
        if (hasPre)
            expected << QStringLiteral("previous");
        expected << QStringLiteral("replay");
        if (hasNext)
            expected << QStringLiteral("next");
        QCOMPARE(said, expected);
        QCOMPARE(end->previousEnabled(), hasPre);
        QCOMPARE(end->nextEnabled(), hasNext);
        // The comparison works both ways: full opacity exactly when the neighbour exists, anything
        // less when it does not.
        QCOMPARE(m_scene->item(QStringLiteral("previous"))->opacity() == 1.0, hasPre);
        QCOMPARE(m_scene->item(QStringLiteral("next"))->opacity() == 1.0, hasNext);
        // A new event for every tap.
        if (objects.size() > 1)
            QVERIFY(objects.at(0) != objects.at(1) || said.at(0) != said.at(1));
    }

    // The progress bar

    void progressBarWidth_data()
    {
        // The fraction is what the bar is given and the share is the part of its width expected.
        // The last row checks the upper limit: 1.7 fills the bar and does not run past it.
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("share");
        QTest::newRow("none") << 0.0 << 0.0;
        QTest::newRow("half") << 0.5 << 0.5;
        QTest::newRow("all") << 1.0 << 1.0;
        QTest::newRow("past the end") << 1.7 << 1.0;
    }
    void progressBarWidth()
    {
        QFETCH(double, fraction);
        QFETCH(double, share);
        buildPaused(Lesson{{1}});
        auto *group = m_scene->part<ProgressGroup>(QStringLiteral("progressGroup"));
        // A group of width 0 would make every expected width 0 and let all rows pass, so the width
        // is checked first.
        QVERIFY(group && group->width() > 0);
        group->setProgress(fraction);
        // The target width is right at once, whereas the drawn rectangle may take a moment to
        // reach it and is polled.
        QCOMPARE(group->progressWidth(), share * group->width());
        QQuickItem *rect = m_scene->item(QStringLiteral("progressRect"));
        QTRY_COMPARE(rect->width(), share * group->width());
    }

    // The subtitle list and its modes

    void subtitleModes_data()
    {
        QTest::addColumn<quint32>("mode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("0 local language only") << 0u << QStringLiteral("第0幅第1句");
        QTest::newRow("1 study and local language") << 1u << QStringLiteral("Line 0.1\n第0幅第1句");
        QTest::newRow("2 every line") << 2u << playerscene::combined(0, 1);
    }
    void subtitleModes()
    {
        QFETCH(quint32, mode);
        QFETCH(QString, shown);
        buildPaused(Lesson{{3}});
        SubGroup *list = subs();
        // Row 1 is selected before the lines are replaced, so the checks below show that setAc()
        // keeps the selection when the mode changes.
        list->setPlay(1);
        list->setAc(Lesson{{3}}.sounds().at(0).toList(), mode);
        QCOMPARE(list->subNum(), mode);
        QCOMPARE(list->ac().size(), 3);
        QCOMPARE(list->ac().at(1).toMap().value(QStringLiteral("sub")).toString(), shown);
        // The selected row stays selected, and its row says so.
        QCOMPARE(list->currentIndex(), 1);
        // The list's data is complete straight after setAc(), but its row items may be created
        // later, so they are waited for before being indexed.
        QTRY_COMPARE(rowsOf(list).size(), 3);
        const auto rows = rowsOf(list);
        QCOMPARE(rows.at(1)->subTxt(), shown);
        QVERIFY(rows.at(1)->isSelected());
        QVERIFY(itemfinder::shown(itemfinder::find(rows.at(1), QStringLiteral("selectColor"))));
        QVERIFY(!itemfinder::find(rows.at(0), QStringLiteral("selectColor"))->isVisible());
    }

    // textOf() is called without a screen. A line with no second part falls back to its whole text
    // in both modes, so the row is not blank, and an empty line stays empty.
    void subtitleLinesWithoutALocalLine()
    {
        QCOMPARE(SubGroup::textOf(QStringLiteral("Only English"), SubGroup::LOCAL_ONLY),
                 QStringLiteral("Only English"));
        QCOMPARE(SubGroup::textOf(QStringLiteral("Only English"), SubGroup::STUDY_AND_LOCAL),
                 QStringLiteral("Only English"));
        QCOMPARE(SubGroup::textOf(QString(), SubGroup::LOCAL_ONLY), QString());
    }

    void aVeryLongSubtitleIsShownCut()
    {
        buildPaused(Lesson{{2}});
        // A megabyte in the study language, many lines after it, and a line that ends inside a
        // character written as two.
        const QString huge = QStringLiteral("apple ").repeated(200000);
        QString many = QStringLiteral("B\n第一\n");
        for (int i = 0; i < 3000; ++i)
            many += QStringLiteral("/x/\n");
        const QString split =
            QStringLiteral("a").repeated(lesson::SHOWN_LINE_CHARS - 1) + QString::fromUcs4(U"\U00020BB7tail");
        QVariantList lines;
        for (const QString &text : {huge + QStringLiteral("\n苹果"), many, split})
            lines << QVariantMap{{lesson::MP3, playerscene::sound()}, {lesson::C_SUB, text}};
        SubGroup *list = subs();
        list->setAc(lines, 2);
        const auto shown = [&](int i) {
            return list->ac().at(i).toMap().value(QStringLiteral("sub")).toString();
        };
        const QChar ellipsis(0x2026);
        QCOMPARE(shown(0), huge.left(lesson::SHOWN_LINE_CHARS) + ellipsis + QStringLiteral("\n苹果"));
        QCOMPARE(shown(1).count(QLatin1Char('\n')), lesson::SHOWN_LINES - 1);
        QVERIFY(shown(1).endsWith(ellipsis));
        QCOMPARE(shown(2), QStringLiteral("a").repeated(lesson::SHOWN_LINE_CHARS - 1) + ellipsis);
        // The rows lay out what the list holds, and the highlight moves as usual.
        list->setPlay(1);
        QTRY_VERIFY(playerscene::rowOf(list, 1) && playerscene::rowOf(list, 1)->isSelected());
        list->setPlay(0);
        QTRY_VERIFY(playerscene::rowOf(list, 0) && playerscene::rowOf(list, 0)->isSelected());
        QCOMPARE(playerscene::rowOf(list, 0)->subTxt(), shown(0));
        // An ordinary line is left as it is.
        QCOMPARE(lesson::shownText(playerscene::combined(0, 1)), playerscene::combined(0, 1));
    }

    void subtitleSelectionAndTaps()
    {
        buildPaused(Lesson{{3}});
        SubGroup *list = subs();
        QCOMPARE(list->currentIndex(), 0);
        // With three rows, 7 lies past the end and -1 before the start. Both are ignored and row 0
        // stays selected.
        list->setPlay(7);
        QCOMPARE(list->currentIndex(), 0);
        list->setPlay(-1);
        QCOMPARE(list->currentIndex(), 0);
        list->setPlay(2);
        QCOMPARE(list->currentIndex(), 2);

        // A tap selects the row and its event reaches the list's owner, bubbling.
        QList<quint32> taps;
        QObject scope; // the watch ends with this test
        connect(list, &SubGroup::subItemClick, &scope, [&](CustomEvent *e) {
            QVERIFY(e->bubbles());
            QCOMPARE(e->type(), CustomEvent::SUB_ITEM_CLICK);
            taps << e->subItemNum;
        });
        QTRY_COMPARE(rowsOf(list).size(), 3);
        // One-line rows, all in view, tapped where they show.
        list->setAc(Lesson{{3}}.sounds().at(0).toList(), SubGroup::LOCAL_ONLY);
        // Row 0 is selected again so that tapping row 1 is a real change. The layout then settles,
        // because the tap lands where the row is drawn.
        list->setPlay(0);
        m_scene->settle();
        itemfinder::tap(rowsOf(list).at(1));
        QCOMPARE(taps, QList<quint32>{1});
        QCOMPARE(list->currentIndex(), 1);
        QVERIFY(rowsOf(list).at(1)->isSelected());

        list->clean();
        QCOMPARE(list->ac().size(), 0);
        // Cleaning does clear the selection to -1, although setPlay(-1) is refused.
        QCOMPARE(list->currentIndex(), -1);
        QTRY_COMPARE(rowsOf(list).size(), 0);
    }

    // The subtitle-mode selector

    void selectorColoursAndEvents()
    {
        buildPaused(Lesson{{2}});
        ChangeSubGroup *s = selector();
        QVERIFY(s);
        const QColor blue(0x1F, 0x96, 0xD8);
        const QColor white(0xFF, 0xFF, 0xFF);
        QCOMPARE(s->localNum(), 2u);
        QCOMPARE(s->thridColor(), blue);
        QCOMPARE(s->thridLabelColor(), white);
        QCOMPARE(s->fristColor(), white);
        QCOMPARE(s->fristLabelColor(), blue);

        m_scene->tap(QStringLiteral("subBtn"));
        QVERIFY(itemfinder::shown(s));
        QList<quint32> said;
        QObject scope; // the watch ends with this test
        connect(s, &ChangeSubGroup::changeSub, &scope, [&](CustomEvent *e) { said << e->showSubNum; });
        m_scene->tap(QStringLiteral("cBtn"));
        QCOMPARE(said, QList<quint32>{0});
        QCOMPARE(s->fristColor(), blue);
        QCOMPARE(s->fristLabelColor(), white);
        QCOMPARE(s->thridColor(), white);
        QCOMPARE(s->secondColor(), white);
        // The selected one again: said again, colours as they are.
        QSignalSpy colours(s, &ChangeSubGroup::localNumChanged);
        m_scene->tap(QStringLiteral("cBtn"));
        QCOMPARE(said, (QList<quint32>{0, 0}));
        QCOMPARE(colours.count(), 0);
        // The playback shows the chosen mode.
        QCOMPARE(m_scene->learn()->subNum(), 0u);
        QCOMPARE(subs()->ac().at(0).toMap().value(QStringLiteral("sub")).toString(),
                 QStringLiteral("第0幅第0句"));
    }

    // The subtitle button opens the mode choice at the first tap, the list staying, and the
    // choice stands clear of the list and of the buttons; a tap while it shows turns the list
    // off, the next brings both back.
    void subtitleButtonOpensTheChoiceAtOnce()
    {
        QVERIFY(m_scene->build(Lesson{{3, 2}}));
        ChangeSubGroup *s = selector();
        QVERIFY(itemfinder::shown(subs()));
        QVERIFY(!s->isVisible());
        m_scene->tap(QStringLiteral("subBtn"));
        QVERIFY(itemfinder::shown(s));
        QVERIFY(itemfinder::shown(subs()));
        m_scene->settle();
        const QRectF choice = sceneRectOf(s);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(m_scene->window()->size())).contains(choice));
        QVERIFY2(!choice.intersects(sceneRectOf(subs())), "the choice lies over the subtitle list");
        for (const char *name : {"play", "loop", "video", "subBtn"})
            QVERIFY2(!choice.intersects(sceneRectOf(m_scene->item(QLatin1String(name)))), name);
        m_scene->tap(QStringLiteral("cjBtn"));
        QCOMPARE(m_scene->learn()->subNum(), 1u);

        m_scene->tap(QStringLiteral("subBtn"));
        QVERIFY(!subs()->isVisible());
        QVERIFY(!s->isVisible());
        m_scene->tap(QStringLiteral("subBtn"));
        QVERIFY(itemfinder::shown(subs()));
        QVERIFY(itemfinder::shown(s));
        // Gone by itself, the choice opens again at the next tap, the list staying.
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), ChangeSubGroup::HIDE_MS + 1500);
        m_scene->tap(QStringLiteral("subBtn"));
        QVERIFY(itemfinder::shown(s));
        QVERIFY(itemfinder::shown(subs()));
    }

    void selectorHidesTwoSecondsAfterItsLastTouch()
    {
        buildPaused(Lesson{{2}});
        ChangeSubGroup *s = selector();
        QElapsedTimer clock;
        s->setVisible(true);
        clock.start();
        QVERIFY(s->hidePending());
        QTest::qWait(1200);
        // A tap restarts the 2000 ms.
        s->tap(1);
        // Taken right after the tap, so the span below is measured from the touch and not from the
        // moment the selector appeared.
        const qint64 tapped = clock.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 4000);
        const qint64 hiddenAfter = clock.elapsed() - tapped;
        // Had the tap not restarted the timer, the selector would have gone about 2000 - 1200 =
        // 800 ms after it, well under 1900. The lower limit leaves 100 ms for an early timer and
        // the upper one 600 ms for a late one.
        QVERIFY2(hiddenAfter >= 1900 && hiddenAfter < 2600, qPrintable(QString::number(hiddenAfter)));

        // Untouched, it goes 2000 ms after being shown; hiding it cancels the timer.
        clock.restart();
        s->setVisible(true);
        QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 4000);
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        s->setVisible(true);
        s->setVisible(false);
        // A timer left running would fire into the next showing and hide the selector too early.
        QVERIFY(!s->hidePending());
    }

    // The key panel

    void keyPanelShowsTheKeyAndCloses()
    {
        buildPaused(Lesson{{1}});
        auto *panel = m_scene->part<ClassMessageGroup>(QStringLiteral("messageGroup"));
        QVERIFY(panel);
        QCOMPARE(panel->subMessage(), QStringLiteral("Aa [eɪ]\n小苹果，红红的，A 开头的苹果 apple。"));
        // Two strings are given to show that the panel displays the first of them and does not
        // join them.
        panel->setSubMessageArray({QStringLiteral("first"), QStringLiteral("second")});
        QCOMPARE(panel->subMessage(), QStringLiteral("first"));
        m_scene->learn()->showMessageEvent();
        QVERIFY(itemfinder::shown(panel));
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("messageBackGroup"))));
        m_scene->tap(QStringLiteral("messageClose"));
        QVERIFY(!panel->isVisible());
        // The panel and its backdrop open and close together. A backdrop left behind would go on
        // covering the lesson.
        QVERIFY(!m_scene->item(QStringLiteral("messageBackGroup"))->isVisible());
    }

    // The key panel never stands over the class-over panel: its button goes while the class is
    // over, a call asks nothing, and a class that ends under an open key panel closes it.
    void keyPanelNotOverTheClassOver()
    {
        QVERIFY(m_scene->build(Lesson{{1}}));
        LearnClassView *learn = m_scene->learn();
        QQuickItem *key = m_scene->item(QStringLiteral("keyBtn"));
        QVERIFY(itemfinder::shown(key));
        m_scene->swipe(-1);
        QTRY_VERIFY(learn->playOverVisible());
        QVERIFY(!itemfinder::shown(key));
        m_scene->screen()->keyShowMessage();
        QVERIFY(!learn->messageVisible());
        QVERIFY(itemfinder::shown(m_scene->item(QStringLiteral("playOverClose"))));
        m_scene->tap(QStringLiteral("playOverClose"));
        QVERIFY(!learn->playOverVisible());
        QVERIFY(itemfinder::shown(key));

        QVERIFY(m_scene->build(Lesson{{1}}));
        learn = m_scene->learn();
        m_scene->tap(QStringLiteral("keyBtn"));
        QVERIFY(learn->messageVisible());
        // The lesson plays on under the key panel to its end.
        QTRY_VERIFY_WITH_TIMEOUT(learn->playOverVisible(), 15000);
        QVERIFY(!learn->messageVisible());
        QVERIFY(!m_scene->item(QStringLiteral("messageBackGroup"))->isVisible());
    }

    // The tab switch

    void tabSwitchPicturesAndEvents()
    {
        buildPaused(Lesson{{1}});
        auto *tabs = m_scene->part<TopChooseItemView>(QStringLiteral("tabSwitch"));
        QVERIFY(tabs);
        const QColor white(0xFF, 0xFF, 0xFF), blue(0x1F, 0x96, 0xD8), light(0x41, 0xC4, 0xF4);
        // The chosen tab has a white back with a blue label and picture, the other a light blue
        // back with a white label and picture. A switch must exchange all of these.
        QCOMPARE(tabs->lastClickGroup(), QStringLiteral("learn"));
        QCOMPARE(fileOf(tabs->learnPicture()), QStringLiteral("playBlue.png"));
        QCOMPARE(tabs->learnBackColor(), white);
        QCOMPARE(tabs->learnLabelColor(), blue);
        QCOMPARE(fileOf(tabs->recordPicture()), QStringLiteral("recordWhite.png"));
        QCOMPARE(tabs->recordBackColor(), light);
        QCOMPARE(tabs->recordLabelColor(), white);

        QStringList said;
        QObject scope; // the watch ends with this test
        connect(tabs, &TopChooseItemView::topChoose, &scope, [&](CustomEvent *e) { said << e->chooseName; });
        m_scene->tap(QStringLiteral("learnTabButton"));
        // Tapping the tab already chosen says nothing, unlike the subtitle-mode selector, which
        // repeats its event.
        QVERIFY(said.isEmpty());
        m_scene->tap(QStringLiteral("recordTabButton"));
        QCOMPARE(said, QStringList{QStringLiteral("record")});
        QCOMPARE(fileOf(tabs->learnPicture()), QStringLiteral("playWhite.png"));
        QCOMPARE(tabs->learnBackColor(), light);
        QCOMPARE(fileOf(tabs->recordPicture()), QStringLiteral("recordBlue.png"));
        QCOMPARE(tabs->recordBackColor(), white);
        QCOMPARE(tabs->recordLabelColor(), blue);
        tabs->setLocked(true);
        m_scene->tap(QStringLiteral("learnTabButton"));
        // The count is still 1, from the switch to "record": a locked tap is dropped. It is not
        // replayed on unlocking either, so the tap after setLocked(false) is what brings "learn".
        QCOMPARE(said.size(), 1);
        tabs->setLocked(false);
        m_scene->tap(QStringLiteral("learnTabButton"));
        QCOMPARE(said.last(), QStringLiteral("learn"));
    }

    // At every phone, also the smallest with a banner below, the list never shows a row cut
    // through its text, whichever line is read and after a flick; the line read is always whole,
    // and where the usual rows are two of the lines at hand (the study line, the local one and
    // the phonetic one, one of them wrapping), both show.
    void subtitleRowsWholeAtEveryPhone_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("banner");
        // Whole rows at least, at the start and on each line.
        QTest::addColumn<QList<int>>("least");
        QTest::newRow("640x960") << QStringLiteral("4") << 0 << QList<int>{2, 2, 2, 2};
        QTest::newRow("640x960, a banner") << QStringLiteral("4") << 75 << QList<int>{2, 2, 2, 2};
        // Narrow, the current line in bold wraps the third line's words over more lines still.
        QTest::newRow("414x736") << QStringLiteral("6") << 0 << QList<int>{2, 2, 2, 1};
        QTest::newRow("414x896") << QStringLiteral("x") << 0 << QList<int>{2, 2, 2, 2};
        QTest::newRow("683x911") << QStringLiteral("pad") << 0 << QList<int>{2, 2, 2, 2};
    }
    void subtitleRowsWholeAtEveryPhone()
    {
        QFETCH(QString, model);
        QFETCH(int, banner);
        QFETCH(QList<int>, least);
        testsupport::resetConfig();
        testsupport::setPhoneModel(model);
        {
            playerscene::Scene scene;
            QVERIFY(scene.exposed());
            ClassView *screen = scene.build(playerscene::ContentLesson::of(1), QStringLiteral("01"));
            QVERIFY(screen);
            // The banner shortens the app's view, as the shell lays it out.
            screen->setHeight(screen->height() - banner);
            scene.tap(QStringLiteral("play"));
            auto *list = scene.part<SubGroup>(QStringLiteral("subGroup"));
            QQuickItem *view = scene.item(QStringLiteral("list1"));
            QVERIFY(list && view);
            QVERIFY(list->ac().size() >= 3);
            QStringList cut;
            const auto check = [&](const QString &when, int leastWhole) {
                scene.settle();
                const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
                int whole = 0;
                for (subItemRender *row : rowsOf(list)) {
                    QQuickItem *text = itemfinder::find(row, QStringLiteral("subTxt"));
                    QVERIFY(text);
                    const QRectF at = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
                    if (shown.contains(at))
                        ++whole;
                    else if (shown.intersects(at))
                        cut << QStringLiteral("%1, row %2").arg(when).arg(row->itemIndex());
                    else if (row->itemIndex() == list->currentIndex() && leastWhole > 0)
                        cut << QStringLiteral("%1, the line read is out of view").arg(when);
                }
                if (whole < leastWhole)
                    cut << QStringLiteral("%1: %2 whole rows").arg(when).arg(whole);
            };
            check(QStringLiteral("at the start"), least.at(0));
            for (int i = 0; i < 3; ++i) {
                list->setPlay(i);
                check(QStringLiteral("line %1").arg(i), least.at(i + 1));
            }
            list->setPlay(0);
            scene.settle();
            itemfinder::drag(scene.window(), itemfinder::centreOf(view),
                             itemfinder::centreOf(view) - QPoint(0, 60));
            QTRY_VERIFY(!view->property("moving").toBool());
            // The child's flick may leave the line read above the view.
            check(QStringLiteral("after a flick"), 0);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        }
        testsupport::resetConfig();
    }
};

// The application object comes first, since the windows and timers of the tests need it, and it
// outlives the test object. qExec() returns the number of failed tests, so the process exits with
// 0 only when all of them pass.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestLessonParts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_parts.moc"
