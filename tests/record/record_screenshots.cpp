// Pictures of the record tab at the four simulated phones: idle, recording, a take ready, the
// cue after a take with no voice, the help panel open, and without a microphone. Written into the build tree
// for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>

#include "itemfinder.h"
#include "recordfixture.h"
#include "settingsstore.h"

using platform::MicrophoneTestFeed;

namespace {
// Grabs what the window shows at this moment, so the caller must first wait until the scene has
// settled. A null grab and a failed write both give false, with the path logged.
bool save(QQuickWindow *window, const QString &dir, const QString &name)
{
    const QImage image = window->grabWindow();
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (image.isNull() || !image.save(path)) {
        qCritical() << "cannot write" << path;
        return false;
    }
    qInfo().noquote() << "wrote" << path;
    return true;
}

// Takes one phone through the six states in turn on a single tab, so each step starts from what
// the one before left. False means a picture is lacking or the scene did not come up.
bool shoot(const QString &model, QSize size, const QString &dir)
{
    // Every phone starts without takes.
    const QString data = qEnvironmentVariable("MURRIN_TEST_DATA", QDir::tempPath());
    const QString store = QDir(data).filePath(QStringLiteral("record-%1.sqlite").arg(model));
    // SQLite's side files go with the database, since a leftover write-ahead log belongs to the
    // deleted file.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(store + suffix);
    SettingsStore::openShared(store);
    QQmlApplicationEngine engine;
    QQuickWindow *window = recordfixture::loadScene(&engine, size.width(), size.height());
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    auto *tab = qobject_cast<RecordView *>(itemfinder::find(window, QStringLiteral("recordTab")));
    QQuickItem *record = itemfinder::find(window, QStringLiteral("record"));
    if (!tab || !record)
        return false;
    const recordfixture::Lists lists = recordfixture::fromContent(599, QStringLiteral("01"));
    tab->start(lists.pictures, lists.lines);
    const QString tag = QStringLiteral("record-") + model;
    QTest::qWait(700);
    bool ok = save(window, dir, tag + QStringLiteral("-idle"));

    recordfixture::Voice voice;
    itemfinder::press(record);
    voice.start();
    QTest::qWait(700);
    // save() stands before "&& ok" so that it runs even after an earlier failure; the other way
    // round, one bad picture would skip the rest.
    ok = save(window, dir, tag + QStringLiteral("-recording")) && ok;
    itemfinder::release(record);
    voice.stop();
    // Half way through hearing the take.
    QTest::qWait(300);
    ok = save(window, dir, tag + QStringLiteral("-take")) && ok;
    // Lets the take play out before the next press: about 700 ms were recorded, and 300 + 800 ms
    // have passed by then.
    QTest::qWait(800);

    // A take with nothing said.
    recordfixture::Voice silence(440, 0.0f);
    itemfinder::press(record);
    silence.start();
    QTest::qWait(600);
    itemfinder::release(record);
    silence.stop();
    QTest::qWait(450);
    // heardNothing() is checked first: if the tab took the silence for a voice, no picture is
    // written and the run fails.
    ok = tab->heardNothing() && save(window, dir, tag + QStringLiteral("-novoice")) && ok;
    QTest::qWait(300);

    tab->messageTap();
    QTest::qWait(400);
    ok = save(window, dir, tag + QStringLiteral("-help")) && ok;
    tab->messageTap();
    // Leaving the tab lets go of the recorder, so the next start meets the microphone feed that
    // refuses access.
    tab->cleanAll();

    // Without access to the microphone.
    MicrophoneTestFeed::install(platform::Microphone::Permission::Denied);
    tab->start(lists.pictures, lists.lines);
    QTest::qWait(400);
    ok = save(window, dir, tag + QStringLiteral("-nomic")) && ok;
    tab->cleanAll();
    // The feed is shared by the whole process and main() installs it just once, so without this
    // the next phone would start with access denied.
    MicrophoneTestFeed::install(platform::Microphone::Permission::Granted);
    SettingsStore::closeShared();
    return ok;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    MicrophoneTestFeed::install(platform::Microphone::Permission::Granted);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(MURRIN_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    bool ok = true;
    // The first value becomes part of the file names, as in record-pad-idle.png; the second is the
    // window size.
    const QList<QPair<QString, QSize>> phones{{QStringLiteral("4"), {640, 960}},
                                              {QStringLiteral("6"), {414, 736}},
                                              {QStringLiteral("x"), {414, 896}},
                                              {QStringLiteral("pad"), {683, 911}}};
    for (const auto &[model, size] : phones)
        ok = shoot(model, size, dir) && ok;
    return ok ? 0 : 1;
}
