// One save after one small change while the store holds 100 MB of takes, against one raw SQLite
// upsert of the same bytes into a database holding the same 100 MB; and bytes written per save.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchio.h"
#include "settingsstore.h"

namespace {
using benchio::median;
using benchio::writtenBytes;

// 100 takes of 1 MiB each make 104857600 bytes in both databases.
constexpr int kTakes = 100;
constexpr int kTakeBytes = 1024 * 1024;
constexpr int kRounds = 3000;

// The seed depends only on the index, so both databases receive identical bytes for the same take.
// The fill works in 4-byte words, 262144 of them, which covers the buffer exactly; the size must
// stay a multiple of four, or the tail would be left uninitialized.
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
        // The last digit of the key is i % 4, which keeps the keys distinct: take 7 becomes
        // 01recordObj13 and take 99 becomes 01recordObj243.
        for (int i = 0; i < kTakes; ++i)
            store.set(QStringLiteral("01recordObj%1%2").arg(i / 4).arg(i % 4), take(i));
        store.save();
    }
    auto *raw = new benchio::RawStore(rawPath);
    // One transaction around the 100 puts commits them together instead of one by one.
    raw->begin();
    for (int i = 0; i < kTakes; ++i)
        raw->put(QStringLiteral("01recordObj%1%2").arg(i / 4).arg(i % 4).toUtf8(), take(i));
    raw->commit();

    // Opening a store that holds 100 MB, against opening an empty one.
    QElapsedTimer t;
    t.start();
    // The first read is timed along with the opening, so loading that is put off until a read
    // counts too.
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
        // The value differs in each round, so every save has a real change to write.
        store->set(QStringLiteral("loginTime"), i);
        // The counter is read before the clock restarts, which keeps reading /proc out of the save
        // time.
        const qint64 before = writtenBytes();
        t.restart();
        store->save();
        saves.push_back(t.nsecsElapsed() / 1e3);
        bytes.push_back(double(writtenBytes() - before));

        // Encoding happens before the clock restarts, so the raw figure covers the upsert alone.
        // No transaction is open at this point, so each put commits by itself.
        const QByteArray value = SettingsStore::encode(i);
        t.restart();
        raw->put("loginTime", value);
        rawUpserts.push_back(t.nsecsElapsed() / 1e3);
    }
    delete store;
    delete raw;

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
