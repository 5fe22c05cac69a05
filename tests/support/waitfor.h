#pragma once
// Waits that run the application's own event loop, as the app does, for the tests.
//
// QTest::qWaitFor runs one pass of the event loop per 10 ms, and a pass of the GLib loop hands
// the media backend one bus message: a sound's pipeline, which posts some seventy messages while
// it loads, is then reported loaded after about 700 ms instead of 10 ms, and its sound starts as
// late. A running QEventLoop dispatches them as they come.

#include <QEventLoop>
#include <QTimer>

namespace testsupport {

// Runs the event loop until predicate() holds (asked every 10 ms) or timeoutMs have passed.
template <class Predicate> [[nodiscard]] bool waitFor(Predicate predicate, int timeoutMs = 5000)
{
    if (predicate())
        return true;
    QEventLoop loop;
    QTimer poll;
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate()) {
            met = true;
            loop.quit();
        }
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return met;
}

// Runs the event loop for ms.
inline void runFor(int ms)
{
    (void)waitFor([] { return false; }, ms);
}

} // namespace testsupport
