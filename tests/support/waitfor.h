#pragma once
// testsupport::waitFor(predicate, timeoutMs): QTest::qWaitFor that runs the event loop as the
// application's own loop does.
//
// QTest::qWaitFor runs one pass of the event loop per 10 ms, and a pass of the GLib loop hands
// the media backend one bus message: a sound's pipeline, which posts some seventy messages while
// it loads, is then reported loaded after about 700 ms instead of 10 ms, and its sound starts as
// late. QTest::qWait, used here, runs every pass that is ready before it sleeps.

#include <QDeadlineTimer>
#include <QTest>

namespace testsupport {

template <class Predicate> [[nodiscard]] bool waitFor(Predicate predicate, int timeoutMs = 5000)
{
    if (predicate())
        return true;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    do {
        QTest::qWait(5);
        if (predicate())
            return true;
    } while (!deadline.hasExpired());
    return predicate();
}

} // namespace testsupport
