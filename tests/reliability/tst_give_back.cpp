// What other threads freed goes back to the system once asked, as after a video's decoder.
#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "memory.h"
#include "residentmemory.h"

static qint64 anonymousKb()
{
    return residentmemory::kb("RssAnon:");
}

class TestGiveBack : public QObject {
    Q_OBJECT

private slots:
    void pagesFreedOnAnotherThreadGoBack()
    {
#if !defined(__GLIBC__)
        QSKIP("the allocator of this system returns freed pages by itself");
#endif
        // A decoder's way: frames of 1.5 MB on a thread of its own, all but the newest freed, so
        // the allocator cannot shrink its pool from the end. Twice: the first frames are mapped
        // one by one, and freeing one makes the allocator keep the later ones in its pool.
        constexpr size_t FRAME = 1536 * 1024;
        constexpr int FRAMES = 100;
        void *newest = nullptr;
        std::thread decoder([&] {
            for (int round = 0; round < 2; ++round) {
                std::vector<void *> frames;
                for (int i = 0; i < FRAMES; ++i) {
                    frames.push_back(std::malloc(FRAME));
                    std::memset(frames.back(), 1, FRAME);
                }
                for (int i = 0; i + 1 < FRAMES; ++i)
                    std::free(frames[i]);
                std::free(newest);
                newest = frames.back();
            }
        });
        decoder.join();
        const qint64 held = anonymousKb();
        const int before = platform::memory::timesGivenBack();

        platform::memory::giveBackSoon();
        platform::memory::giveBackSoon();
        QTRY_VERIFY_WITH_TIMEOUT(platform::memory::timesGivenBack() > before, 5000);
        const qint64 after = anonymousKb();
        QCOMPARE(platform::memory::timesGivenBack(), before + 1);
        qInfo("resident anonymous memory: %lld kB held, %lld kB after handing back", held, after);
        QVERIFY2(held - after > qint64(FRAMES - 10) * qint64(FRAME) / 1024,
                 qPrintable(QStringLiteral("%1 kB held, %2 kB after").arg(held).arg(after)));
        std::free(newest);
    }
};

QTEST_GUILESS_MAIN(TestGiveBack)
#include "tst_give_back.moc"
