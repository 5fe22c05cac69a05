/*
 * Holds key-value pairs in memory over a SQLite table. A read fills m_cache from the file once per
 * key; set(), setLive() and a live value's own signal only mark keys in m_dirty, and save() writes
 * the marked keys in one transaction. Slow file work, folding the log and erasing keys, runs on a
 * pool over connections of its own. While m_erasing counts an erase, save() only notes that it was
 * asked for, and eraseEnded() or the destructor carries it out. The cache and the marks have no
 * lock, because the workers never touch them.
 */
#include "settingsstore.h"

#include <QCborValue>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThreadPool>

#include <sqlite3.h>
#include <utility>

#include "breadcrumbs.h"

Q_LOGGING_CATEGORY(lcStore, "murrin.store")

namespace {
// The static is a plain pointer, so leaving the program does not delete the store; only
// closeShared() does.
SettingsStore *&sharedSlot()
{
    static SettingsStore *store = nullptr;
    return store;
}
} // namespace

SettingsStore *SettingsStore::shared()
{
    SettingsStore *&store = sharedSlot();
    if (!store) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        store = new SettingsStore(dir + QStringLiteral("/settings.sqlite"));
    }
    return store;
}

SettingsStore *SettingsStore::openShared(const QString &filePath)
{
    // The old store goes first: its destructor waits for the worker, writes a deferred save and
    // closes its connection before the new store opens, perhaps on the same file. Pointers handed
    // out earlier are dead from here on.
    closeShared();
    sharedSlot() = new SettingsStore(filePath);
    return sharedSlot();
}

void SettingsStore::closeShared()
{
    delete sharedSlot();
    sharedSlot() = nullptr;
}

SettingsStore::SettingsStore(const QString &filePath, QObject *parent)
    : QObject(parent), m_path(filePath), m_checkpoints(std::make_unique<QThreadPool>())
{
    // One thread makes the jobs run in turn, so a checkpoint and an erase, or two erases, never
    // work on the file at the same time.
    m_checkpoints->setMaxThreadCount(1);
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    if (open())
        return;
    // A damaged or unreadable file is kept aside for inspection; the app starts afresh.
    const QString aside = m_path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    qCWarning(lcStore) << "settings store" << m_path << "cannot be read; kept aside as" << aside
                       << "and starting with an empty store";
    // The log moves along with the database because it can hold committed saves that are not in
    // the main file yet. The -shm file is only an index into that log, which SQLite builds anew,
    // so it is deleted.
    QFile::rename(m_path, aside);
    QFile::rename(m_path + QStringLiteral("-wal"), aside + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    if (!open()) {
        qCWarning(lcStore) << "settings store cannot be created at" << m_path
                           << "; values live in memory only";
        // From here on the path itself is the switch: open() sets no log hook for it and erase()
        // deletes directly instead of starting a worker.
        m_path = QStringLiteral(":memory:");
        open();
    }
}

SettingsStore::~SettingsStore()
{
    // Comes first because a running job may still post to this object. The posted eraseEnded() no
    // longer arrives once the object is gone, so the counter is cleared by hand below; otherwise
    // save() would put itself off again. Changes for which no save was asked are not written here.
    m_checkpoints->waitForDone();
    // A save that waited for an erase still happens.
    m_erasing = 0;
    if (std::exchange(m_saveAfterErase, false))
        save();
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_begin);
    sqlite3_finalize(m_commit);
    sqlite3_close(m_db);
}

bool SettingsStore::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    qCWarning(lcStore) << "settings store:" << sql << "failed:" << (error ? error : "");
    sqlite3_free(error);
    return false;
}

bool SettingsStore::prepare(sqlite3_stmt **stmt, const char *sql)
{
    return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
}

bool SettingsStore::open()
{
    // The constructor may call this a second time after a failure. Statements go before the
    // connection, since sqlite3_close() refuses to close one that still has statements; finalizing
    // a null pointer does nothing.
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_begin);
    sqlite3_finalize(m_commit);
    m_select = m_upsert = m_delete = m_begin = m_commit = nullptr;
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;

    const QByteArray path = QFile::encodeName(m_path);
    // Even a failed open can leave a handle in m_db. It stays there until the next open() or the
    // destructor closes it.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    // The workers' connections lock the same file; a statement that meets such a lock retries for
    // up to 2 seconds before it fails.
    sqlite3_busy_timeout(m_db, 2000);
    // The WAL is folded back into the database on a worker, so its sync never stalls a save.
    if (m_path != QLatin1String(":memory:"))
        sqlite3_wal_hook(m_db, &SettingsStore::walCommitted, this);
    // WAL with NORMAL sync: a killed process never loses a committed save. A rowid table keeps
    // large takes in overflow pages that a small update never rewrites.
    const bool ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL") &&
                    exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value BLOB NOT NULL)") &&
                    exec("SELECT count(*) FROM kv WHERE key = ''") &&
                    prepare(&m_select, "SELECT value FROM kv WHERE key = ?1") &&
                    prepare(&m_upsert, "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
                    prepare(&m_delete, "DELETE FROM kv WHERE key = ?1") &&
                    prepare(&m_begin, "BEGIN IMMEDIATE") && prepare(&m_commit, "COMMIT");
    return ok;
}

QByteArray SettingsStore::encode(const QVariant &value)
{
    return QCborValue::fromVariant(value).toCbor();
}

QVariant SettingsStore::decode(const QByteArray &bytes)
{
    // A damaged value reads as no value. Qt 6.4 hands back a half-built value for a cut-off one
    // (a text shorter than its length says) that crashes when converted, so only a value that
    // parsed whole and used every byte is converted.
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(bytes, &error);
    // Both tests are needed: the first catches bytes that break off early, the second a whole
    // value with bytes left over. True is stored as one byte; with a stray byte behind it the
    // parser stops at offset 1 of 2, and the result is no value.
    if (error.error != QCborError::NoError || error.offset != bytes.size()) {
        qCWarning(lcStore) << "settings store: a stored value is damaged:" << error.errorString() << "at byte"
                           << error.offset << "of" << bytes.size();
        return {};
    }
    return value.toVariant();
}

// Returns the cached entry, reading the file on the first request. A key without a row is cached
// too, as an entry without a value, so a miss costs one read. Use the reference at once: a later
// insertion into the hash can move the entry.
SettingsStore::Entry &SettingsStore::load(const QString &key)
{
    auto it = m_cache.find(key);
    if (it != m_cache.end())
        return *it;
    Entry entry;
    if (m_select) {
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(m_select, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(m_select);
        if (rc == SQLITE_ROW) {
            const auto *data = static_cast<const char *>(sqlite3_column_blob(m_select, 0));
            const int size = sqlite3_column_bytes(m_select, 0);
            entry.value = decode(QByteArray(data, size));
        } else if (rc != SQLITE_DONE) {
            qCWarning(lcStore) << "settings store: reading" << key << "failed:" << sqlite3_errmsg(m_db);
        }
        // Ends the read that the step began. An open read would keep a checkpoint from emptying
        // the log. It also invalidates the column's memory, which is why the bytes are copied and
        // decoded before it.
        sqlite3_reset(m_select);
        sqlite3_clear_bindings(m_select);
    }
    return *m_cache.insert(key, entry);
}

QVariant SettingsStore::get(const QString &key)
{
    const Entry &entry = load(key);
    if (entry.live)
        return QVariant::fromValue<QObject *>(entry.live.data());
    return entry.value;
}

bool SettingsStore::isTrue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    // Text counts by being non-empty, so "0" and "false" are true; numbers count by being other
    // than 0. Types not named here, such as lists, maps and live objects, are true even when they
    // hold nothing.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString:
        return !value.toString().isEmpty();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() != 0;
    default:
        return true;
    }
}

void SettingsStore::set(const QString &key, const QVariant &value)
{
    // This is the form in which get() returns a live value, so its result can be passed straight
    // back in.
    if (value.typeId() == QMetaType::QObjectStar) {
        if (auto *live = qobject_cast<LiveValue *>(value.value<QObject *>())) {
            setLive(key, live);
            return;
        }
    }
    Entry &entry = m_cache[key];
    // Without this, a live value that was replaced would go on marking the key as changed.
    disconnect(entry.liveChanged);
    entry.live = nullptr;
    entry.value = value;
    m_dirty.insert(key);
}

void SettingsStore::setLive(const QString &key, LiveValue *value, bool markDirty)
{
    // Does not read the file: the new value replaces whatever is stored. The store does not own
    // the live value; once that object is destroyed, its QPointer turns null and the key reads as
    // having no value.
    Entry &entry = m_cache[key];
    disconnect(entry.liveChanged);
    entry.live = value;
    entry.value = QVariant();
    if (value)
        entry.liveChanged =
            connect(value, &LiveValue::changedInPlace, this, [this, key] { m_dirty.insert(key); });
    if (markDirty)
        m_dirty.insert(key);
}

void SettingsStore::remove(const QString &key)
{
    set(key, QVariant());
}

QStringList SettingsStore::keysStartingWith(const QString &prefix)
{
    QSet<QString> keys;
    const QByteArray low = prefix.toUtf8();
    // The first byte string after every key that begins with low, as the key index orders them.
    QByteArray high = low;
    // Raising the last byte gives the upper bound: "ab" becomes "ac", and the range from "ab" up
    // to but not including "ac" holds every key that begins with "ab". A byte of 0xFF cannot be
    // raised, so it is cut off first. An empty prefix leaves no bound and selects all keys.
    while (!high.isEmpty() && quint8(high.back()) == 0xFF)
        high.chop(1);
    if (!high.isEmpty())
        high.back() = char(quint8(high.back()) + 1);
    sqlite3_stmt *stmt = nullptr;
    const char *sql = high.isEmpty() ? "SELECT key FROM kv WHERE key >= ?1"
                                     : "SELECT key FROM kv WHERE key >= ?1 AND key < ?2";
    if (m_db && sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, low.constData(), int(low.size()), SQLITE_STATIC);
        if (!high.isEmpty())
            sqlite3_bind_text(stmt, 2, high.constData(), int(high.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            keys.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                          sqlite3_column_bytes(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    // What memory holds stands over the file: values set and not saved yet, keys removed.
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        // An entry without a value stands for a removed or erased key whose row may still be in
        // the file, so it takes the key out again.
        if (it->live || it->value.isValid())
            keys.insert(it.key());
        else
            keys.remove(it.key());
    }
    QStringList sorted(keys.cbegin(), keys.cend());
    sorted.sort();
    return sorted;
}

namespace {
// Deletes the keys and rebuilds the file from what is left, then empties the log: no page of
// the file or of its log holds a byte of the deleted values afterwards.
bool eraseFromFile(const QByteArray &path, const QList<QByteArray> &keys)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok)
        sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *del = nullptr;
    ok = ok && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
    for (const QByteArray &key : keys) {
        if (!ok)
            break;
        sqlite3_bind_text(del, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        ok = sqlite3_step(del) == SQLITE_DONE;
        sqlite3_reset(del);
    }
    sqlite3_finalize(del);
    if (ok)
        ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    else if (db)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // VACUUM cannot run inside a transaction, so it follows the COMMIT. In WAL mode it writes the
    // rebuilt pages to the log; the TRUNCATE checkpoint then copies them into the database and
    // cuts the log to zero bytes.
    ok = ok && sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
    if (!ok && db)
        qCWarning(lcStore) << "settings store: erasing failed:" << sqlite3_errmsg(db);
    sqlite3_close(db);
    return ok;
}
} // namespace

void SettingsStore::erase(const QStringList &keys)
{
    QList<QByteArray> names;
    for (const QString &key : keys) {
        Entry &entry = m_cache[key];
        disconnect(entry.liveChanged);
        // The entry is emptied, not taken out of the cache. Were it missing, get() would read the
        // old row back while the worker has not deleted it yet.
        entry = Entry();
        m_dirty.remove(key);
        names << key.toUtf8();
    }
    // Counted before the job starts, so a save() called right after this one already waits.
    ++m_erasing;
    if (m_path == QLatin1String(":memory:")) {
        // Nothing on disk keeps them: out of the table, and done.
        bool ok = true;
        for (const QByteArray &key : std::as_const(names)) {
            sqlite3_bind_text(m_delete, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            ok = sqlite3_step(m_delete) == SQLITE_DONE && ok;
            sqlite3_reset(m_delete);
        }
        // Queued, so that erased() comes after erase() has returned, just as it does when a worker
        // does the job.
        QMetaObject::invokeMethod(
            this, [this, ok] { eraseEnded(ok); }, Qt::QueuedConnection);
        return;
    }
    const QByteArray path = QFile::encodeName(m_path);
    m_checkpoints->start([this, path, names] {
        const platform::breadcrumbs::Scope crumb("store: erasing keys and rebuilding the file");
        const bool ok = eraseFromFile(path, names);
        // The store waits for its worker before it goes, so it is still there.
        QMetaObject::invokeMethod(
            this, [this, ok] { eraseEnded(ok); }, Qt::QueuedConnection);
    });
}

void SettingsStore::eraseEnded(bool ok)
{
    // Runs in the store's own thread, so the counter needs no lock. With two erases pending it
    // goes from 2 to 1 and the save keeps waiting; at 0 the save runs, before erased() is sent.
    if (--m_erasing == 0 && std::exchange(m_saveAfterErase, false))
        save();
    emit erased(ok);
}

bool SettingsStore::save()
{
    if (m_dirty.isEmpty())
        return true;
    // The erase's worker holds the file; the save follows it.
    if (m_erasing > 0) {
        m_saveAfterErase = true;
        // True here means only that the save is noted; nothing has been written yet.
        return true;
    }
    const platform::breadcrumbs::Scope crumb("store: saving");
    auto step = [](sqlite3_stmt *stmt) {
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        return done;
    };
    // BEGIN IMMEDIATE takes the write lock at once, so a locked file shows before any value is
    // encoded.
    if (!m_begin || !step(m_begin)) {
        qCWarning(lcStore) << "settings store: save cannot start:" << (m_db ? sqlite3_errmsg(m_db) : "");
        return false;
    }
    bool ok = true;
    for (const QString &key : std::as_const(m_dirty)) {
        const Entry &entry = m_cache[key];
        const QByteArray k = key.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        // Declared outside the branches because SQLITE_STATIC makes SQLite read this buffer in
        // place: it has to live until the step is done and the bindings are cleared.
        QByteArray bytes;
        if (entry.live) {
            bytes = entry.live->encoded();
            stmt = m_upsert;
        } else if (entry.value.isValid()) {
            bytes = encode(entry.value);
            stmt = m_upsert;
        } else {
            stmt = m_delete;
        }
        sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        if (stmt == m_upsert)
            sqlite3_bind_blob(stmt, 2, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (!ok)
            break;
    }
    if (ok && step(m_commit)) {
        // Marks go only after a successful commit. After a failure they all stay, and the next
        // save() tries the same keys again.
        m_dirty.clear();
        ++m_saveCount;
        return true;
    }
    qCWarning(lcStore) << "settings store: save failed:" << sqlite3_errmsg(m_db);
    exec("ROLLBACK");
    return false;
}

// SQLite calls this after a commit, inside save(), with the number of pages now in the log.
// Setting a hook replaces SQLite's own automatic checkpoint, so without this call the log would
// not be folded back while the store runs.
int SettingsStore::walCommitted(void *self, sqlite3 *, const char *, int pages)
{
    static_cast<SettingsStore *>(self)->checkpointSoon(pages);
    return SQLITE_OK;
}

void SettingsStore::checkpointSoon(int walPages)
{
    constexpr int kCheckpointPages = 1000;
    // The size is tested first, so the flag is raised only when a job really starts. A log of 999
    // pages does nothing, 1000 starts a job, and a commit at 1040 while that job is pending starts
    // no second one.
    if (walPages < kCheckpointPages || m_checkpointRunning->exchange(true))
        return;
    const QByteArray path = QFile::encodeName(m_path);
    // The job holds its own share of the flag. The destructor's last save can start a job, and the
    // flag member is destroyed before the pool that waits for it.
    auto running = m_checkpointRunning;
    m_checkpoints->start([path, running] {
        const platform::breadcrumbs::Scope crumb("store: folding the write-ahead log into the database");
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        sqlite3_close(db);
        running->store(false);
    });
}
