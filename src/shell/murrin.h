#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>

#include "ibackclean.h"

class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

// The application object: launch image, usage records before any screen, the screen stack with
// the home screen first, and the back key turned into one backClean() of the active screen.
class Murrin : public QObject {
    Q_OBJECT
public:
    explicit Murrin(QQmlApplicationEngine *engine, QObject *parent = nullptr);

    // Names the app (its private storage folder follows) and picks the controls' style;
    // call before the engine exists.
    static void prepareApplication();
    // The engine's set-up every build of the window shares.
    static void prepareEngine(QQmlApplicationEngine *engine);

    // Loads the window from mainQml and runs the start-up order; false when the window failed.
    bool start(const QUrl &mainQml);

    QQuickWindow *window() const { return m_window; }
    QQuickItem *activeScreen() const;
    // One back-key press: the active screen closes its topmost thing.
    void backKey();

    IBackClean *nowView = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQmlApplicationEngine *m_engine;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_stack;
};
