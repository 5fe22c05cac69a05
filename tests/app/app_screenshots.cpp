// Pictures of the home screen at the four simulated phones: closed, side bar open, download
// pop-up, learn mode and exit prompt. Written into the build tree for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "alerts.h"
#include "appdata.h"
#include "composition.h"
#include "config.h"
#include "download.h"
#include "freshapp.h"
#include "itemfinder.h"
#include "murrin.h"
#include "murrinview.h"
#include "parentalgate.h"
#include "popupgroup.h"
#include "screenshots.h"
#include "slidebar.h"
#include "testsupport.h"
#include "waitfor.h"

namespace {
using screenshots::save;
using screenshots::settle;

bool shoot(const QString &model, const QString &dir)
{
    // Each phone starts the app afresh, its ads included.
    const auto app = screenshots::startApp(model);
    if (!app)
        return false;
    QQuickWindow *window = app->window();
    auto *home = qobject_cast<MurrinView *>(app->shell()->activeScreen());
    // The side bar is made just after the first frame.
    const bool sideMade = testsupport::waitFor(
        [window] { return itemfinder::find(window, QStringLiteral("sideBar")) != nullptr; });
    auto *side =
        sideMade ? qobject_cast<SlideBar *>(itemfinder::find(window, QStringLiteral("sideBar"))) : nullptr;
    auto *popUp = qobject_cast<PopUpGroup *>(itemfinder::find(window, QStringLiteral("popUpProgress")));
    if (!home || !side || !popUp) {
        qCritical() << "the home screen is not complete";
        return false;
    }
    const QString tag = QStringLiteral("home-") + model;
    bool ok = settle(window, 900) && save(window, dir, tag + QStringLiteral("-video"));

    side->clickMove();
    ok = ok && settle(window, 600) && save(window, dir, tag + QStringLiteral("-sidebar"));
    side->clickMove();
    settle(window, 500);

    home->tabPressed(QStringLiteral("learn"));
    ok = ok && settle(window, 400) && save(window, dir, tag + QStringLiteral("-learn"));

    // The pop-up as a running download shows it, 45 % of the way.
    emit DownLoad::getInstance()->startLoad();
    popUp->setProgressLength(0.45);
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-popup"));
    emit popUp->closePopUp();

    home->backClean();
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-exit"));
    home->setExitPromptVisible(false);

    // The side bar's parental gate, and an alert.
    if (auto *gate = qobject_cast<ParentalGate *>(itemfinder::find(window, QStringLiteral("linkGate")))) {
        gate->ask();
        ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-gate"));
        gate->cancel();
    }
    Alerts::instance()->show(QStringLiteral("数据传输错误"));
    ok = ok && settle(window, 300) && save(window, dir, tag + QStringLiteral("-alert"));
    Alerts::instance()->dismiss();
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);

    const QString dir = screenshots::folder(argc, argv, QStringLiteral(MURRIN_SCREENSHOT_DIR));
    return screenshots::atEveryPhone([&dir](const QString &model) { return shoot(model, dir); });
}
