#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "settingsstore.h"

// A process killed at any point of a save loses nothing that an earlier save completed, and never
// leaves a mix of two saves.
class TestStoreCrash : public QObject {
    Q_OBJECT

private slots:
    void killedDuringSavesLosesNothingCompleted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite"));
        QRandomGenerator random(20261223);
        qint64 lastReported = 0;
        int killedMidway = 0;

        for (int round = 0; round < 60; ++round) {
            QProcess child;
            child.start(QStringLiteral(SAVE_LOOP_BIN), {path});
            QVERIFY(child.waitForStarted());
            // Let it run for a spread of times so kills land in every phase of a save.
            QTest::qWait(int(random.bounded(5, 120)));
            child.kill();
            QVERIFY(child.waitForFinished());
            const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
            for (const QByteArray &line : lines)
                if (line.startsWith("saved "))
                    lastReported = qMax(lastReported, line.mid(6).toLongLong());
            if (child.exitStatus() == QProcess::CrashExit)
                ++killedMidway;

            SettingsStore store(path);
            const qint64 generation = store.get(QStringLiteral("a")).toLongLong();
            QVERIFY2(generation >= lastReported,
                     qPrintable(QStringLiteral("round %1: store at %2, but %3 was saved")
                                    .arg(round)
                                    .arg(generation)
                                    .arg(lastReported)));
            QVERIFY(generation <= lastReported + 1); // a save may finish just before its line is printed
            if (generation == 0)
                continue;
            QCOMPARE(store.get(QStringLiteral("z")).toLongLong(), generation);
            const QVariantMap record = store.get(QStringLiteral("record")).toMap();
            QCOMPARE(record.value(QStringLiteral("gen")).toLongLong(), generation);
            const QByteArray block = store.get(QStringLiteral("blob")).toByteArray();
            QCOMPARE(block.size(), 512 * 1024);
            QCOMPARE(block.count(char(generation % 251)), block.size());
            lastReported = generation;
        }
        QVERIFY(killedMidway > 0);
        QVERIFY(lastReported > 0);
    }
};

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "tst_store_crash.moc"
