// The home screen in its real QML look, touched where a finger would touch it: mode tabs, chart
// cells by mode, the game tab and its closing, the back-key chain, and the lesson download bridge
// against nginx serving content/.
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "chartlist.h"
#include "chartrender.h"
#include "composition.h"
#include "config.h"
#include "controlgame.h"
#include "customadvertise.h"
#include "customsoundeffect.h"
#include "download.h"
#include "itemfinder.h"
#include "murrinview.h"
#include "playgamegroup.h"
#include "popupgroup.h"
#include "screenstack.h"
#include "settingsstore.h"
#include "soundclips.h"
#include "testsupport.h"
#include "videogroup.h"

using itemfinder::find;

// A fresh screen for the test, or the test ends here.
#define BUILD()                                                                                              \
    do {                                                                                                     \
        build();                                                                                             \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (0)

static const char *kWindow = R"(
import QtQuick
import Murrin.Widgets
import Murrin.Home
Window {
    width: 414; height: 736; visible: true
    ScreenStackView { objectName: "screenStack"; anchors.fill: parent; Component.onCompleted: push(homeScreen) }
    Component { id: homeScreen; HomeScreen {} }
}
)";

class TestHome : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_storeNumber = 0;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;

    MurrinView *home() const
    {
        return qobject_cast<MurrinView *>(find(m_window, QStringLiteral("homeScreen")));
    }
    QQuickItem *item(const QString &name) const { return find(m_window, name); }
    QQuickItem *stack() const { return item(QStringLiteral("screenStack")); }
    int depth() const { return stack()->property("depth").toInt(); }
    bool settled() const { return !stack()->property("busy").toBool(); }
    Config *config() const { return Config::self(); }

    // The screen's window, made from a fresh store and Config at start values.
    void open(const QByteArray &window)
    {
        teardown();
        SettingsStore::openShared(m_dir.filePath(QStringLiteral("store%1.sqlite").arg(++m_storeNumber)));
        testsupport::resetConfig();
        m_engine = new QQmlApplicationEngine;
        murrin::Composition::prepareEngine(m_engine);
        m_engine->loadData(window);
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    }
    // A fresh start of the screen, shown, with its hosted screens made.
    void build()
    {
        open(kWindow);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_VERIFY(item(QStringLiteral("cell01")));
        // The hosted screens and the side bar are made after the first frame; the cases below
        // open them at once.
        QTRY_VERIFY(home()->property("features").value<QObject *>());
        QTRY_VERIFY(home()->slideBar());
        QVERIFY(!home()->maskVisible());
    }
    void teardown()
    {
        delete m_engine;
        m_engine = nullptr;
        m_window = nullptr;
    }

    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QVERIFY2(itemfinder::shown(target), qPrintable(name));
        itemfinder::tap(target);
    }
    void pressTab(const QString &id)
    {
        QQuickItem *tab = item(id);
        QVERIFY(tab);
        itemfinder::press(tab);
        itemfinder::release(tab);
    }
    // The back key as the shell routes it: to the stack's active screen.
    void back()
    {
        auto *screen = qobject_cast<IBackClean *>(stack()->property("currentItem").value<QQuickItem *>());
        QVERIFY(screen);
        screen->backClean();
    }
    // The chart scrolled so that its last row (the special video row) is in view.
    void showChartEnd()
    {
        QQuickItem *list = item(QStringLiteral("imageList"));
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(item(QStringLiteral("videoCell")) &&
                    itemfinder::shown(item(QStringLiteral("videoCell"))));
        QTest::qWait(50);
    }
    void useContentServer() { testsupport::setContentServer({}); }
    // The game, once made.
    PlayGameGroup *game() const
    {
        return qobject_cast<PlayGameGroup *>(item(QStringLiteral("playGameGroup")));
    }

private slots:
    void initTestCase()
    {
        // The video panel opens only with the network there: the ad controller's probe asks the
        // content server.
        QTRY_VERIFY_WITH_TIMEOUT(CustomAdvertise::getInstance()->isCanNet(), 10000);
    }
    void init()
    {
        DownLoad::getInstance()->cleanAll();
        useContentServer();
    }
    void cleanup()
    {
        teardown();
        DownLoad::getInstance()->cleanAll();
    }

    // Mode tabs

    void tabPress_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("write");
        QTest::newRow("learn") << "learn" << false << false;
        QTest::newRow("write") << "write" << false << true;
        QTest::newRow("video") << "video" << true << false;
    }
    void tabPress()
    {
        QFETCH(QString, tab);
        QFETCH(bool, video);
        QFETCH(bool, write);
        BUILD();
        // Start from another tab so that every field really changes.
        pressTab(tab == QLatin1String("video") ? QStringLiteral("learn") : QStringLiteral("video"));
        QQuickItem *button = item(tab);
        // The finger coming down is enough.
        itemfinder::press(button);
        QCOMPARE(home()->state(), tab + QStringLiteral("Select"));
        QCOMPARE(config()->playModel(), tab);
        QCOMPARE(home()->preSelectId(), tab);
        QCOMPARE(config()->isVideoModel(), video);
        QCOMPARE(config()->isWriteModel(), write);
        itemfinder::release(button);
        // Exactly one tab highlighted: the bar's #FFBF53 face slides under it.
        for (const char *id : {"video", "learn", "game", "write"}) {
            QQuickItem *t = item(QLatin1String(id));
            QCOMPARE(t->property("selected").toBool(), tab == QLatin1String(id));
            QVERIFY(t->height() >= 48 && t->width() >= 48);
        }
        QQuickItem *face = item(QStringLiteral("tabFace"));
        QVERIFY(itemfinder::shown(face));
        QCOMPARE(face->childItems().first()->property("color").value<QColor>(),
                 QColor(QStringLiteral("#FFBF53")));
        const auto centreX = [](QQuickItem *i) { return i->mapToScene(QPointF(i->width() / 2, 0)).x(); };
        QTRY_VERIFY2(qAbs(centreX(face) - centreX(button)) < 0.5, qPrintable(QString::number(centreX(face))));
    }

    void startsInVideoMode()
    {
        BUILD();
        QCOMPARE(home()->state(), QStringLiteral("videoSelect"));
        QCOMPARE(home()->preSelectId(), QStringLiteral("video"));
        QVERIFY(item(QStringLiteral("video"))->property("selected").toBool());
        QCOMPARE(config()->playModel(), QStringLiteral("video"));
    }

    // Chart cells

    void cellTapByMode_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("video") << "video";
        QTest::newRow("write") << "write";
        QTest::newRow("game") << "game";
    }
    void cellTapByMode()
    {
        QFETCH(QString, tab);
        BUILD();
        // The game itself covers the chart; a cell's rule in game mode is met with the mode alone.
        if (tab == QLatin1String("game"))
            config()->setPlayModel(tab);
        else
            pressTab(tab);
        QSignalSpy click(CustomSoundEffect::getInstance(), &CustomSoundEffect::playingCountChanged);
        QSignalSpy startLoad(DownLoad::getInstance(), &DownLoad::startLoad);
        tap(QStringLiteral("cell03"));
        QCOMPARE(config()->learnNum(), 3u);
        QVERIFY(click.count() >= 1);
        QCOMPARE(startLoad.count(), 0);
        QCOMPARE(config()->videoVisible(), tab == QLatin1String("video"));
        QCOMPARE(config()->videoUrl(), tab == QLatin1String("video") ? QStringLiteral("C.flv") : QString());
        QCOMPARE(config()->writeVisible(), tab == QLatin1String("write"));
    }

    void learnCellAsksForItsLesson()
    {
        BUILD();
        pressTab(QStringLiteral("learn"));
        QSignalSpy startLoad(DownLoad::getInstance(), &DownLoad::startLoad);
        tap(QStringLiteral("cell03"));
        QCOMPARE(config()->learnNum(), 3u);
        QCOMPARE(config()->localClassStr(), QStringLiteral("03"));
        QCOMPARE(startLoad.count(), 1);
        // The downloader found the cell of lesson 601: the second of the second row.
        QCOMPARE(config()->clickItemIndex(), 1u);
        QCOMPARE(config()->clickItemName(), QStringLiteral("second"));
        QVERIFY(home()->popUpVisible());
        back();
        QVERIFY(!home()->popUpVisible());
    }

    void specialVideoRowPlaysItsVideoInEveryMode_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("video") << "video";
        QTest::newRow("learn") << "learn";
        QTest::newRow("write") << "write";
    }
    void specialVideoRowPlaysItsVideoInEveryMode()
    {
        QFETCH(QString, tab);
        BUILD();
        pressTab(tab);
        config()->setLearnNum(5);
        showChartEnd();
        QSignalSpy startLoad(DownLoad::getInstance(), &DownLoad::startLoad);
        tap(QStringLiteral("videoCell"));
        QCOMPARE(config()->videoUrl(), config()->ac()->row(14).value(QStringLiteral("videoUrl")).toString());
        QVERIFY(config()->videoUrl().endsWith(QStringLiteral(".flv")));
        QVERIFY(config()->videoVisible());
        QCOMPARE(config()->learnNum(), 5u);
        QVERIFY(!config()->writeVisible());
        QCOMPARE(startLoad.count(), 0);
    }

    void rowViewsFollowTheRowKind()
    {
        BUILD();
        auto rowView = [this](const QString &cell) {
            return qobject_cast<ChartRender *>(item(cell)->parentItem()->parentItem());
        };
        QVERIFY(qobject_cast<OneRender *>(rowView(QStringLiteral("cell01"))));
        QVERIFY(qobject_cast<ThreeRender *>(rowView(QStringLiteral("cell02"))));
        QVERIFY(qobject_cast<TwoRender *>(rowView(QStringLiteral("cell06"))));
        QCOMPARE(rowView(QStringLiteral("cell04"))->record(), config()->ac()->row(1));
    }

    void marksShowInLearnModeAndFollowARedraw()
    {
        BUILD();
        QQuickItem *cell = item(QStringLiteral("cell02"));
        auto picture = [cell] {
            for (QQuickItem *child : cell->childItems().first()->childItems())
                if (child->inherits("QQuickImage"))
                    return child;
            return static_cast<QQuickItem *>(nullptr);
        };
        QVERIFY(picture());
        QCOMPARE(picture()->opacity(), 1.0); // video mode: every video is packaged
        pressTab(QStringLiteral("learn"));
        QTRY_COMPARE(picture()->opacity(), 0.3);
        // A mark changed in place shows once the row is redrawn.
        config()->ac()->setRowValue(1, QStringLiteral("fristAlpha"), 0.65);
        QCOMPARE(cell->property("mark").toDouble(), 0.3);
        config()->ac()->refreshRow(1);
        QCOMPARE(cell->property("mark").toDouble(), 0.65);
        QTRY_COMPARE(picture()->opacity(), 0.65);
    }

    // The game tab

    void gameTabOpensTheGame()
    {
        BUILD();
        pressTab(QStringLiteral("write"));
        pressTab(QStringLiteral("game"));
        QCOMPARE(config()->playModel(), QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        QCOMPARE(home()->preSelectId(), QStringLiteral("write"));
        QVERIFY(config()->isWriteModel());
        QVERIFY(home()->gameVisible());
        // The game, made by type, opens straight onto a new, timed board.
        PlayGameGroup *game = this->game();
        QVERIFY(game);
        QVERIFY(game->isVisible());
        QCOMPARE(game->cellCount(), 36);
        QVERIFY(ControlGame::getInstance()->playing());
        QSignalSpy closed(game, &PlayGameGroup::closeGame);
        QQuickItem *place = item(QStringLiteral("gameGroup"));
        QTRY_COMPARE(place->opacity(), 1.0); // faded in
        QQuickItem *backBtn = item(QStringLiteral("backBtn"));
        QVERIFY(itemfinder::shown(backBtn));

        // The top bar's back button closes it.
        tap(QStringLiteral("backBtn"));
        QVERIFY(!backBtn->isVisible());
        QVERIFY(!ControlGame::getInstance()->playing());
        QCOMPARE(home()->state(), QStringLiteral("writeSelect"));
        QCOMPARE(config()->playModel(), QStringLiteral("write"));
        // Faded out, then hidden, and the hidden game says so.
        QTRY_VERIFY(!home()->gameVisible());
        QCOMPARE(place->opacity(), 0.0);
        QVERIFY(!game->isVisible());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(home()->state(), QStringLiteral("writeSelect"));

        // The chart acts in the mode from before the game.
        tap(QStringLiteral("cell02"));
        QVERIFY(config()->writeVisible());
    }

    void theGameTakesEveryTouchOverIt()
    {
        BUILD();
        pressTab(QStringLiteral("video"));
        const QPoint videoTab = itemfinder::centreOf(item(QStringLiteral("video")));
        const QPoint writeTab = itemfinder::centreOf(item(QStringLiteral("write")));
        pressTab(QStringLiteral("game"));
        QTRY_COMPARE(item(QStringLiteral("gameGroup"))->opacity(), 1.0);
        // Where the board has nothing to touch, the tabs below it take nothing either.
        for (const QPoint &at : {videoTab, writeTab}) {
            QTest::mouseClick(m_window, Qt::LeftButton, {}, at);
            QCOMPARE(config()->playModel(), QStringLiteral("game"));
            QVERIFY(home()->gameOpen());
        }
        QVERIFY(!config()->videoVisible());
        QVERIFY(!config()->writeVisible());
    }

    void gameHidingItselfReturnsToThePreviousTab()
    {
        BUILD();
        pressTab(QStringLiteral("learn"));
        pressTab(QStringLiteral("game"));
        QTRY_COMPARE(item(QStringLiteral("gameGroup"))->opacity(), 1.0);
        // "Continue learning" inside the game hides it.
        ControlGame::getInstance()->continueLearn();
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QCOMPARE(config()->playModel(), QStringLiteral("learn"));
        QVERIFY(!home()->gameVisible());
        QVERIFY(!item(QStringLiteral("backBtn"))->isVisible());
        // Nothing left open: back offers to leave.
        back();
        QVERIFY(home()->exitPromptVisible());
        // And the game opens again, on a new board.
        home()->setExitPromptVisible(false);
        pressTab(QStringLiteral("game"));
        QVERIFY(game()->isVisible());
        QVERIFY(ControlGame::getInstance()->playing());
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
    }

    void theBackKeyClosesAPanelOfTheGameFirst()
    {
        BUILD();
        pressTab(QStringLiteral("learn"));
        pressTab(QStringLiteral("game"));
        PlayGameGroup *game = this->game();
        QVERIFY(game);
        game->recordsTap();
        QVERIFY(game->gameStartGroup()->isVisible());
        back();
        QVERIFY(!game->gameStartGroup()->isVisible());
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        ControlGame::getInstance()->showWrongList();
        back();
        QVERIFY(!game->wrongList()->isVisible());
        QVERIFY(home()->gameOpen());
        back();
        QVERIFY(!home()->gameOpen());
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
    }

    // No rating given yet: the very first press opens the game all the same.
    void theGameTabAlwaysOpensTheGame()
    {
        BUILD();
        QVERIFY(!Config::per()->isSet(QStringLiteral("hasEstimate")));
        pressTab(QStringLiteral("learn"));
        pressTab(QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        QCOMPARE(config()->playModel(), QStringLiteral("game"));
        QVERIFY(home()->gameOpen());
        QVERIFY(game() && game()->isVisible());
        QVERIFY(ControlGame::getInstance()->playing());
        QQuickItem *card = item(QStringLiteral("ratingCard"));
        QVERIFY(!card || !itemfinder::shown(card));
        // The back key closes the game itself: nothing stood in its way.
        back();
        QVERIFY(!home()->gameOpen());
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QVERIFY(!home()->exitPromptVisible());
    }

    // Back key

    void backWithNothingOpenOffersToLeave()
    {
        BUILD();
        QQuickItem *prompt = item(QStringLiteral("estimateView"));
        QVERIFY(!prompt->isVisible());
        back();
        QVERIFY(prompt->isVisible());
        back();
        QVERIFY(prompt->isVisible());
        tap(QStringLiteral("exitCancel"));
        QVERIFY(!prompt->isVisible());
        QVERIFY(item(QStringLiteral("exitConfirm"))->height() >= 48);
    }

    void backClosesOneThingPerPress()
    {
        BUILD();
        // The video panel is made the first time a video is asked for.
        QVERIFY(!home()->videoUi());

        // Everything open at once: the game, the handwriting screen (over the tabs), a video, a
        // download.
        pressTab(QStringLiteral("learn"));
        pressTab(QStringLiteral("game"));
        config()->setWriteVisible(true);
        config()->setVideoVisible(true);
        VideoGroup *video = home()->videoUi();
        QVERIFY(video);
        QVERIFY(video->isVisible()); // shown exactly while its flag is set
        QSignalSpy cleaned(DownLoad::getInstance(), &DownLoad::downLoadClean);
        config()->setLocalClassStr(QStringLiteral("05"));
        DownLoad::getInstance()->startDownLoad(QStringLiteral("603"));
        QVERIFY(home()->popUpVisible());

        back(); // 1. the download pop-up
        QVERIFY(!home()->popUpVisible());
        QVERIFY(!home()->maskVisible());
        QVERIFY(cleaned.count() >= 1);
        QVERIFY(config()->videoVisible());
        back(); // 2. the video panel
        QVERIFY(!config()->videoVisible());
        QVERIFY(!video->isVisible());
        back(); // 3. the game
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QVERIFY(config()->writeVisible());
        back(); // 4. the handwriting screen
        QVERIFY(!config()->writeVisible());
        QVERIFY(!home()->exitPromptVisible());
        back(); // 5. the exit prompt
        QVERIFY(home()->exitPromptVisible());
    }

    void backClosesTheVideoNotTheScreen_data()
    {
        QTest::addColumn<bool>("turned");
        QTest::newRow("upright") << false;
        QTest::newRow("turned, on a phone") << true;
    }
    void backClosesTheVideoNotTheScreen()
    {
        QFETCH(bool, turned);
        testsupport::setOsName(turned ? QStringLiteral("Android 13") : QString());
        BUILD();
        tap(QStringLiteral("cell01"));
        QVERIFY(config()->videoVisible());
        VideoGroup *video = home()->videoUi();
        QVERIFY(video);
        QVERIFY(itemfinder::shown(video));
        QCOMPARE(video->source(), VideoGroup::addressOf(QStringLiteral("A.flv")));
        if (turned) {
            video->controlVideo()->turnTap();
            QTRY_VERIFY(video->landscape());
            // Upright first; the video stays.
            back();
            QVERIFY(!video->hasTurn());
            QTRY_VERIFY(!video->landscape());
            QVERIFY(config()->videoVisible());
            QVERIFY(video->isVisible());
        }
        back();
        QVERIFY(!config()->videoVisible());
        QVERIFY(!video->isVisible());
        QVERIFY(video->source().isEmpty());
        QVERIFY(!home()->exitPromptVisible());
        QCOMPARE(depth(), 1);
        testsupport::setOsName({});
    }

    void sideBarIsNotInTheBackChain()
    {
        BUILD();
        auto *side = qobject_cast<SlideBar *>(item(QStringLiteral("sideBar")));
        itemfinder::press(item(QStringLiteral("sideBarBtn")));
        itemfinder::release(item(QStringLiteral("sideBarBtn")));
        QTRY_VERIFY(side->isOpen() && !side->isMoving());
        back();
        QVERIFY(home()->exitPromptVisible());
        QVERIFY(itemfinder::shown(item(QStringLiteral("exitCancel"))));
        QVERIFY(side->isOpen());
        // The top bar's button closes it again.
        home()->setExitPromptVisible(false);
        itemfinder::press(item(QStringLiteral("sideBarBtn")));
        itemfinder::release(item(QStringLiteral("sideBarBtn")));
        QTRY_VERIFY(!side->isOpen() && !side->isMoving());
    }

    void whatTheFirstFrameDoesNotShowIsMadeAfterIt()
    {
        testsupport::reset<SoundClips>();
        open(QByteArray(kWindow).replace("visible: true", "visible: false"));
        QVERIFY(m_window && home() && !home()->drawn());
        QQuickItem *list = item(QStringLiteral("imageList"));
        const auto rowsBelowTheView = [&] {
            int below = 0;
            for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems())
                below += row->inherits("QQuickLoader") && row->y() >= list->height();
            return below;
        };
        // Not shown yet: no hosted screen compiles, no row out of view is made.
        // Nor is a short sound decoded (the first decode brings up the sound backend).
        const QStringList sounds = SoundClips::packagedSounds();
        QVERIFY(!sounds.isEmpty());
        QTest::qWait(300);
        QVERIFY(!home()->property("features").value<QObject *>());
        QCOMPARE(rowsBelowTheView(), 0);
        QVERIFY(!SoundClips::getInstance()->find(sounds.first()));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_VERIFY(home()->drawn());
        QTRY_VERIFY(home()->property("features").value<QObject *>());
        QTRY_VERIFY(rowsBelowTheView() > 0);
        // Then the chart's and the game's sounds are decoded ahead, the letters' names first.
        QTRY_VERIFY_WITH_TIMEOUT(SoundClips::getInstance()->find(sounds.first()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(SoundClips::getInstance()->find(sounds.last()), 20000);
    }

    void aMenuTapBeforeTheSideBarIsMadeOpensItWhenItIs()
    {
        BUILD();
        SlideBar *side = home()->slideBar();
        home()->setSlideBar(nullptr);
        itemfinder::press(item(QStringLiteral("sideBarBtn")));
        itemfinder::release(item(QStringLiteral("sideBarBtn")));
        QTest::qWait(50);
        QVERIFY(!side->isOpen());
        home()->setSlideBar(side);
        QTRY_VERIFY(side->isOpen() && !side->isMoving());
        // Once only: the next bar set is not opened again.
        itemfinder::press(item(QStringLiteral("sideBarBtn")));
        itemfinder::release(item(QStringLiteral("sideBarBtn")));
        QTRY_VERIFY(!side->isOpen() && !side->isMoving());
        home()->setSlideBar(nullptr);
        home()->setSlideBar(side);
        QTest::qWait(50);
        QVERIFY(!side->isOpen());
    }

    // Lesson download bridge

    void downloadShowsProgressThenTheLesson()
    {
        BUILD();
        pressTab(QStringLiteral("learn"));
        QList<double> bars;
        QList<double> rates;
        QObject scope; // the watch ends with this test
        connect(DownLoad::getInstance(), &DownLoad::loadProgress, &scope, [&] {
            rates << DownLoad::getInstance()->downLoadRate();
            bars << qobject_cast<PopUpGroup *>(item(QStringLiteral("popUpProgress")))->rate();
        });
        QSignalSpy push(home(), &MurrinView::pushClassView);
        tap(QStringLiteral("cell02"));
        QVERIFY(home()->popUpVisible());
        QVERIFY(home()->maskVisible());
        QVERIFY(itemfinder::shown(item(QStringLiteral("popUpProgress"))));
        QTRY_COMPARE_WITH_TIMEOUT(push.count(), 1, 30000);
        QVERIFY(!rates.isEmpty());
        QCOMPARE(bars, rates);
        QVERIFY(!home()->popUpVisible());
        QVERIFY(!home()->maskVisible());
        QTRY_COMPARE(depth(), 2);
        // While the lesson is open the home screen listens to nothing of the downloader.
        QVERIFY(DownLoad::getInstance()->handOff()->isFree());
        QTRY_VERIFY(settled());
        back();
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());
        QVERIFY(!DownLoad::getInstance()->handOff()->isFree());
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QCOMPARE(item(QStringLiteral("cell02"))->property("mark").toDouble(), 1.0);
    }

    // The lesson screen is made over the next frames while the chart stays; a back key meanwhile
    // keeps the chart as it was (no exit prompt, no lesson sliding in after it), and the next tap
    // opens the lesson.
    void backWhileTheLessonIsMadeKeepsTheChart()
    {
        BUILD();
        pressTab(QStringLiteral("learn"));
        auto *screens = qobject_cast<ScreenStack *>(stack());
        QVERIFY(screens);
        QSignalSpy pushed(screens, &ScreenStack::currentItemChanged);
        bool makingAtTheTap = false;
        bool chartAtTheTap = false;
        QObject scope;
        // After the home's own handler: the lesson has just begun to be made.
        connect(home(), &MurrinView::pushClassView, &scope, [&] {
            makingAtTheTap = screens->making() && screens->busy();
            chartAtTheTap = screens->depth() == 1 && screens->currentItem() == home();
            back();
        });
        tap(QStringLiteral("cell03"));
        QTRY_VERIFY_WITH_TIMEOUT(makingAtTheTap, 30000);
        QVERIFY(chartAtTheTap);
        QVERIFY(!screens->making());
        QTRY_VERIFY(settled());
        // Long enough for a lesson screen to be made and slide in.
        QTest::qWait(600);
        QCOMPARE(depth(), 1);
        QCOMPARE(pushed.count(), 0);
        QVERIFY(!home()->exitPromptVisible());
        QVERIFY(!DownLoad::getInstance()->handOff()->isFree());
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));

        disconnect(home(), &MurrinView::pushClassView, &scope, nullptr);
        tap(QStringLiteral("cell03"));
        QTRY_COMPARE_WITH_TIMEOUT(depth(), 2, 30000);
        QTRY_VERIFY(settled());
        QCOMPARE(stack()->property("currentItem").value<QQuickItem *>()->property("classStr").toString(),
                 QStringLiteral("03"));
    }

    void cancellingKeepsThePartialMark_data()
    {
        QTest::addColumn<bool>("byBackKey");
        QTest::newRow("close button") << false;
        QTest::newRow("back key") << true;
    }
    void cancellingKeepsThePartialMark()
    {
        QFETCH(bool, byBackKey);
        BUILD();
        pressTab(QStringLiteral("learn"));
        QSignalSpy cleaned(DownLoad::getInstance(), &DownLoad::downLoadClean);
        QSignalSpy closed(DownLoad::getInstance(), &DownLoad::closePopUp);
        QSignalSpy finished(DownLoad::getInstance(), &DownLoad::loadFinish);
        QSignalSpy redrawn(config()->ac()->model(), &QAbstractItemModel::dataChanged);
        // Cancel as soon as the first file has come in.
        bool cancelled = false;
        auto cancel = connect(DownLoad::getInstance(), &DownLoad::loadProgress, this, [&] {
            if (cancelled || DownLoad::getInstance()->downLoadRate() < 0.05)
                return;
            cancelled = true;
            QMetaObject::invokeMethod(
                this,
                [this, byBackKey] {
                    if (byBackKey)
                        back();
                    else
                        itemfinder::tap(item(QStringLiteral("popUpClose")));
                },
                Qt::QueuedConnection);
        });
        tap(QStringLiteral("cell05"));
        QTRY_VERIFY_WITH_TIMEOUT(cancelled && !home()->popUpVisible(), 30000);
        disconnect(cancel);
        QVERIFY(!home()->maskVisible());
        QVERIFY(cleaned.count() >= 1);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(depth(), 1);
        // The cell is redrawn with how far its lesson came.
        QVERIFY(!redrawn.isEmpty());
        QCOMPARE(redrawn.last().first().value<QModelIndex>().row(), 2);
        const double mark = config()->ac()->row(2).value(QStringLiteral("fristAlpha")).toDouble();
        QVERIFY2(mark > 0.3 && mark < 1.0, qPrintable(QString::number(mark)));
        QCOMPARE(item(QStringLiteral("cell05"))->property("mark").toDouble(), mark);

        // A second tap goes on with the rest.
        tap(QStringLiteral("cell05"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(config()->ac()->row(2).value(QStringLiteral("fristAlpha")).toDouble(), 1.0);
    }

    void networkFailureShowsThePanel()
    {
        testsupport::setContentServer(QStringLiteral("http://127.0.0.1:9/"));
        BUILD();
        pressTab(QStringLiteral("learn"));
        tap(QStringLiteral("cell01"));
        QTRY_VERIFY_WITH_TIMEOUT(home()->netVisible(), 30000);
        QVERIFY(!home()->popUpVisible());
        QVERIFY(home()->maskVisible()); // the mask stays
        QVERIFY(itemfinder::shown(item(QStringLiteral("netGroup"))));
        // The panel is not part of the back chain.
        back();
        QVERIFY(home()->netVisible());
        QVERIFY(home()->exitPromptVisible());
        home()->setExitPromptVisible(false);
        // A press on the panel takes panel and mask away.
        tap(QStringLiteral("netOk"));
        QVERIFY(!home()->netVisible());
        QVERIFY(!home()->maskVisible());
        QCOMPARE(config()->ac()->row(0).value(QStringLiteral("fristAlpha")).toDouble(), 0.3);
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition::prepareApplication();
    TestHome test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_home.moc"
