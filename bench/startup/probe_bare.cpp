// A bare Qt Quick window, ending at its first frame (firstframe.h).
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "firstframe.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Murrin/Bench/Bare/Bare.qml")));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] { firstframe::report(); });
    return app.exec();
}
