/*
 * Hands out one lazily made QNetworkAccessManager per lane; closing deletes them and empties the
 * slots, so a later request makes fresh ones.
 */
#include "network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <utility>

namespace platform {

namespace {
QNetworkAccessManager *&manager(int lane)
{
    static QNetworkAccessManager *m[kNetworkLanes] = {};
    return m[lane];
}
} // namespace

QNetworkAccessManager *network(int lane)
{
    // A lane outside 0 to kNetworkLanes - 1 falls back to lane 0.
    QNetworkAccessManager *&m = manager(lane >= 0 && lane < kNetworkLanes ? lane : 0);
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
    for (int lane = 0; lane < kNetworkLanes; ++lane)
        delete std::exchange(manager(lane), nullptr);
}

} // namespace platform
