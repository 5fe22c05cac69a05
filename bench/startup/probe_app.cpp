// The app as the composition puts it together, ending at the first frame that shows the home screen
// (firstframe.h).
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include "composition.h"
#include "firstframe.h"
#include "murrin.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition composition;
    if (!composition.start())
        return 1;
    Murrin *shell = composition.shell();
    QObject::connect(composition.window(), &QQuickWindow::frameSwapped, &app, [shell] {
        QQuickItem *screen = shell->activeScreen();
        if (screen && screen->objectName() == QLatin1String("homeScreen"))
            firstframe::report();
    });
    return app.exec();
}
