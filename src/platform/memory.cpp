#include "memory.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "breadcrumbs.h"

namespace platform::memory {

namespace {
// Long enough for a pipeline's threads to finish freeing and the scene to drop its last frame.
constexpr int SETTLE_MS = 1000;
std::atomic<int> g_timesGivenBack{0};
} // namespace

void giveBackSoon()
{
#if defined(__GLIBC__)
    static QPointer<QTimer> timer;
    if (!timer) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        timer = new QTimer(app);
        timer->setSingleShot(true);
        timer->setInterval(SETTLE_MS);
        QObject::connect(timer, &QTimer::timeout, [] {
            QThreadPool::globalInstance()->start([] {
                const breadcrumbs::Scope crumb("memory: handing free pages back");
                malloc_trim(0);
                g_timesGivenBack.fetch_add(1, std::memory_order_relaxed);
            });
        });
    }
    timer->start();
#endif
}

int timesGivenBack()
{
    return g_timesGivenBack.load(std::memory_order_relaxed);
}

} // namespace platform::memory
