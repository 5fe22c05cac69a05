#pragma once
// What both start-up probes do at their first frame: say so on stdout with the process's
// resident memory at that moment (VmRSS, and its peak VmHWM, from /proc/self/status, in kB), and
// end at once, so that nothing after the frame is counted (callgrind included).

#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace firstframe {

// A field of /proc/self/status in kB, or -1.
inline long long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// "frame rss=<kB> hwm=<kB>", then the process ends.
[[noreturn]] inline void report()
{
    std::printf("frame rss=%lld hwm=%lld\n", statusKb("VmRSS"), statusKb("VmHWM"));
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace firstframe
