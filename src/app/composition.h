#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <future>
#include <memory>

class Murrin;
class QQmlComponent;
class QQmlEngine;
class QQuickWindow;
namespace platform {
class Watchdog;
}

namespace murrin {

// The app, put together in one place: the application's name and style, the hooks the features
// install, the single instances in start-up order, and the main window. The executable, the
// whole-app tests and the start-up benchmark all build the app through it.
class Composition {
public:
    // Call once the QGuiApplication exists, before anything else of the app.
    Composition();
    ~Composition();

    // Loads the main window and runs the start-up order; false (and a log line) when the window
    // failed to load.
    bool start();

    QQmlEngine *engine() const { return m_engine.get(); }
    Murrin *shell() const { return m_shell.get(); }
    QQuickWindow *window() const;
    // Watches the UI thread for as long as the app is put together.
    platform::Watchdog *watchdog() const { return m_watchdog.get(); }

    // The two steps every scene of the app shares, for tests that build a part of it: the
    // application's name and font, and an engine that finds the app's QML modules.
    static void prepareApplication();
    static void prepareEngine(QQmlEngine *engine);

private:
    std::unique_ptr<platform::Watchdog> m_watchdog;
    std::unique_ptr<QQmlEngine> m_engine;
    // The main window's types, compiling from construction until start().
    std::unique_ptr<QQmlComponent> m_mainTypes;
    // Read on worker threads meanwhile: the app's font, and the launch image for this device.
    std::future<bool> m_font;
    QString m_launchPath;
    std::future<QImage> m_launchImage;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Murrin> m_shell;
};

} // namespace murrin
