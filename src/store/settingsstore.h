#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <memory>

#include "livevalue.h"

struct sqlite3;
struct sqlite3_stmt;
class QThreadPool;

// The app's one persistent key-value store. Every part holds a handle (a pointer to it), and
// all handles see the same values. set() changes memory at once; save() writes what changed
// since the last save in one transaction. Values are read from disk when first asked for.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    // The shared store, opened in the app's private data folder on first use.
    static SettingsStore *shared();
    // Replaces the shared store by one on the given file (tests, benchmarks).
    static SettingsStore *openShared(const QString &filePath);
    static void closeShared();

    explicit SettingsStore(const QString &filePath, QObject *parent = nullptr);
    ~SettingsStore() override;

    QString filePath() const { return m_path; }

    // No value: an invalid QVariant. A live value comes back as the QObject it is.
    QVariant get(const QString &key);
    bool contains(const QString &key) { return get(key).isValid(); }
    // Readers that test for a true value: a missing key, false, 0 and empty text are all unset.
    bool isSet(const QString &key) { return isTrue(get(key)); }
    static bool isTrue(const QVariant &value);

    void set(const QString &key, const QVariant &value);
    // Holds a live value under the key; markDirty=false adopts one that matches what is stored.
    void setLive(const QString &key, LiveValue *value, bool markDirty = true);
    void remove(const QString &key);

    // The keys that hold a value and begin with prefix, saved or not yet, in key order. Reads no
    // value.
    QStringList keysStartingWith(const QString &prefix);

    // Removes the keys for good: their values leave memory at once, and a worker deletes them
    // from the file and rebuilds it, so that neither the file nor its log keeps any of their
    // bytes in a free page. A save asked for meanwhile waits for it. erased() follows.
    void erase(const QStringList &keys);
    bool erasing() const { return m_erasing > 0; }

    // Writes every change since the last save; false (and a log line) when the disk refused.
    bool save();
    // Saves that wrote something since the store was opened.
    quint64 saveCount() const { return m_saveCount; }

    // Plain values to and from their stored form; damaged bytes decode to no value.
    static QByteArray encode(const QVariant &value);
    static QVariant decode(const QByteArray &bytes);

signals:
    // The keys of an erase() are gone from the file (ok), or the file refused.
    void erased(bool ok);

private:
    struct Entry {
        QVariant value; // invalid: no value under the key
        QPointer<LiveValue> live;
        QMetaObject::Connection liveChanged;
    };

    bool open();
    Entry &load(const QString &key);
    bool prepare(sqlite3_stmt **stmt, const char *sql);
    bool exec(const char *sql);
    static int walCommitted(void *self, sqlite3 *db, const char *name, int pages);
    void checkpointSoon(int walPages);
    void eraseEnded(bool ok);

    QString m_path;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_select = nullptr;
    sqlite3_stmt *m_upsert = nullptr;
    sqlite3_stmt *m_delete = nullptr;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    QHash<QString, Entry> m_cache;
    QSet<QString> m_dirty;
    quint64 m_saveCount = 0;
    std::unique_ptr<QThreadPool> m_checkpoints;
    std::shared_ptr<std::atomic<bool>> m_checkpointRunning = std::make_shared<std::atomic<bool>>(false);
    int m_erasing = 0;
    bool m_saveAfterErase = false;
};
