/*
 * Turns stretches of wall-clock time into whole seconds stored per day and mode. Setting a mode or
 * coming to the front starts a stretch by stamping m_since; leaving either, or quitting, ends it
 * through pause(), which writes it to the store first. An invalid m_since means that nothing is
 * being counted.
 */
#include "dailyuse.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "config.h"
#include "dailyusekeys.h"
#include "device.h"
#include "internal/parentsoverrides.h"
#include "settingsstore.h"

std::function<QDateTime()> &parents::overrides::now()
{
    static std::function<QDateTime()> clock;
    return clock;
}

namespace {
// A longer stretch is a clock that jumped, not a child's use.
constexpr qint64 kLongestStretchMs = qint64(24) * 3600 * 1000;
} // namespace

DailyUse::DailyUse(murrin::Single<DailyUse>)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &DailyUse::onApplicationState);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &DailyUse::pause);
}

DailyUse::~DailyUse()
{
    murrin::SingleInstance<DailyUse>::forget(this);
}

QDateTime DailyUse::now()
{
    const auto &clock = parents::overrides::now();
    return clock ? clock() : QDateTime::currentDateTime();
}

void DailyUse::setActivity(const QString &mode)
{
    const QString next = dailyuse::MODES.contains(mode) ? mode : QString();
    if (next == m_mode)
        return;
    // The old mode must still be set here, since flush() builds its keys from m_mode.
    pause();
    m_mode = next;
    resume();
}

void DailyUse::onApplicationState(Qt::ApplicationState state)
{
    if (platform::Device::isAway(state))
        pause();
    else
        resume();
}

void DailyUse::resume()
{
    if (!m_mode.isEmpty() && !m_since.isValid() && !platform::Device::isAway())
        m_since = now();
}

void DailyUse::pause()
{
    flush();
    m_since = QDateTime();
}

void DailyUse::flush()
{
    if (!m_since.isValid())
        return;
    const QDateTime end = now();
    QDateTime from = m_since;
    // Moved on before the checks below, so a rejected stretch is dropped and not measured again by
    // the next flush.
    m_since = end;
    const qint64 stretch = from.msecsTo(end);
    if (stretch <= 0 || stretch > kLongestStretchMs)
        return;
    SettingsStore *store = Config::per();
    // Day by day, midnight by midnight.
    while (from < end) {
        const QDateTime midnight(from.date().addDays(1), QTime(0, 0));
        const QDateTime until = qMin(midnight, end);
        const QString key = dailyuse::key(from.date(), m_mode);
        qint64 &carry = m_carryMs[key];
        carry += from.msecsTo(until);
        // The remainder waits for the next flush: 1500 ms store 1 second and carry 500, then 700
        // ms more make 1200, which store another and carry 200.
        if (const qint64 seconds = carry / 1000) {
            carry -= seconds * 1000;
            store->set(key, store->get(key).toLongLong() + seconds);
        }
        from = until;
    }
    store->save();
}
