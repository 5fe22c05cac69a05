// Opening the parents' corner over a full store (26 lessons on the device, 300 takes of 2 s, a
// year of minutes in four modes, every lesson heard, game records), from a store opened afresh
// to the corner's first frame, against reading the same keys straight from SQLite in the same
// run: the values of the keys the corner reads and the key ranges of the takes.
// Run: bin/bench_corner [rounds]
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "benchio.h"
#include "cornerfigures.h"
#include "cornerseed.h"
#include "dailyusekeys.h"
#include "gamepair.h"
#include "lessonprogress.h"
#include "lessonrecords.h"
#include "parentscorner.h"
#include "recordview.h"
#include "settingsstore.h"
#include "testsupport.h"

namespace {
using benchio::median;

const QDateTime kNow(QDate(2024, 5, 20), QTime(18, 30));

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The keys the corner reads by value, and the prefixes it lists (the takes of each class).
struct Reads {
    QList<QByteArray> keys;
    QList<QByteArray> prefixes;
};

Reads readsOf(SettingsStore *store)
{
    Reads r;
    r.keys << lesson::HAS_LOAD_ARRAY.toUtf8() << gamerecord::WRONG_PICKS.toUtf8()
           << gamerecord::keyOfRow(gamerecord::GAME_ROW).toUtf8();
    for (const QVariant &e : store->get(lesson::HAS_LOAD_ARRAY).toList())
        r.keys << (e.toMap().value(lesson::LOADED_LESSON).toString() + lesson::MP3_URL_ARRAY).toUtf8();
    for (int i = 0; i < 26; ++i) {
        const QString classStr = cornerseed::classOf(i);
        r.keys << lessonprogress::heardKey(classStr).toUtf8();
        r.prefixes << RecordView::takeKeyPrefix(classStr).toUtf8();
    }
    for (int d = 0; d < dailyuse::CHART_DAYS; ++d)
        for (const QString &mode : dailyuse::MODES)
            r.keys << dailyuse::key(kNow.date().addDays(-d), mode).toUtf8();
    return r;
}

// The same reads, straight from the file: each value's bytes, each prefix's keys.
double rawRead(const QString &path, const Reads &reads, qint64 *bytes)
{
    QElapsedTimer t;
    t.start();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *get = nullptr, *range = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &get, nullptr);
    sqlite3_prepare_v2(db, "SELECT key FROM kv WHERE key >= ?1 AND key < ?2", -1, &range, nullptr);
    qint64 n = 0;
    for (const QByteArray &key : reads.keys) {
        sqlite3_bind_text(get, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(get) == SQLITE_ROW)
            n += QByteArray(static_cast<const char *>(sqlite3_column_blob(get, 0)),
                            sqlite3_column_bytes(get, 0))
                     .size();
        sqlite3_reset(get);
    }
    for (const QByteArray &prefix : reads.prefixes) {
        QByteArray high = prefix;
        high.back() = char(high.back() + 1);
        sqlite3_bind_text(range, 1, prefix.constData(), int(prefix.size()), SQLITE_STATIC);
        sqlite3_bind_text(range, 2, high.constData(), int(high.size()), SQLITE_STATIC);
        while (sqlite3_step(range) == SQLITE_ROW)
            n += sqlite3_column_bytes(range, 0);
        sqlite3_reset(range);
    }
    sqlite3_finalize(get);
    sqlite3_finalize(range);
    sqlite3_close(db);
    *bytes = n;
    return msSince(t);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    testsupport::setUseClock([] { return kNow; });

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.sqlite"));
    {
        QElapsedTimer t;
        t.start();
        SettingsStore *store = SettingsStore::openShared(path);
        cornerseed::full(store, kNow.date(), 300, 365, 2.0);
        store->save();
        SettingsStore::closeShared();
        std::printf("seeded a store of %.0f MB in %.1f s\n",
                    double(QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size()) / 1e6,
                    msSince(t) / 1000);
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Murrin.Widgets\nimport Murrin.Parents\n"
                      "ParentsCornerScreen { dp: Theme.dpOf(width, height) }\n",
                      QUrl(QStringLiteral("qrc:/bench_corner.qml")));
    if (!component.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(414, 736);
    window.show();
    // As the app does: what is made asynchronously is made between the window's frames.
    engine.setIncubationController(window.incubationController());
    {
        QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
        window.update();
        frame.wait(2000);
    }

    std::vector<double> opened, allRows, reopened, raw, ratios, figuresMs;
    CornerFigures figures;
    qint64 rawBytes = 0;
    for (int r = 0; r < rounds; ++r) {
        // The app as it starts: the store opened, nothing of it read yet.
        SettingsStore *store = SettingsStore::openShared(path);
        QSignalSpy frame(&window, &QQuickWindow::frameSwapped);
        QElapsedTimer t;
        t.start();
        // As the home screen's loader makes it the first time it is asked for.
        auto *corner = qobject_cast<ParentsCorner *>(component.create());
        corner->setParentItem(window.contentItem());
        corner->setSize(window.size());
        corner->open();
        window.update();
        frame.wait(5000);
        opened.push_back(msSince(t));
        // The rows below the fold, made between the next frames.
        QObject *rows = nullptr;
        for (QObject *o : corner->findChildren<QObject *>())
            if (o->objectName() == QLatin1String("letterRows"))
                rows = o;
        while (rows && !rows->property("item").value<QObject *>() && msSince(t) < 5000) {
            window.update();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        allRows.push_back(msSince(t));
        figures = corner->figures();
        // Closed and opened again: every figure read afresh, the values in memory.
        corner->close();
        frame.clear();
        t.restart();
        corner->open();
        window.update();
        frame.wait(5000);
        reopened.push_back(msSince(t));
        delete corner;
        const Reads reads = readsOf(store);
        SettingsStore::closeShared();

        raw.push_back(rawRead(path, reads, &rawBytes));
        {
            SettingsStore *fresh = SettingsStore::openShared(path);
            QElapsedTimer f;
            f.start();
            const CornerFigures read = CornerFigures::read(fresh, kNow.date());
            figuresMs.push_back(msSince(f));
            Q_UNUSED(read)
            SettingsStore::closeShared();
        }
        ratios.push_back(opened.back() / raw.back());
    }

    std::printf("figures read: %d letters started, %d takes counted, %lld s of use in the chart\n",
                figures.started(), figures.takes(), figures.chartSeconds());
    std::printf("corner, store opened afresh, to its first frame: median %.2f ms (%.2f .. %.2f)\n",
                median(opened), *std::min_element(opened.begin(), opened.end()),
                *std::max_element(opened.begin(), opened.end()));
    std::printf("  ... until its 26 letter rows are made too: median %.2f ms (%.2f .. %.2f)\n",
                median(allRows), *std::min_element(allRows.begin(), allRows.end()),
                *std::max_element(allRows.begin(), allRows.end()));
    std::printf("corner opened again, to its frame: median %.2f ms (%.2f .. %.2f)\n", median(reopened),
                *std::min_element(reopened.begin(), reopened.end()),
                *std::max_element(reopened.begin(), reopened.end()));
    std::printf("raw SQLite reads of the same keys (%lld bytes): median %.3f ms (%.3f .. %.3f)\n", rawBytes,
                median(raw), *std::min_element(raw.begin(), raw.end()),
                *std::max_element(raw.begin(), raw.end()));
    std::printf("the figures alone, from a store opened afresh: median %.3f ms (%.3f .. %.3f)\n",
                median(figuresMs), *std::min_element(figuresMs.begin(), figuresMs.end()),
                *std::max_element(figuresMs.begin(), figuresMs.end()));
    std::printf("ratio corner / raw, per round: median %.1f (%.1f .. %.1f)\n", median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    return 0;
}
