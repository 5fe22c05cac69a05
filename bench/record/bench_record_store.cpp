// What the record tab's takes cost the settings store: a lesson's worth (12 lines of 5 s each)
// recorded through the tab and the microphone test feed, the store reopened, and one new take
// saved while the store holds the other eleven. Against one raw SQLite upsert of the same bytes
// into a database holding the same takes, measured in the same run.
// Run: bin/bench_record_store [rounds]
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "benchio.h"
#include "config.h"
#include "lessonrecords.h"
#include "microphonetestfeed.h"
#include "recordcontrolgroup.h"
#include "recordprogressgroup.h"
#include "recordview.h"
#include "settingsstore.h"

namespace {
using benchio::median;
using benchio::writtenBytes;

constexpr int kPictures = 4;
constexpr int kLinesPerPicture = 3;
constexpr int kTakeSeconds = 5;
constexpr int kBatch = 4410;

qint64 storeSize(const QString &path)
{
    return QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
}

// The tab on a lesson of 4 pictures with 3 lines each (sounds are not needed for the store).
struct Tab {
    RecordView view;
    RecordControlGroup *controls = new RecordControlGroup(&view);
    RecordProgressGroup *progress = new RecordProgressGroup(&view);
    Tab()
    {
        // As the look wires them.
        view.setControlGroup(controls);
        view.setProgressGroup(progress);
        QObject::connect(controls, &RecordControlGroup::recordControl, &view, &RecordView::recordControl);
        QObject::connect(progress, &RecordProgressGroup::recordPlayControl, &view,
                         &RecordView::recordPlayControl);
        QObject::connect(&view, &RecordView::controlsChanged, controls, [this] {
            controls->setRecordEnabled(view.recordEnabled());
            progress->setPlayEnabled(view.playEnabled());
        });
        view.setClassStr(QStringLiteral("01"));
        QVariantList pictures, lines;
        for (int p = 0; p < kPictures; ++p) {
            pictures.append(QVariantMap{{lesson::PICTURE, QString()}});
            QVariantList records;
            for (int l = 0; l < kLinesPerPicture; ++l)
                records.append(
                    QVariantMap{{lesson::MP3, QString()}, {lesson::C_SUB, QStringLiteral("line")}});
            lines.append(QVariant(records));
        }
        view.start(pictures, lines);
    }
    // Holds the button while the feed delivers 5 s of a tone, lifts after the first tick; returns
    // the bytes the lift wrote and its time in microseconds.
    std::pair<qint64, double> recordTake(float amplitude)
    {
        controls->recordPress();
        QList<float> batch(kBatch);
        for (int b = 0; b < kTakeSeconds * 10; ++b) {
            for (int i = 0; i < kBatch; ++i)
                batch[i] = amplitude * float(std::sin(2 * M_PI * 440 * double(b * kBatch + i) / 44100));
            platform::MicrophoneTestFeed::current()->push(batch);
        }
        QTest::qWaitFor([this] { return view.recordTimes() >= 1; }, 2000);
        const qint64 before = writtenBytes();
        QElapsedTimer t;
        t.start();
        controls->recordRelease();
        const double us = t.nsecsElapsed() / 1e3;
        return {writtenBytes() - before, us};
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    platform::MicrophoneTestFeed::install(platform::Microphone::Permission::Granted);
    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("store.sqlite"));
    SettingsStore::openShared(storePath);
    const qint64 takeBytes = qint64(kTakeSeconds) * 44100 * 4;

    // A lesson's worth of takes, each saved as the tab saves it.
    std::vector<double> firstBytes, firstUs;
    {
        Tab tab;
        for (int n = 0; n < kPictures * kLinesPerPicture; ++n) {
            const auto [bytes, us] = tab.recordTake(0.5f);
            firstBytes.push_back(double(bytes));
            firstUs.push_back(us);
            if (n + 1 < kPictures * kLinesPerPicture)
                tab.controls->nextTap();
        }
        tab.view.cleanAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 lessonSize = storeSize(storePath);

    // Reopened: opening costs nothing per take; a line's take is read when its line shows.
    SettingsStore::closeShared();
    QElapsedTimer t;
    t.start();
    SettingsStore::openShared(storePath)->get(QStringLiteral("loginTime"));
    const double openMs = t.nsecsElapsed() / 1e6;
    t.restart();
    const QVariantMap first = Config::per()->get(RecordView::takeKey(QStringLiteral("01"), 0, 0)).toMap();
    const double firstTakeMs = t.nsecsElapsed() / 1e6;
    const bool intact = first.value(RecordView::RECORD_BYTE).toByteArray().size() == takeBytes;

    // One new take while the store holds the lesson: the save writes that take only.
    std::vector<double> againBytes, againUs;
    {
        Tab tab;
        for (int r = 0; r < rounds; ++r) {
            const auto [bytes, us] = tab.recordTake(r % 2 ? 0.5f : 0.25f);
            againBytes.push_back(double(bytes));
            againUs.push_back(us);
        }
        tab.view.cleanAll();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The store's own share of the lift: one take's record set and saved.
    QVariantMap other = first;
    QByteArray samples = first.value(RecordView::RECORD_BYTE).toByteArray();
    std::reverse(samples.begin(), samples.end());
    other.insert(RecordView::RECORD_BYTE, samples);
    std::vector<double> saveUs;
    for (int r = 0; r < rounds; ++r) {
        Config::per()->set(RecordView::takeKey(QStringLiteral("01"), 0, 0), r % 2 ? first : other);
        t.restart();
        Config::per()->save();
        saveUs.push_back(t.nsecsElapsed() / 1e3);
    }
    SettingsStore::closeShared();

    // Baseline: a raw upsert of the same bytes (the encoded record) into a database holding the
    // same twelve takes, with the same journal settings. Two records in turn, as the takes above
    // alternate: SQLite skips rewriting identical content.
    const QByteArray records[2] = {SettingsStore::encode(first), SettingsStore::encode(other)};
    const QByteArray *record = &records[0];
    benchio::RawStore raw(dir.filePath(QStringLiteral("raw.sqlite")));
    auto rawPut = [&](const QByteArray &key) {
        if (!raw.put(key, *record))
            std::fprintf(stderr, "raw upsert failed\n");
    };
    for (int n = 0; n < kPictures * kLinesPerPicture; ++n)
        rawPut(
            RecordView::takeKey(QStringLiteral("01"), n / kLinesPerPicture, n % kLinesPerPicture).toUtf8());
    std::vector<double> rawUs, rawBytes;
    for (int r = 0; r < rounds; ++r) {
        record = &records[(r + 1) % 2];
        const qint64 before = writtenBytes();
        t.restart();
        rawPut(QByteArrayLiteral("01recordObj00"));
        rawUs.push_back(t.nsecsElapsed() / 1e3);
        rawBytes.push_back(double(writtenBytes() - before));
    }

    std::printf("a lesson of %d takes of %d s (%lld bytes of samples each), %d rounds\n",
                kPictures * kLinesPerPicture, kTakeSeconds, takeBytes, rounds);
    std::printf("store after the lesson: %.1f MB (takes: %.1f MB)\n", lessonSize / 1e6,
                double(takeBytes) * kPictures * kLinesPerPicture / 1e6);
    std::printf("recording the lesson, per take: lift to stored median %.0f us, written median %.0f bytes "
                "(%.2f x the take)\n",
                median(firstUs), median(firstBytes), median(firstBytes) / double(takeBytes));
    std::printf("reopened: open + first read %.2f ms; first take read when its line shows %.2f ms (%s)\n",
                openMs, firstTakeMs, intact ? "intact" : "DAMAGED");
    std::printf("one new take with the lesson stored: lift to stored median %.0f us, written median %.0f "
                "bytes (%.2f x the take, %.3f x the lesson)\n",
                median(againUs), median(againBytes), median(againBytes) / double(takeBytes),
                median(againBytes) / double(takeBytes * kPictures * kLinesPerPicture));
    std::printf("of which the store's save of the take: median %.0f us\n", median(saveUs));
    std::printf("raw sqlite upsert of the same record: median %.0f us, written median %.0f bytes\n",
                median(rawUs), median(rawBytes));
    std::printf("ratio new-take save / raw upsert: bytes %.2f, time %.2f (the store's save alone: %.2f)\n",
                median(againBytes) / median(rawBytes), median(againUs) / median(rawUs),
                median(saveUs) / median(rawUs));
    return intact ? 0 : 1;
}
