#pragma once

#include <QByteArray>
#include <QFile>

// The process's resident memory from /proc, in KB: "VmRSS:" now, "VmHWM:" its peak since the
// last resetPeak().
namespace residentmemory {

inline qint64 kb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    return -1;
}
inline qint64 now()
{
    return kb("VmRSS:");
}
inline qint64 peak()
{
    return kb("VmHWM:");
}
inline void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace residentmemory
