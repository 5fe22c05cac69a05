/*
 * Detects a stalled UI event loop from a second thread and writes the state of the process into a
 * text file. A timer on the UI thread stores the time of each beat in an atomic. The watcher
 * thread wakes once per beat interval, compares that time with the clock and, past the stall
 * limit, has the UI thread take its own stack in a signal handler, then writes the report with raw
 * file calls. The flags and times both threads use sit behind one mutex, which is released while a
 * report is written.
 */
#include "watchdog.h"

#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "breadcrumbs.h"
#include "device.h"

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
// The UI thread's own backtrace: glibc's backtrace() in a signal sent to that thread.
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <atomic>
#include <csignal>
#include <execinfo.h>
#define MURRIN_UI_BACKTRACE 1
#endif

namespace platform {

namespace {

using breadcrumbs::nowMs;

#if defined(MURRIN_UI_BACKTRACE)
constexpr int kMaxFrames = 64;
void *g_frames[kMaxFrames];
std::atomic<int> g_frameCount{0};
std::atomic<bool> g_framesTaken{false};
int g_frameSignal = 0;

// Runs on the UI thread, interrupted wherever it stands: only backtrace() into the buffer.
void takeFrames(int)
{
    // The interrupted code may stand between a failed call and its look at errno, so the handler
    // puts back the value it found.
    const int saved = errno;
    g_frameCount.store(backtrace(g_frames, kMaxFrames), std::memory_order_relaxed);
    // The release store comes last: a reader that sees the flag with acquire also sees the frames
    // and their count.
    g_framesTaken.store(true, std::memory_order_release);
    errno = saved;
}

// Claims a real-time signal nobody handles, once per process.
bool claimFrameSignal()
{
    static const bool claimed = [] {
        for (int sig = SIGRTMIN + 4; sig <= SIGRTMAX; ++sig) {
            struct sigaction old = {};
            // An ignored signal is passed over too, since SIG_IGN is not SIG_DFL: only a signal
            // with the default disposition is taken.
            if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
                old.sa_handler != SIG_DFL)
                continue;
            struct sigaction take = {};
            take.sa_handler = &takeFrames;
            // Lets a system call that the signal interrupts on the UI thread resume, where the
            // kernel allows it, instead of failing with EINTR.
            take.sa_flags = SA_RESTART;
            sigemptyset(&take.sa_mask);
            if (sigaction(sig, &take, nullptr) == 0) {
                g_frameSignal = sig;
                return true;
            }
        }
        return false;
    }();
    return claimed;
}

// The stack of the given thread, or 0 frames when it does not answer within half a second.
int framesOf(pthread_t thread, void **out)
{
    // Stays 0 when no signal could be claimed; the report is then written without a stack.
    if (!g_frameSignal)
        return 0;
    // The first backtrace() loads the unwinder: here, not inside the handler (and only once a
    // stall has come, so that watching costs no memory).
    void *warm[2];
    backtrace(warm, 2);
    // Cleared before the signal is sent, or the flag left by an earlier stall would pass for this
    // one's answer.
    g_framesTaken.store(false, std::memory_order_relaxed);
    if (pthread_kill(thread, g_frameSignal) != 0)
        return 0;
    // 50 waits of 10 ms make the half second; the wait ends early once the handler has answered.
    for (int i = 0; i < 50 && !g_framesTaken.load(std::memory_order_acquire); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!g_framesTaken.load(std::memory_order_acquire))
        return 0;
    const int n = g_frameCount.load(std::memory_order_relaxed);
    std::copy(g_frames, g_frames + n, out);
    return n;
}
#endif

#if defined(Q_OS_UNIX)
// Plain writes to a file descriptor: the report allocates as little as it can, since the stalled
// thread may hold any lock.
struct Out {
    int fd;
    [[gnu::format(printf, 2, 3)]] void f(const char *format, ...) const
    {
        char line[1024];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        // vsnprintf() returns the full length even when it had to cut the text, so the write is
        // capped at the 1023 characters the buffer can hold.
        if (n > 0 && ::write(fd, line, std::min<size_t>(size_t(n), sizeof line - 1)) < 0)
            return;
    }
};

// A small file read whole (a /proc entry), its last newline dropped.
void readSmall(const char *path, char *out, size_t size)
{
    // Leaves out a valid string on every path, empty when the file cannot be opened or read. One
    // read() of at most size - 1 bytes leaves room for the terminator.
    out[0] = '\0';
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const ssize_t n = ::read(fd, out, size - 1);
    ::close(fd);
    out[n > 0 ? n : 0] = '\0';
    if (n > 0 && out[n - 1] == '\n')
        out[n - 1] = '\0';
}

void threadName(int tid, char *out, size_t size)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/comm", tid);
    readSmall(path, out, size);
}
#endif

} // namespace

// What the UI thread and the watcher thread share. The mutex guards stop, front, stallMs and
// beatMs; lastBeat is atomic so that the timer can store it without locking. The folder and ui are
// set before the thread starts and only read afterwards.
struct Watchdog::Watcher {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    bool front = true;
    int stallMs = STALL_MS;
    int beatMs = BEAT_MS;
    // When the UI thread last took its beat (its timer fired).
    std::atomic<std::int64_t> lastBeat{nowMs()};
    std::string folder;
#if defined(Q_OS_UNIX)
    // Initialised while the Watchdog is being constructed, so it names the constructing thread;
    // that has to be the UI thread.
    pthread_t ui = pthread_self();
#endif
    std::thread thread;

    void run();
    void setFront(bool inFront);
    void report(std::int64_t stalledMs);
    void prune() const;
};

void Watchdog::Watcher::setFront(bool inFront)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        front = inFront;
        // A change of state counts as a beat. Without this, the time away, when the timer stood
        // still, would read as a stall on return.
        lastBeat.store(nowMs(), std::memory_order_relaxed);
    }
    wake.notify_all();
}

void Watchdog::Watcher::run()
{
    breadcrumbs::name("watchdog");
#if defined(Q_OS_LINUX)
    pthread_setname_np(pthread_self(), "murrin-watchdog");
#endif
#if defined(MURRIN_UI_BACKTRACE)
    claimFrameSignal();
#endif
    std::int64_t reported = -1; // the beat whose stall has its report
    std::unique_lock<std::mutex> lock(mutex);
    while (!stop) {
        if (!front) {
            // While the app is away the thread sleeps without a timeout, until setFront() or the
            // destructor wakes it.
            wake.wait(lock, [this] { return stop || front; });
            continue;
        }
        // The predicate looks at stop alone, so a notify from setFront() or setTimes() does not
        // cut this wait short; their new values are read once it ends.
        wake.wait_for(lock, std::chrono::milliseconds(beatMs), [this] { return stop; });
        if (stop || !front)
            continue;
        // The beat was due one beat after the last: the loop has stood still since then.
        const std::int64_t beat = lastBeat.load(std::memory_order_relaxed);
        // With the default times, a beat at 10000 ms looked at by 15500 gives 4500, which is no
        // stall yet; at 16000 it gives 5000 and is reported.
        const std::int64_t still = nowMs() - beat - beatMs;
        if (still < stallMs || beat == reported)
            continue;
        reported = beat; // one report per stall
        // Taking the stack alone can last half a second. With the mutex free, setFront() and
        // setTimes() do not block the UI thread meanwhile.
        lock.unlock();
        report(still);
        lock.lock();
    }
}

void Watchdog::Watcher::report(std::int64_t stalledMs)
{
#if defined(Q_OS_UNIX)
    // Needs room for kMaxFrames entries, since framesOf() may copy that many.
    void *frames[64];
    int frameCount = 0;
#if defined(MURRIN_UI_BACKTRACE)
    frameCount = framesOf(ui, frames);
#endif
    ::mkdir(folder.c_str(), 0700);
    // Runs before the new file is created, so that the new report is not among those counted.
    prune();
    const std::time_t now = std::time(nullptr);
    std::tm utc = {};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char path[4096];
    // The fixed-width UTC stamp, year first, follows the common prefix, so sorting by name sorts
    // by time, as prune() needs.
    std::snprintf(path, sizeof path, "%s/hang-%s-%d.txt", folder.c_str(), stamp, int(::getpid()));
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const Out err{2};
    if (fd < 0) {
        err.f("watchdog: the UI thread stalled for %.1f s; no report (%s cannot be written)\n",
              stalledMs / 1000.0, path);
        return;
    }
    const Out out{fd};
    out.f("The UI thread has not turned its event loop for %.1f s while the app is in front.\n",
          stalledMs / 1000.0);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &utc);
    out.f("Process %d, %s UTC.\n\nWhat each thread last did:\n", int(::getpid()), stamp);
    breadcrumbs::Crumb crumbs[64];
    const int n = breadcrumbs::read(crumbs, 64);
    const std::int64_t at = nowMs();
    for (int i = 0; i < n; ++i) {
        const breadcrumbs::Crumb &c = crumbs[i];
        char name[64];
        threadName(c.tid, name, sizeof name);
        out.f("  thread %d \"%s\"%s%s%s: ", c.tid, name, c.role ? " (" : "", c.role ? c.role : "",
              c.role ? ")" : "");
        if (!c.what)
            out.f("nothing marked\n");
        else if (c.busy)
            out.f("in \"%s\" for %.1f s\n", c.what, (at - c.sinceMs) / 1000.0);
        else
            out.f("last \"%s\", %.1f s ago\n", c.what, (at - c.sinceMs) / 1000.0);
    }
    out.f("\nThe UI thread's stack:\n");
    if (frameCount > 0) {
#if defined(MURRIN_UI_BACKTRACE)
        // Writes straight to the descriptor, without the malloc() of backtrace_symbols(): the
        // stalled thread might hold the allocator's lock.
        backtrace_symbols_fd(frames, frameCount, fd);
#endif
    } else {
        out.f("  (not taken on this system)\n");
    }
    // Every thread of the process with its kernel state, marked or not.
    if (DIR *tasks = ::opendir("/proc/self/task")) {
        out.f("\nAll threads (id, name, state, waiting in):\n");
        while (const dirent *e = ::readdir(tasks)) {
            // Skips "." and ".."; the other entries are thread ids.
            if (e->d_name[0] < '0' || e->d_name[0] > '9')
                continue;
            char file[96], name[64], stat[512], wchan[64];
            std::snprintf(file, sizeof file, "/proc/self/task/%s/comm", e->d_name);
            readSmall(file, name, sizeof name);
            std::snprintf(file, sizeof file, "/proc/self/task/%s/stat", e->d_name);
            readSmall(file, stat, sizeof stat);
            std::snprintf(file, sizeof file, "/proc/self/task/%s/wchan", e->d_name);
            readSmall(file, wchan, sizeof wchan);
            // The thread's name stands in brackets in stat and may itself hold spaces or brackets,
            // so the state letter is looked for after the last one: in "12 (a) b) S 1" it is S.
            const char *close = std::strrchr(stat, ')');
            out.f("  %s \"%s\" %c %s\n", e->d_name, name, close && close[1] ? close[2] : '?',
                  wchan[0] ? wchan : "-");
        }
        ::closedir(tasks);
    }
    ::close(fd);
    err.f("watchdog: the UI thread stalled for %.1f s; report in %s\n", stalledMs / 1000.0, path);
#else
    Q_UNUSED(stalledMs);
#endif
}

void Watchdog::Watcher::prune() const
{
#if defined(Q_OS_UNIX)
    // Names sort by time: the oldest go until the new one makes KEPT_REPORTS.
    std::vector<std::string> reports;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name.rfind("hang-", 0) == 0 && name.size() > 4 &&
                name.compare(name.size() - 4, 4, ".txt") == 0)
                reports.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(reports.begin(), reports.end());
    // With 12 reports, i = 0, 1 and 2 pass the test, so three are deleted and nine stay, and the
    // new one makes ten. With nine or fewer nothing is deleted.
    for (size_t i = 0; i + KEPT_REPORTS <= reports.size(); ++i)
        ::unlink((folder + '/' + reports[i]).c_str());
#endif
}

Watchdog::Watchdog(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_watcher(std::make_unique<Watcher>())
{
    breadcrumbs::name("UI thread");
    Watcher &w = *m_watcher;
    // Encoded once here, so that a report needs no Qt string conversion during a stall.
    w.folder = QFile::encodeName(folder).toStdString();
    // The beat: a timer of the UI thread, which fires only when its event loop turns.
    m_beat.setInterval(BEAT_MS);
    connect(&m_beat, &QTimer::timeout, this, [&w] { w.lastBeat.store(nowMs(), std::memory_order_relaxed); });
    // Without a QGuiApplication there is no state to follow: front keeps its default of true and
    // the watch runs all the time.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        w.front = !Device::isAway(QGuiApplication::applicationState());
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            const bool front = !Device::isAway(state);
            if (front)
                m_beat.start();
            else
                m_beat.stop();
            m_watcher->setFront(front);
        });
    }
    if (w.front)
        m_beat.start();
    // Started last, because run() reads the folder and the front flag set above.
    w.thread = std::thread([&w] { w.run(); });
}

// Stops the thread and waits for it, since it uses the Watcher until run() returns and destroying
// a joinable std::thread terminates the process. A report already begun is finished first.
Watchdog::~Watchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_watcher->mutex);
        m_watcher->stop = true;
    }
    m_watcher->wake.notify_all();
    m_watcher->thread.join();
}

QString Watchdog::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/logs");
}

void Watchdog::setTimes(int stallMs, int beatMs)
{
    // The timer and the watcher must use the same beat, as run() subtracts beatMs from the time
    // since the last beat.
    m_beat.setInterval(beatMs);
    {
        const std::lock_guard<std::mutex> lock(m_watcher->mutex);
        m_watcher->stallMs = stallMs;
        m_watcher->beatMs = beatMs;
    }
    m_watcher->wake.notify_all();
}

} // namespace platform
