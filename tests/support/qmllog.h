#pragma once
// What QML said while a test ran: every warning or error of the qml and js categories, or about a
// qrc:/ file (binding errors, type errors, images that cannot be opened). A whole-app test fails
// on any of them.

#include <QLoggingCategory>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <mutex>

namespace qmllog {

namespace detail {
struct State {
    std::mutex mutex;
    QStringList lines;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};
inline State &state()
{
    static State s;
    return s;
}

// Messages that are no fault of the app. Each entry names why it is allowed.
inline bool excused(const QString &message)
{
    Q_UNUSED(message)
    return false;
}

inline bool fromQml(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QLatin1String category(context.category ? context.category : "");
    if (category.startsWith(QLatin1String("qml")) || category.startsWith(QLatin1String("js")) ||
        category.startsWith(QLatin1String("qt.qml")))
        return true;
    if (context.file && QLatin1String(context.file).startsWith(QLatin1String("qrc:/")))
        return true;
    return message.contains(QLatin1String("qrc:/"));
}

inline void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    State &s = state();
    if (fromQml(type, context, message) && !excused(message)) {
        std::lock_guard lock(s.mutex);
        s.lines << QStringLiteral("[%1] %2").arg(QLatin1String(context.category ? context.category : ""),
                                                 message);
    }
    if (s.previous)
        s.previous(type, context, message);
}
} // namespace detail

// From now on, for the rest of the process.
inline void install()
{
    detail::State &s = detail::state();
    if (s.installed)
        return;
    s.installed = true;
    s.previous = qInstallMessageHandler(detail::handler);
}

// What was logged since the last take.
inline QStringList take()
{
    detail::State &s = detail::state();
    std::lock_guard lock(s.mutex);
    QStringList out;
    out.swap(s.lines);
    return out;
}

} // namespace qmllog
