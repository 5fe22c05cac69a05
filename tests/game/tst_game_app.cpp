// A full game through the whole app as a child meets it: the game tab, every pair found by
// finger, the game-over panel with the rating card for grown-ups, the full-screen ad once the
// result is left, and back to the tab before.
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "admob.h"
#include "composition.h"
#include "config.h"
#include "controlgame.h"
#include "customadvertise.h"
#include "gameovergroup.h"
#include "itemfinder.h"
#include "murrin.h"
#include "murrinview.h"
#include "playgamegroup.h"
#include "testsupport.h"

using itemfinder::find;

class TestGameApp : public QObject {
    Q_OBJECT

    std::unique_ptr<murrin::Composition> m_app;
    qint64 m_nowMs = 1000000;

    QQuickWindow *window() const { return m_app->window(); }
    QQuickItem *item(const QString &name) const { return find(window(), name); }
    MurrinView *home() const { return qobject_cast<MurrinView *>(item(QStringLiteral("homeScreen"))); }
    PlayGameGroup *game() const
    {
        return qobject_cast<PlayGameGroup *>(item(QStringLiteral("playGameGroup")));
    }
    void pressTab(const QString &id)
    {
        QQuickItem *tab = item(id);
        QVERIFY(tab && itemfinder::shown(tab));
        itemfinder::press(tab);
        itemfinder::release(tab);
    }
    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target && itemfinder::shown(target), qPrintable(name));
        itemfinder::tap(target);
    }
    void touchLetter(const QString &letter)
    {
        const int i = int(game()->ac().indexOf(letter));
        QVERIFY2(i >= 0, qPrintable(letter));
        QQuickItem *cell = item(QStringLiteral("gameCell%1").arg(i));
        QVERIFY(cell && itemfinder::shown(cell));
        itemfinder::press(cell);
        itemfinder::release(cell);
    }
    void settle() { itemfinder::drawn(window()); }

private slots:
    void initTestCase()
    {
        // A first start: no store.
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());
        QDir(data + QStringLiteral("/data")).removeRecursively();
        testsupport::setGameRandom([] { return 0.0; });
        testsupport::setGameClock([this] { return m_nowMs; });
        m_app = std::make_unique<murrin::Composition>();
        QVERIFY(m_app->start());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(home());
        QTRY_VERIFY(!item(QStringLiteral("launchImage"))->isVisible());
        QTRY_VERIFY(item(QStringLiteral("cell01")));
        // The stack takes no touches while the home screen slides in.
        QTRY_VERIFY(!item(QStringLiteral("screenStack"))->property("busy").toBool());
    }
    void cleanupTestCase()
    {
        m_app.reset();
        testsupport::setGameRandom();
        testsupport::setGameClock();
    }

    void aFullGameAndBackToTheTabBefore()
    {
        settle();
        // The ad network is set up and a full-screen ad is loaded (the desktop's simulated one).
        CustomAdvertise *ads = CustomAdvertise::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(ads->hasSetAdmob() && AdMob::isInterstitialReady(), 15000);
        QCOMPARE(ads->showScreenNum(), 3u);
        // The handwriting screen asks for the first counted full-screen ad of the run as it opens
        // (on a loaded machine it is made a moment later, once the home's features have compiled).
        pressTab(QStringLiteral("write"));
        tap(QStringLiteral("cell01"));
        QVERIFY(Config::self()->writeVisible());
        QTRY_COMPARE(ads->watchTime(), 1);
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(!Config::self()->writeVisible());

        // No rating given: the first press opens the game all the same.
        pressTab(QStringLiteral("learn"));
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        pressTab(QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        QVERIFY(game());
        QTRY_COMPARE(item(QStringLiteral("gameGroup"))->opacity(), 1.0);
        settle();
        QCOMPARE(game()->cellCount(), 36);
        QCOMPARE(item(QStringLiteral("pairsLeft"))->property("text").toString(), QStringLiteral("还剩18对"));

        // One wrong pair, then every pair, 95 seconds on.
        touchLetter(QStringLiteral("B"));
        touchLetter(QStringLiteral("a"));
        m_nowMs += 95000;
        for (const QString &letter : game()->ac())
            if (letter.at(0).isUpper()) {
                touchLetter(letter);
                touchLetter(letter.toLower());
            }
        GameOverGroup *over = game()->gameOverGroup();
        QVERIFY(over->isVisible());
        QCOMPARE(over->resultLabel(), QStringLiteral("1次错误,时间多加2s\n新纪录：01分37秒"));
        QCOMPARE(Config::per()->get(QStringLiteral("score1")).toMap().value("score").toInt(), 97);
        // The result is seen first: no full-screen ad over it.
        QTest::qWait(300);
        settle();
        QVERIFY(!ads->isScreenShow());
        QCOMPARE(ads->watchTime(), 1);
        QVERIFY(itemfinder::shown(item(QStringLiteral("resultLabel"))));

        // Beside the result, a small card for grown-ups; the child's buttons stay clear of it.
        QQuickItem *card = item(QStringLiteral("ratingCard"));
        QVERIFY(card && itemfinder::shown(card));
        const auto sceneRect = [](QQuickItem *i) {
            return i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        };
        for (const char *button : {"playAgain", "continueLearn"})
            QVERIFY(!sceneRect(item(QLatin1String(button))).intersects(sceneRect(card)));
        // The back key closes the card, and the result stays.
        QTest::keyClick(window(), Qt::Key_Escape);
        QVERIFY(!itemfinder::shown(card));
        QVERIFY(over->isVisible());
        QVERIFY(home()->gameOpen());

        // Continue learning: back to the learn tab, and the result left brings the run's second
        // counted full-screen ad.
        tap(QStringLiteral("continueLearn"));
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QCOMPARE(Config::self()->playModel(), QStringLiteral("learn"));
        QVERIFY(!home()->gameVisible());
        QVERIFY(!item(QStringLiteral("backBtn"))->isVisible());
        QVERIFY(item(QStringLiteral("learn"))->property("selected").toBool());
        QCOMPARE(ads->watchTime(), 2);
        QTRY_VERIFY(ads->isScreenShow());
        // The back key closes the ad, not what lies behind it.
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY(!ads->isScreenShow());
        QVERIFY(!home()->exitPromptVisible());
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));

        // The game opens again; this run asks for no rating any more.
        pressTab(QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        QVERIFY(ControlGame::getInstance()->playing());
        for (const QString &letter : game()->ac())
            if (letter.at(0).isUpper()) {
                touchLetter(letter);
                touchLetter(letter.toLower());
            }
        QVERIFY(over->isVisible());
        settle();
        QVERIFY(!itemfinder::shown(card));
        // The back key closes the game.
        QTest::keyClick(window(), Qt::Key_Escape);
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QTRY_VERIFY(!home()->gameVisible());
        QVERIFY(!ControlGame::getInstance()->playing());
        QCOMPARE(ads->watchTime(), 3);
        QVERIFY(!ads->isScreenShow());
    }
};

QTEST_MAIN(TestGameApp)
#include "tst_game_app.moc"
