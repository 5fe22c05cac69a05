#pragma once
// What the store benchmarks share: the bytes this process has written, a median, and the bare
// SQLite table their figures are measured against.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

namespace benchio {

// Bytes handed to write calls by this process so far (Linux /proc/self/io), or -1.
inline qint64 writtenBytes()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A bare key-value table of the settings store's shape, with the same journal settings.
class RawStore {
public:
    explicit RawStore(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
        sqlite3_exec(m_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv (key TEXT PRIMARY KEY, value BLOB NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value "
                           "= excluded.value",
                           -1, &m_upsert, nullptr);
    }
    ~RawStore()
    {
        sqlite3_finalize(m_upsert);
        sqlite3_close(m_db);
    }
    RawStore(const RawStore &) = delete;
    RawStore &operator=(const RawStore &) = delete;

    // One upsert, in a transaction of its own unless one is open.
    bool put(const QByteArray &key, const QByteArray &value)
    {
        sqlite3_bind_text(m_upsert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(m_upsert, 2, value.constData(), int(value.size()), SQLITE_STATIC);
        const bool done = sqlite3_step(m_upsert) == SQLITE_DONE;
        sqlite3_reset(m_upsert);
        return done;
    }
    void begin() { sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr); }
    void commit() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_upsert = nullptr;
};

} // namespace benchio
