// Pictures of the game through the whole app at the four simulated phones: the board mid-game,
// the tip glowing, the game-over panel with the rating card, its parental gate and question, and
// both result lists. Written into the build tree for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cmath>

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
    if (!home) {
        qCritical() << "no home screen on" << model;
        return false;
    }
    const QString tag = QStringLiteral("game-") + model;
    bool ok = settle(window, 900);

    // The game tab opens the game (made once the home's features have compiled: on a loaded
    // machine a moment after the first frame).
    home->tabPressed(QStringLiteral("game"));
    PlayGameGroup *game = nullptr;
    const bool made = testsupport::waitFor([&] {
        game = qobject_cast<PlayGameGroup *>(itemfinder::find(window, QStringLiteral("playGameGroup")));
        return game != nullptr;
    });
    if (!made) {
        qCritical() << "no game on" << model;
        return false;
    }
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
    // The tip: the picked letter's pair glows and wiggles, its line above the board.
    if (QQuickItem *tip = itemfinder::find(window, QStringLiteral("tipBtn")))
        itemfinder::tap(tip);
    ok = ok && settle(window, 250) && save(window, dir, tag + QStringLiteral("-tip"));
    ok = ok && settle(window, 2200) && save(window, dir, tag + QStringLiteral("-tip-after"));

    nowMs += 42000;
    ok = ok && touch(window, game, capitals[4].toLower());
    for (const QString &c : capitals)
        ok = ok && touch(window, game, c) && touch(window, game, c.toLower());
    ok = ok && game->gameOverGroup()->isVisible();
    // The result with the rating card for grown-ups below it.
    auto *prompt = game->ratingPrompt();
    ok = ok && prompt && prompt->stage() == EstimateView::Stage::Card;
    ok = ok && settle(window, 700) && save(window, dir, tag + QStringLiteral("-over"));
    if (!prompt) {
        qCritical() << "no rating card after the game on" << model;
        return false;
    }
    // The card asks an adult first; a passed gate shows the question.
    prompt->cardTap();
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-gate"));
    // The same task as the gate draws from 0.37.
    const QString answer = QString::number(100 + int(std::floor(0.37 * 900)));
    for (const QChar d : answer)
        prompt->gate()->digit(d.digitValue());
    ok = ok && prompt->stage() == EstimateView::Stage::Question;
    ok = ok && settle(window, 400) && save(window, dir, tag + QStringLiteral("-question"));
    prompt->closeTap();
    game->gameOverGroup()->setVisible(false);

    ControlGame::getInstance()->showWrongList();
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-wrong"));
    ControlGame::getInstance()->showWrongList();
    ControlGame::getInstance()->showScoreList();
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-score"));
    ControlGame::getInstance()->showScoreList();
    // Leaving the result brings the full-screen ad when the count says so; closed as a parent would.
    home->backClean();
    ok = ok && settle(window, 400);
    if (QQuickItem *ad = itemfinder::find(window, QStringLiteral("simulatedFullScreen"));
        ad && itemfinder::shown(ad)) {
        ok = ok && save(window, dir, tag + QStringLiteral("-ad"));
        if (QQuickItem *close = itemfinder::find(ad, QStringLiteral("simulatedAdClose")))
            itemfinder::tap(close);
        ok = ok && settle(window, 300) && !CustomAdvertise::getInstance()->isScreenShow();
    }
    if (!ok)
        qCritical() << "the game's pictures on" << model << "are not all made";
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
