#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include "singleinstance.h"

// Counts the time the child spends in each mode's screen (the video, a lesson, the game, the
// handwriting screen) while the app is in front, and adds it to the day's record of that mode in
// the settings store (dailyusekeys.h) whenever a screen closes, another opens or the app goes to
// the background. Time that crosses midnight goes to both days.
class DailyUse : public QObject {
    Q_OBJECT
public:
    explicit DailyUse(murrin::Single<DailyUse>);
    ~DailyUse() override;
    static DailyUse *getInstance() { return murrin::SingleInstance<DailyUse>::get(); }

    // One of dailyuse::MODES, or empty while no mode's screen is open (the chart, the parents'
    // corner).
    void setActivity(const QString &mode);
    QString activity() const { return m_mode; }
    // The time is running (a mode's screen is open and the app in front).
    bool counting() const { return m_since.isValid(); }
    // Adds the time counted so far to the store and saves; the count goes on.
    void flush();
    // Forgets the part of a second not written yet (the records were reset).
    void forgetCarry() { m_carryMs.clear(); }

    static QDateTime now();

private:
    void onApplicationState(Qt::ApplicationState state);
    void resume();
    void pause();

    QString m_mode;
    // Since when the current mode's time runs; invalid while it does not.
    QDateTime m_since;
    // Milliseconds of each mode not written yet (the store keeps whole seconds).
    QHash<QString, qint64> m_carryMs;
};
