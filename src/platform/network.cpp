#include "network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <utility>

namespace platform {

namespace {
QNetworkAccessManager *&manager()
{
    static QNetworkAccessManager *m = nullptr;
    return m;
}
} // namespace

QNetworkAccessManager *network()
{
    QNetworkAccessManager *&m = manager();
    if (!m) {
        static const bool closesWithTheApplication = [] {
            qAddPostRoutine(&closeNetwork);
            return true;
        }();
        Q_UNUSED(closesWithTheApplication);
        m = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return m;
}

void closeNetwork()
{
    delete std::exchange(manager(), nullptr);
}

} // namespace platform
