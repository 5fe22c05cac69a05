// The app as the composition puts it together, ending at the first frame that shows the home screen.
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>

#include "composition.h"
#include "murrin_qml_plugins.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition composition;
    if (!composition.start())
        return 1;
    QObject::connect(composition.window(), &QQuickWindow::frameSwapped, &app, [] {
        std::puts("frame");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
