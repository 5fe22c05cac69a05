// A full game through the whole app as a child meets it: the game tab (after the rating prompt
// is closed), every pair found by finger, the game-over panel, and back to the tab before.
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
#include "estimateview.h"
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
    PlayGameGroup *game() const { return qobject_cast<PlayGameGroup *>(home()->gameGroup()); }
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
        pressTab(QStringLiteral("learn"));
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));

        // The first press asks for a rating; closed, the prompt lets the game open.
        pressTab(QStringLiteral("game"));
        auto *prompt = qobject_cast<EstimateView *>(home()->estimateGroup());
        QVERIFY(prompt && prompt->isVisible());
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        settle();
        tap(QStringLiteral("estimateClose"));
        QVERIFY(!prompt->isVisible());
        pressTab(QStringLiteral("game"));
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        QVERIFY(game());
        QTRY_COMPARE(item(QStringLiteral("gameGroup"))->opacity(), 1.0);
        settle();
        QCOMPARE(game()->cellCount(), 36);

        // The ad network is set up and a full-screen ad is loaded (the desktop's simulated one).
        CustomAdvertise *ads = CustomAdvertise::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(ads->hasSetAdmob() && AdMob::isInterstitialReady(), 15000);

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
        // The full-screen ad came first and lies over the result; closed, the result is there.
        QTRY_VERIFY(ads->isScreenShow());
        QQuickItem *adClose = item(QStringLiteral("simulatedAdClose"));
        QTRY_VERIFY(adClose && itemfinder::shown(adClose));
        settle();
        itemfinder::tap(adClose);
        QTRY_VERIFY(!ads->isScreenShow());
        QCOMPARE(over->resultLabel(), QStringLiteral("1次错误,时间多加2s\n新纪录：01分37秒"));
        QCOMPARE(Config::per()->get(QStringLiteral("score1")).toMap().value("score").toInt(), 97);
        settle();
        QVERIFY(itemfinder::shown(item(QStringLiteral("resultLabel"))));

        // Continue learning: back to the learn tab.
        tap(QStringLiteral("continueLearn"));
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QCOMPARE(Config::self()->playModel(), QStringLiteral("learn"));
        QVERIFY(!home()->gameVisible());
        QVERIFY(!item(QStringLiteral("backBtn"))->isVisible());
        QVERIFY(item(QStringLiteral("learn"))->property("selected").toBool());

        // The game opens again at once in this run, and the back key closes it.
        pressTab(QStringLiteral("game"));
        QVERIFY(!prompt->isVisible());
        QCOMPARE(home()->state(), QStringLiteral("gameSelect"));
        QVERIFY(ControlGame::getInstance()->playing());
        QTest::keyClick(window(), Qt::Key_Escape);
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QTRY_VERIFY(!home()->gameVisible());
        QVERIFY(!ControlGame::getInstance()->playing());
    }
};

QTEST_MAIN(TestGameApp)
#include "tst_game_app.moc"
