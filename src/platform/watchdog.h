#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

namespace platform {

// Watches the UI thread while the app is in front of the child. A timer of the UI thread beats
// every second; a thread of its own that sees no beat for the stall time writes a report into the
// log folder: every thread's name and last mark (breadcrumbs.h), and on Linux the UI thread's
// own backtrace. One report per stall; nothing is watched while the app is away
// (Device::isAway). It only watches and writes: the app goes on as it would without it.
class Watchdog : public QObject {
    Q_OBJECT
public:
    static constexpr int STALL_MS = 5000;
    static constexpr int BEAT_MS = 1000;
    // The reports kept in the folder; the oldest go first.
    static constexpr int KEPT_REPORTS = 10;

    // Made on the UI thread, which it watches from then on.
    explicit Watchdog(const QString &folder = defaultFolder(), QObject *parent = nullptr);
    ~Watchdog() override;

    // The app's log folder: "logs" in its private data folder.
    static QString defaultFolder();
    QString folder() const { return m_folder; }
    // Reports are named "hang-<UTC time>-<process id>.txt".
    static QString reportPattern() { return QStringLiteral("hang-*.txt"); }

    // How long a beat may wait before it is a stall, and how often one is posted.
    void setTimes(int stallMs, int beatMs);

private:
    struct Watcher;
    QString m_folder;
    std::unique_ptr<Watcher> m_watcher;
    QTimer m_beat;
};

} // namespace platform
