#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The minutes of use the app keeps per day and mode: one small record per day and mode, the
// seconds spent that day in that mode's screen, under PREFIX + the day as yyyyMMdd + the mode.
namespace dailyuse {

inline const QString PREFIX = QStringLiteral("useSeconds");
// The modes, in the order of the home screen's tabs.
inline const QStringList MODES{QStringLiteral("video"), QStringLiteral("learn"), QStringLiteral("game"),
                               QStringLiteral("write")};
// The days the parents' corner draws, today included.
constexpr int CHART_DAYS = 14;

inline QString key(QDate day, const QString &mode)
{
    return PREFIX + day.toString(QStringLiteral("yyyyMMdd")) + mode;
}

} // namespace dailyuse
