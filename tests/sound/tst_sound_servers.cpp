// The private sound servers that tests and benchmarks start for themselves: two started at the
// same time, as two runs of the same tests would start them (one data folder, or none at all),
// live apart; each answers at a socket of its own, and stopping one leaves the other running.
#include <QScopeGuard>
#include <QTest>

#include "soundprobe.h"

class TestSoundServers : public QObject {
    Q_OBJECT

    static bool answers(const QString &server)
    {
        return soundprobe::run(
                   {QStringLiteral("pactl"), QStringLiteral("-s"), server, QStringLiteral("info")}) == 0;
    }

private slots:
    void twoAtOnceLiveApart_data()
    {
        QTest::addColumn<bool>("dataFolder");
        QTest::newRow("the test's data folder") << true;
        QTest::newRow("no data folder") << false;
    }
    void twoAtOnceLiveApart()
    {
        QFETCH(bool, dataFolder);
        const QByteArray data = qgetenv("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());
        if (!dataFolder)
            qunsetenv("MURRIN_TEST_DATA");
        auto restore = qScopeGuard([&] { qputenv("MURRIN_TEST_DATA", data); });

        soundprobe::PrivatePulse first;
        soundprobe::PrivatePulse second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        QVERIFY(first.server() != second.server());
        QVERIFY(answers(first.server()));
        QVERIFY(answers(second.server()));
        if (dataFolder)
            QVERIFY(first.server().startsWith(QStringLiteral("unix:") + QString::fromLocal8Bit(data)));

        // The first run ends while the second still plays.
        first.stop();
        QVERIFY(!answers(first.server()));
        QVERIFY(answers(second.server()));
        second.stop();
        QVERIFY(!answers(second.server()));
    }
};

QTEST_GUILESS_MAIN(TestSoundServers)
#include "tst_sound_servers.moc"
