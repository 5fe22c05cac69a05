// The server video's local copy: fetched whole from nginx serving content/ and from a server of
// the test that answers with faults, put in place only when whole, and trusted only for the
// address this run fetched it from.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "faultserver.h"
#include "residentmemory.h"
#include "testsupport.h"
#include "videocache.h"

using Fault = FaultServer::Fault;
Q_DECLARE_METATYPE(FaultServer::Fault::Kind)

namespace {
const QString kVideo = QStringLiteral("murrin/ABC.flv");

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Some bytes that stand for a video (nothing here plays them).
QByteArray videoBytes(char fill, int size = 300000)
{
    QByteArray bytes(size, fill);
    bytes.replace(0, 3, "FLV");
    return bytes;
}
} // namespace

class TestVideoCache : public QObject {
    Q_OBJECT

    FaultServer m_server;
    QUrl url(const QString &path = kVideo) const { return QUrl(m_server.base() + path); }

    // Fetches and waits for the answer: the file it is ready with, empty when it failed.
    QUrl fetched(VideoCache &cache, const QUrl &from, int timeoutMs = 10000)
    {
        QSignalSpy ready(&cache, &VideoCache::ready);
        QSignalSpy failed(&cache, &VideoCache::failed);
        cache.fetch(from);
        if (!cache.fetching())
            return {};
        if (!QTest::qWaitFor([&] { return !ready.isEmpty() || !failed.isEmpty(); }, timeoutMs))
            return {};
        if (cache.fetching() || ready.count() + failed.count() != 1)
            return {};
        return ready.isEmpty() ? QUrl() : ready.first().first().toUrl();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.listen());
        QDir(QFileInfo(VideoCache::path()).absolutePath()).removeRecursively();
    }
    void init()
    {
        m_server.clearFaults();
        m_server.resetCounts();
        m_server.setFile(kVideo, videoBytes('a'));
    }

    // First, before this run fetched anything: a copy an earlier run left is not trusted.
    void aCopyFromAnEarlierRunIsFetchedAgain()
    {
        QDir().mkpath(QFileInfo(VideoCache::path()).absolutePath());
        QFile old(VideoCache::path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an old copy");
        old.close();
        QVERIFY(VideoCache::copyOf(url()).isEmpty());
        VideoCache cache;
        QCOMPARE(fetched(cache, url()), QUrl::fromLocalFile(VideoCache::path()));
        QCOMPARE(m_server.requests(kVideo), 1);
        QCOMPARE(contentOf(VideoCache::path()), videoBytes('a'));
    }

    void aFetchPutsTheWholeVideoInPlaceForTheRun()
    {
        VideoCache cache;
        m_server.setFile(kVideo, videoBytes('b'));
        const QUrl file = fetched(cache, url());
        QCOMPARE(file, QUrl::fromLocalFile(VideoCache::path()));
        QCOMPARE(contentOf(file.toLocalFile()), videoBytes('b'));
        QVERIFY(!QFile::exists(VideoCache::path() + QStringLiteral(".part")));
        // From now on the copy stands for that address, and only for that one.
        QCOMPARE(VideoCache::copyOf(url()), file);
        QVERIFY(VideoCache::copyOf(url(QStringLiteral("murrin/other.flv"))).isEmpty());
        QVERIFY(VideoCache::copyOf(QUrl()).isEmpty());
        // Another cache of the same run (another panel) trusts it too.
        QCOMPARE(VideoCache().copyOf(url()), file);
        // Gone from the disk, it is no copy.
        QVERIFY(QFile::remove(VideoCache::path()));
        QVERIFY(VideoCache::copyOf(url()).isEmpty());
    }

    void aFailedFetchLeavesNoCopyToTrust_data()
    {
        QTest::addColumn<Fault::Kind>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("404") << Fault::Status404 << 404;
        QTest::newRow("500") << Fault::Status500 << 500;
        QTest::newRow("cut short") << Fault::CutAfter << 200;
        QTest::newRow("not HTTP") << Fault::Garbage << 0;
    }
    void aFailedFetchLeavesNoCopyToTrust()
    {
        QFETCH(Fault::Kind, kind);
        QFETCH(int, status);
        VideoCache cache;
        QVERIFY(!fetched(cache, url()).isEmpty());
        QVERIFY(!VideoCache::copyOf(url()).isEmpty());
        m_server.setFile(kVideo, videoBytes('c'));
        m_server.setFault(kVideo, Fault{kind, 1000});
        QSignalSpy failed(&cache, &VideoCache::failed);
        QVERIFY(fetched(cache, url()).isEmpty());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), status);
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        // Neither the old copy nor a part of the new one stands for the address now.
        QVERIFY(VideoCache::copyOf(url()).isEmpty());
        QVERIFY(contentOf(VideoCache::path()) != videoBytes('c'));
        // The next fetch that comes whole is trusted again.
        m_server.clearFaults();
        QCOMPARE(fetched(cache, url()), QUrl::fromLocalFile(VideoCache::path()));
        QCOMPARE(contentOf(VideoCache::path()), videoBytes('c'));
    }

    // Nothing a server sends can fill the memory, hold the fetch open or become the copy.
    void aRefusedAnswerKeepsNothing_data()
    {
        QTest::addColumn<Fault::Kind>("kind");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QByteArray same;
        QTest::newRow("declares 100 MB") << Fault::Endless << qint64(100) * 1024 * 1024 << same << 200;
        QTest::newRow("endless") << Fault::Endless << qint64(0) << same << 200;
        QTest::newRow("trickle") << Fault::Throttle << qint64(1) << same << 200;
        QTest::newRow("204") << Fault::NoContent << qint64(0) << same << 204;
        QTest::newRow("unasked 206") << Fault::Partial << qint64(1000) << same << 206;
        QTest::newRow("empty 200") << Fault::None << qint64(0) << QByteArray("") << 200;
        QTest::newRow("error page with 200")
            << Fault::None << qint64(0) << QByteArray("<html><body>Service unavailable</body></html>") << 200;
        QTest::newRow("redirect off the server") << Fault::Redirect << qint64(0) << same << 302;
    }
    void aRefusedAnswerKeepsNothing()
    {
        QFETCH(Fault::Kind, kind);
        QFETCH(qint64, bytes);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        testsupport::setVideoFetchDeadline(1500);
        FaultServer other;
        QVERIFY(other.listen());
        other.setFile(kVideo, videoBytes('e'));
        VideoCache cache;
        QVERIFY(!fetched(cache, url()).isEmpty()); // a normal fetch first
        if (!body.isNull())
            m_server.setFile(kVideo, body);
        m_server.setFault(kVideo, Fault{kind, bytes, 100, other.base() + kVideo});
        const qint64 start = residentmemory::now();
        residentmemory::resetPeak();
        QSignalSpy failed(&cache, &VideoCache::failed);
        QVERIFY(fetched(cache, url(), 20000).isEmpty());
        const qint64 peak = residentmemory::peak();
        testsupport::setVideoFetchDeadline(0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), status);
        // The staged file goes on the writer's thread.
        const QString held = residentmemory::refusedAnswerKept(start, peak, 16 * 1024, 8 * 1024);
        QVERIFY2(held.isEmpty(), qPrintable(held));
        QCOMPARE(other.totalRequests(), 0);
        QVERIFY(VideoCache::copyOf(url()).isEmpty());
        const QStringList left =
            QDir(QFileInfo(VideoCache::path()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
        QVERIFY2(left.size() <= 1, qPrintable(left.join(' '))); // at most the earlier copy, no staged part
        // A healthy server again: the copy comes whole.
        m_server.clearFaults();
        m_server.setFile(kVideo, videoBytes('f'));
        QCOMPARE(fetched(cache, url()), QUrl::fromLocalFile(VideoCache::path()));
        QCOMPARE(contentOf(VideoCache::path()), videoBytes('f'));
    }

    void noServerAtAll()
    {
        FaultServer gone;
        QVERIFY(gone.listen());
        const QUrl nowhere(gone.base() + kVideo);
        gone.close();
        VideoCache cache;
        QSignalSpy failed(&cache, &VideoCache::failed);
        QVERIFY(fetched(cache, nowhere).isEmpty());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toInt(), 0);
        QVERIFY(VideoCache::copyOf(nowhere).isEmpty());
    }

    void anAbortedFetchAnswersNothing()
    {
        VideoCache cache;
        QSignalSpy ready(&cache, &VideoCache::ready);
        QSignalSpy failed(&cache, &VideoCache::failed);
        // Slow enough to be under way when it is dropped.
        m_server.setFault(kVideo, Fault{Fault::Throttle, 20000, 50});
        cache.fetch(url());
        QVERIFY(cache.fetching());
        QTRY_COMPARE(m_server.requests(kVideo), 1);
        cache.abort();
        QVERIFY(!cache.fetching());
        QTest::qWait(1200);
        QCOMPARE(ready.count(), 0);
        QCOMPARE(failed.count(), 0);
    }

    void aNewFetchDropsTheOneUnderWay()
    {
        VideoCache cache;
        const QString other = QStringLiteral("murrin/other.flv");
        m_server.setFile(other, videoBytes('d'));
        m_server.setFault(kVideo, Fault{Fault::Throttle, 20000, 50});
        QSignalSpy ready(&cache, &VideoCache::ready);
        cache.fetch(url());
        QTRY_COMPARE(m_server.requests(kVideo), 1);
        QCOMPARE(fetched(cache, url(other)), QUrl::fromLocalFile(VideoCache::path()));
        QTest::qWait(1200);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(contentOf(VideoCache::path()), videoBytes('d'));
        QVERIFY(VideoCache::copyOf(url()).isEmpty());
        QVERIFY(!VideoCache::copyOf(url(other)).isEmpty());
    }

    // The content server's own video, from nginx.
    void theServersVideoFromNginx()
    {
        const QString base = qEnvironmentVariable("MURRIN_TEST_CONTENT_BASE");
        QVERIFY(!base.isEmpty());
        const QUrl address(base + kVideo);
        VideoCache cache;
        QCOMPARE(fetched(cache, address, 30000), QUrl::fromLocalFile(VideoCache::path()));
        const QByteArray packaged = contentOf(QStringLiteral(MURRIN_CONTENT_DIR "/") + kVideo);
        QVERIFY(!packaged.isEmpty());
        QCOMPARE(contentOf(VideoCache::path()), packaged);
        QCOMPARE(VideoCache::copyOf(address), QUrl::fromLocalFile(VideoCache::path()));
    }
};

QTEST_GUILESS_MAIN(TestVideoCache)
#include "tst_video_cache.moc"
