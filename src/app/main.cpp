// Composition root: builds the application object and hands over to the shell.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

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
    return app.exec();
}
