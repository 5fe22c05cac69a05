// Composition root: builds the application object and hands over to the shell.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "murrin.h"
#include "murrin_qml_plugins.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Murrin"));
    QGuiApplication::setApplicationName(QStringLiteral("murrin"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    Murrin shell(&engine);
    if (!shell.start(QUrl(QStringLiteral("qrc:/Murrin/App/Main.qml"))))
        return 1;
    return app.exec();
}
