// The executable: the app as the composition puts it together, nothing else.
#include <QGuiApplication>

#include "composition.h"

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition composition;
    if (!composition.start())
        return 1;
    return app.exec();
}
