// One save after one small change while the store holds 100 MB of takes, against one raw SQLite
// upsert of the same bytes into a database holding the same 100 MB; and bytes written per save.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "settingsstore.h"

namespace {
constexpr int kTakes = 100;
constexpr int kTakeBytes = 1024 * 1024;
constexpr int kRounds = 3000;

qint64 writtenBytes()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray take(int i)
{
    QByteArray bytes(kTakeBytes, Qt::Uninitialized);
    QRandomGenerator random(quint32(i + 1));
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("store.sqlite"));
    const QString rawPath = dir.filePath(QStringLiteral("raw.sqlite"));

    {
        SettingsStore store(storePath);
        for (int i = 0; i < kTakes; ++i)
            store.set(QStringLiteral("01recordObj%1%2").arg(i / 4).arg(i % 4), take(i));
        store.save();
    }
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(rawPath).constData(), &raw);
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY, value BLOB NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *upsert = nullptr;
    sqlite3_prepare_v2(
        raw,
        "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        -1, &upsert, nullptr);
    auto rawPut = [&](const QByteArray &key, const QByteArray &value) {
        sqlite3_bind_text(upsert, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(upsert, 2, value.constData(), int(value.size()), SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    };
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kTakes; ++i)
        rawPut(QStringLiteral("01recordObj%1%2").arg(i / 4).arg(i % 4).toUtf8(), take(i));
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);

    // Opening a store that holds 100 MB, against opening an empty one.
    QElapsedTimer t;
    t.start();
    auto *store = new SettingsStore(storePath);
    store->get(QStringLiteral("loginTime"));
    const double openFull = t.nsecsElapsed() / 1e6;
    t.restart();
    {
        SettingsStore empty(dir.filePath(QStringLiteral("empty.sqlite")));
        empty.get(QStringLiteral("loginTime"));
    }
    const double openEmpty = t.nsecsElapsed() / 1e6;

    std::vector<double> saves, rawUpserts, bytes;
    for (int i = 0; i < kRounds; ++i) {
        store->set(QStringLiteral("loginTime"), i);
        const qint64 before = writtenBytes();
        t.restart();
        store->save();
        saves.push_back(t.nsecsElapsed() / 1e3);
        bytes.push_back(double(writtenBytes() - before));

        const QByteArray value = SettingsStore::encode(i);
        t.restart();
        rawPut("loginTime", value);
        rawUpserts.push_back(t.nsecsElapsed() / 1e3);
    }
    delete store;
    sqlite3_finalize(upsert);
    sqlite3_close(raw);

    const double save = median(saves), rawUpsert = median(rawUpserts);
    std::printf("store holding %d MB of takes, %d rounds\n", kTakes * kTakeBytes / (1024 * 1024), kRounds);
    std::printf("open + first read: %.2f ms (empty store: %.2f ms)\n", openFull, openEmpty);
    std::printf("save after one small change: median %.1f us\n", save);
    std::printf("raw sqlite upsert of the same bytes: median %.1f us\n", rawUpsert);
    std::printf("ratio save / raw upsert: %.2f\n", save / rawUpsert);
    std::printf("longest save: %.1f us (longest raw upsert: %.1f us)\n",
                *std::max_element(saves.begin(), saves.end()),
                *std::max_element(rawUpserts.begin(), rawUpserts.end()));
    std::printf("bytes written per save: median %.0f\n", median(bytes));
    return 0;
}
