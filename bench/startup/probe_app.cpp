// The app's composition, ending at the first frame that shows the home screen.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

#include "murrin.h"
#include "murrin_qml_plugins.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    Murrin::prepareApplication();
    QQmlApplicationEngine engine;
    Murrin::prepareEngine(&engine);
    Murrin shell(&engine);
    if (!shell.start(QUrl(QStringLiteral("qrc:/Murrin/App/Main.qml"))))
        return 1;
    QObject::connect(shell.window(), &QQuickWindow::frameSwapped, &app, [] {
        std::puts("frame");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
