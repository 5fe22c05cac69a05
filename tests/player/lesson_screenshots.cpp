// Pictures of the lesson screen at the four simulated phones, on lesson 01 of the content tree:
// a line playing, the subtitles open with the mode selector (on the smallest phone also above a
// banner), the class over, the key panel.
// Written into the build tree for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "custommovepicture.h"
#include "download.h"
#include "playerscene.h"
#include "screenshots.h"
#include "settingsstore.h"
#include "testsupport.h"
#include "waitfor.h"

namespace {
bool shoot(const QString &model, const QString &dir)
{
    testsupport::resetConfig();
    testsupport::setPhoneModel(model);
    // The key hint shows on the first visit.
    SettingsStore::shared()->remove(ClassView::HAS_CLICK);
    playerscene::Scene scene;
    if (!scene.exposed())
        return false;
    // Lesson 01 has a next lesson and no previous one, as the downloader says of it.
    Config::self()->setHasPre(false);
    Config::self()->setHasNext(true);
    // Heard from the screen's making: the first line may be asked for while the first frame is
    // still being drawn.
    std::unique_ptr<QSignalSpy> lines;
    ClassView *screen =
        scene.build(playerscene::ContentLesson::of(1), QStringLiteral("01"), [&lines](ClassView *made) {
            lines = std::make_unique<QSignalSpy>(made->learn(), &LearnClassView::playLine);
        });
    if (!screen)
        return false;
    LearnClassView *learn = scene.learn();
    if (lines->isEmpty() && !lines->wait(5000))
        qWarning() << "no line began on" << model;
    QTest::qWait(500);
    const QString tag = QStringLiteral("lesson-") + model;
    bool ok = screenshots::save(scene.window(), dir, tag + QStringLiteral("-playing"));

    scene.tap(QStringLiteral("subBtn"));
    QTest::qWait(250);
    ok = ok && screenshots::save(scene.window(), dir, tag + QStringLiteral("-subtitles"));
    // The smallest phone with a banner below: the app's view is shorter by the banner.
    if (model == QLatin1String("4")) {
        const qreal full = screen->height();
        screen->setHeight(full - 75);
        scene.tap(QStringLiteral("subBtn"));
        scene.tap(QStringLiteral("subBtn"));
        QTest::qWait(250);
        ok = ok && screenshots::save(scene.window(), dir, tag + QStringLiteral("-subtitles-banner"));
        screen->setHeight(full);
    }

    // Across every picture and past the last one.
    auto *carousel = scene.part<customMovePicture>(QStringLiteral("movePictureGroup"));
    for (int i = 0; i < 4 && !learn->playOverVisible(); ++i) {
        scene.swipe(-1);
        (void)testsupport::waitFor([&] { return !carousel->isMoving(); }, 3000);
    }
    QTest::qWait(300);
    ok = ok && learn->playOverVisible() &&
         screenshots::save(scene.window(), dir, tag + QStringLiteral("-classover"));

    learn->closePlayOver();
    scene.tap(QStringLiteral("keyBtn"));
    QTest::qWait(300);
    ok =
        ok && learn->messageVisible() && screenshots::save(scene.window(), dir, tag + QStringLiteral("-key"));

    // The record tab as the screen hosts it.
    learn->hideMessage();
    scene.tap(QStringLiteral("recordTabButton"));
    QTest::qWait(400);
    ok = ok && screen->preChoose() == QLatin1String("record") &&
         screenshots::save(scene.window(), dir, tag + QStringLiteral("-record"));

    // Back in learn, the class over moves on to the next downloaded lesson, which has not
    // answered yet: the pop-up; then the network fails: the panel over it.
    SettingsStore::shared()->remove(QStringLiteral("hasLoadArray"));
    Config::self()->setIsLoopAll(true);
    scene.tap(QStringLiteral("learnTabButton"));
    for (int i = 0; i < 4 && !learn->popUpVisible(); ++i) {
        (void)testsupport::waitFor([&] { return !carousel->isMoving(); }, 3000);
        scene.swipe(-1);
    }
    learn->popUpProgress()->setProgressLength(0.45);
    QTest::qWait(300);
    ok = ok && learn->popUpVisible() &&
         screenshots::save(scene.window(), dir, tag + QStringLiteral("-fetching"));
    emit DownLoad::getInstance()->netDisconnect();
    QTest::qWait(300);
    ok =
        ok && learn->netVisible() && screenshots::save(scene.window(), dir, tag + QStringLiteral("-network"));
    Config::self()->setIsLoopAll(false);
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString dir = screenshots::folder(argc, argv, QStringLiteral(MURRIN_SCREENSHOT_DIR));
    return screenshots::atEveryPhone([&dir](const QString &model) { return shoot(model, dir); });
}
