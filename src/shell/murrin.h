#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include "ibackclean.h"

// The application object: launch image, usage records before any screen, the screen stack with
// the home screen first, and the back key turned into one backClean() of the active screen.
// The main window reaches it as the QML singleton Shell: it tells the shell which screen is
// active and pushes the home screen when the shell says so.
class Murrin : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Shell)
    QML_SINGLETON
    // The screen on top of the window's screen stack; the window keeps it up to date.
    Q_PROPERTY(QQuickItem *activeScreen READ activeScreen WRITE setActiveScreen NOTIFY activeScreenChanged)
    // Something stands above every screen (a full-screen ad): the back key goes to it, never to
    // the screen behind it. The window keeps it up to date.
    Q_PROPERTY(bool screensCovered READ screensCovered WRITE setScreensCovered NOTIFY screensCoveredChanged)
public:
    // The process has one shell at a time; QML's Shell is the one made last. (No default
    // constructor: QML would make a shell of its own with it.)
    explicit Murrin(QObject *parent);
    ~Murrin() override;
    static Murrin *create(QQmlEngine *, QJSEngine *engine);

    // Runs the start-up order on the main window, which comes up with the launch image and no
    // screen yet (it must outlive the shell's use).
    void start(QQuickWindow *window);

    QQuickWindow *window() const { return m_window; }
    QQuickItem *activeScreen() const { return m_activeScreen; }
    void setActiveScreen(QQuickItem *screen);
    bool screensCovered() const { return m_screensCovered; }
    void setScreensCovered(bool covered);
    // One back-key press: what covers the screens has it, else the active screen closes its
    // topmost thing.
    void backKey();

    IBackClean *nowView = nullptr;

signals:
    // The usage records are in place: the window puts the home screen on its stack.
    void showHome();
    void activeScreenChanged();
    void screensCoveredChanged();
    // The back key while the screens are covered: the window hands it to what covers them.
    void coveredBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_activeScreen;
    bool m_screensCovered = false;
};
