#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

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

// After an answer refused part-way (start and peak read around it): waits while the writer drops
// what it staged, prints where memory stood, and says what was kept: empty when the peak stayed
// under peakKb above start and what is left under afterKb.
inline QString refusedAnswerKept(qint64 start, qint64 peakNow, qint64 peakKb, qint64 afterKb)
{
    QTest::qWait(200);
    const qint64 after = now();
    qInfo("resident memory: %lld KB before, peak %+lld KB, after %+lld KB", start, peakNow - start,
          after - start);
    if (peakNow - start >= peakKb)
        return QStringLiteral("the refused answer was held in memory");
    if (after - start >= afterKb)
        return QStringLiteral("the memory was not given back");
    return {};
}

} // namespace residentmemory
