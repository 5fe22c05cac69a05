#pragma once
// The game surface in its real QML look in an offscreen window, with the game's random source
// and clock fixed, a store of the test's own, and fingers that touch the board.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "config.h"
#include "controlgame.h"
#include "customgamerender.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "itemfinder.h"
#include "playgamegroup.h"
#include "settingsstore.h"
#include "testsupport.h"

namespace gamescene {

inline const char *kScene = R"(
import QtQuick
import Murrin.Game
Item {
    width: 414; height: 676
    GameScreen { objectName: "surface"; anchors.fill: parent; dp: 1.15; visible: false }
}
)";

// With the random source at 0 the board holds A to R in order, each capital before its small
// letter: cell 2k is the capital and cell 2k + 1 the small letter of the k-th letter.
class Scene {
public:
    qint64 nowMs = 1000000;
    double randomValue = 0;

    Scene()
    {
        testsupport::setGameRandom([this] { return randomValue; });
        testsupport::setGameClock([this] { return nowMs; });
        m_window.resize(414, 676);
        m_window.show();
    }
    ~Scene()
    {
        teardown();
        testsupport::setGameRandom();
        testsupport::setGameClock();
    }

    // A fresh start: new single instances, a new engine, the surface hidden.
    bool build(const QString &storePath)
    {
        teardown();
        SettingsStore::openShared(storePath);
        testsupport::resetConfig();
        testsupport::reset<ControlGame>();
        testsupport::reset<CustomPlayMp3>();
        testsupport::reset<CustomPlayMp3Back>();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(m_engine.get());
        component.setData(kScene, QUrl(QStringLiteral("qrc:/game_test.qml")));
        m_root = qobject_cast<QQuickItem *>(component.create());
        if (!m_root) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        m_root->setParentItem(m_window.contentItem());
        return QTest::qWaitForWindowExposed(&m_window);
    }
    void teardown()
    {
        delete m_root;
        m_root = nullptr;
        m_engine.reset();
    }

    // The game opened as the home screen opens it: surface shown, then a new board.
    void open()
    {
        surface()->setVisible(true);
        ControlGame::getInstance()->continueGame();
        settle();
    }
    // One frame drawn: the board's cells stand where they are shown.
    bool settle() { return itemfinder::drawn(&m_window); }

    QQuickWindow *window() { return &m_window; }
    QQuickItem *root() const { return m_root; }
    QQuickItem *item(const QString &name) const { return itemfinder::find(m_root, name); }
    PlayGameGroup *surface() const { return qobject_cast<PlayGameGroup *>(item(QStringLiteral("surface"))); }
    CustomGameRender *cell(int i) const
    {
        return qobject_cast<CustomGameRender *>(item(QStringLiteral("gameCell%1").arg(i)));
    }
    // The cell showing a letter on the current board.
    CustomGameRender *cellOf(const QString &letter) const
    {
        const int i = int(surface()->ac().indexOf(letter));
        return i < 0 ? nullptr : cell(i);
    }
    // A finger comes down on the cell and lifts.
    void touch(QQuickItem *target)
    {
        itemfinder::press(target);
        itemfinder::release(target);
    }
    void touch(const QString &letter) { touch(cellOf(letter)); }
    // Finds every pair of the board, in board order (with the random source at 0).
    void finishBoard()
    {
        const QStringList letters = surface()->ac();
        for (const QString &l : letters)
            if (l.at(0).isUpper())
                touchPair(l);
    }
    void touchPair(const QString &capital)
    {
        touch(cellOf(capital));
        touch(cellOf(capital.toLower()));
    }

private:
    QQuickWindow m_window;
    std::unique_ptr<QQmlEngine> m_engine;
    QQuickItem *m_root = nullptr;
};

} // namespace gamescene
