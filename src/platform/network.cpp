/*
 * Creates the connection manager on the first call, with the application object as parent, and
 * returns that same pointer afterwards.
 */
#include "network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

namespace platform {

QNetworkAccessManager *network()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        return m;
    }();
    return manager;
}

} // namespace platform
