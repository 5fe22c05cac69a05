// Pictures of the game through the whole app at the four simulated phones: the rating prompt and
// its parental gate, the board mid-game, the game-over panel and both result lists. Written into
// the build tree for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "admob.h"
#include "composition.h"
#include "controlgame.h"
#include "customadvertise.h"
#include "estimateview.h"
#include "freshapp.h"
#include "gameovergroup.h"
#include "itemfinder.h"
#include "murrin.h"
#include "murrinview.h"
#include "playgamegroup.h"
#include "screenshots.h"
#include "testsupport.h"
#include "waitfor.h"

namespace {
using screenshots::save;
using screenshots::settle;

bool touch(QQuickWindow *window, PlayGameGroup *game, const QString &letter)
{
    const int i = int(game->ac().indexOf(letter));
    QQuickItem *cell = itemfinder::find(window, QStringLiteral("gameCell%1").arg(i));
    if (!cell)
        return false;
    itemfinder::press(cell);
    itemfinder::release(cell);
    return true;
}

bool shoot(const QString &model, const QString &dir, qint64 &nowMs)
{
    const auto app = screenshots::startApp(model);
    if (!app)
        return false;
    QQuickWindow *window = app->window();
    auto *home = qobject_cast<MurrinView *>(app->shell()->activeScreen());
    if (!home)
        return false;
    const QString tag = QStringLiteral("game-") + model;
    bool ok = settle(window, 900);

    // The first press of the game tab asks for a rating.
    home->tabPressed(QStringLiteral("game"));
    auto *prompt = qobject_cast<EstimateView *>(home->estimateGroup());
    if (!prompt || !prompt->isVisible())
        return false;
    ok = ok && settle(window, 400) && save(window, dir, tag + QStringLiteral("-prompt"));
    prompt->confirmTap();
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-gate"));
    prompt->gate()->cancel();
    prompt->closeTap();

    home->tabPressed(QStringLiteral("game"));
    auto *game = qobject_cast<PlayGameGroup *>(home->gameGroup());
    if (!game)
        return false;
    ok = ok && settle(window, 500);
    QStringList capitals;
    for (const QString &l : game->ac())
        if (l.at(0).isUpper())
            capitals << l;
    // Two pairs found, one wrong pair, one letter picked.
    nowMs += 41000;
    ok = ok && touch(window, game, capitals[0]) && touch(window, game, capitals[0].toLower());
    ok = ok && touch(window, game, capitals[1]) && touch(window, game, capitals[1].toLower());
    ok = ok && touch(window, game, capitals[2]) && touch(window, game, capitals[3].toLower());
    ok = ok && settle(window, 700) && touch(window, game, capitals[4]);
    ok = ok && settle(window, 400) && save(window, dir, tag + QStringLiteral("-board"));

    nowMs += 42000;
    ok = ok && touch(window, game, capitals[4].toLower());
    for (const QString &c : capitals)
        ok = ok && touch(window, game, c) && touch(window, game, c.toLower());
    ok = ok && game->gameOverGroup()->isVisible();
    // A full-screen ad may come first; closed, it leaves the result.
    if (testsupport::waitFor([] { return CustomAdvertise::getInstance()->isScreenShow(); }, 1000)) {
        ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-ad"));
        if (QQuickItem *close = itemfinder::find(window, QStringLiteral("simulatedAdClose")))
            itemfinder::tap(close);
    }
    ok = ok && settle(window, 700) && save(window, dir, tag + QStringLiteral("-over"));
    game->gameOverGroup()->setVisible(false);

    ControlGame::getInstance()->showWrongList();
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-wrong"));
    ControlGame::getInstance()->showWrongList();
    ControlGame::getInstance()->showScoreList();
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-score"));
    ControlGame::getInstance()->showScoreList();
    home->backClean();
    settle(window, 400);
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString dir = screenshots::folder(argc, argv, QStringLiteral(MURRIN_SCREENSHOT_DIR));
    // A board that looks played, a clock that reads the same every run.
    quint32 seed = 7;
    testsupport::setGameRandom([&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) / double(1 << 24);
    });
    qint64 nowMs = 1000000;
    testsupport::setGameClock([&nowMs] { return nowMs; });
    testsupport::setGateRandom([] { return 0.37; });
    return screenshots::atEveryPhone(
        [&dir, &nowMs](const QString &model) { return shoot(model, dir, nowMs); });
}
