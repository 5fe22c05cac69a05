// Sound requests while the UI thread keeps being held up, as on a loaded phone with two cores.
// Each request replaces the last one; the UI thread is held for a few milliseconds at a different
// point of each request, and the media pipeline is slow to hand its decoded stream on. Every
// request must come back, and the last one plays to its end.
#include <QByteArray>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <glib-object.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "customplaymp3.h"
#include "testsupport.h"

using State = Mp3Player::State;

namespace {

// Holds the UI thread for HOLD_NS, once, a given time after it is armed: a signal of a monotonic
// timer aimed at that thread alone.
constexpr long HOLD_NS = 8'000'000;
std::atomic<int> g_holds{0};

void hold(int)
{
    timespec t{0, HOLD_NS};
    while (nanosleep(&t, &t) != 0) {
    }
    g_holds.fetch_add(1, std::memory_order_relaxed);
}

class UiHold {
public:
    bool install()
    {
        struct sigaction action {};
        action.sa_handler = hold;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (sigaction(SIGRTMIN + 4, &action, nullptr) != 0)
            return false;
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGRTMIN + 4;
        event._sigev_un._tid = pid_t(syscall(SYS_gettid));
        return timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
    }
    void armAfter(long microseconds)
    {
        itimerspec when{};
        when.it_value.tv_sec = microseconds / 1'000'000;
        when.it_value.tv_nsec = (microseconds % 1'000'000) * 1000 + 1;
        timer_settime(m_timer, 0, &when, nullptr);
    }

private:
    timer_t m_timer{};
};

// Where the hold lands and how late the decoded stream is wired up. On the UI thread, the link
// of a sound's source to its decoder starts the pipeline's own thread: the hold comes a sweep of
// 0 to 400 us after it. On the pipeline's thread, once the player's track switch is linked to its
// output, the thread waits a moment before the player sets the output going.
GThread *g_uiThread = nullptr;
UiHold *g_hold = nullptr;
std::atomic<int> g_sourcesLinked{0};
std::atomic<int> g_lateOutputs{0};

QByteArray parentType(GObject *pad)
{
    GObject *parent = nullptr;
    if (pad)
        g_object_get(pad, "parent", &parent, nullptr);
    if (!parent)
        return {};
    const QByteArray type(G_OBJECT_TYPE_NAME(parent));
    g_object_unref(parent);
    return type;
}

QByteArray padName(GObject *pad)
{
    gchar *name = nullptr;
    g_object_get(pad, "name", &name, nullptr);
    const QByteArray text(name);
    g_free(name);
    return text;
}

gboolean onLinked(GSignalInvocationHint *, guint count, const GValue *values, gpointer)
{
    if (count < 2)
        return TRUE;
    auto *pad = static_cast<GObject *>(g_value_get_object(&values[0]));
    auto *peer = static_cast<GObject *>(g_value_get_object(&values[1]));
    if (g_thread_self() == g_uiThread) {
        if (parentType(peer) == "GstDecodeBin" && padName(pad) == "src") {
            const int k = g_sourcesLinked.fetch_add(1, std::memory_order_relaxed);
            g_hold->armAfter(k * 10 % 400);
        }
    } else if (parentType(pad) == "GstInputSelector" && padName(pad) == "src") {
        g_lateOutputs.fetch_add(1, std::memory_order_relaxed);
        g_usleep(40'000);
    }
    return TRUE;
}

} // namespace

class TestSoundHeldUp : public QObject {
    Q_OBJECT
    CustomPlayMp3 *fg() { return CustomPlayMp3::getStance(); }

private slots:
    void initTestCase()
    {
        // The media framework registers its types with the first player.
        delete new QMediaPlayer;
        const GType pad = g_type_from_name("GstPad");
        QVERIFY2(pad != 0, "the media backend is not GStreamer");
        QVERIFY(m_hold.install());
        g_hold = &m_hold;
        g_uiThread = g_thread_self();
        g_signal_add_emission_hook(g_signal_lookup("linked", pad), 0, onLinked, nullptr, nullptr);
    }

    void everyRequestComesBackAndTheLastPlaysToItsEnd()
    {
        const QStringList letters{QStringLiteral("Asset/Music/A.mp3"), QStringLiteral("Asset/Music/B.mp3"),
                                  QStringLiteral("Asset/Music/C.mp3"), QStringLiteral("Asset/Music/D.mp3")};
        for (int round = 0; round < 120; ++round) {
            fg()->playMp3(letters.at(round % letters.size()));
            QCOMPARE(fg()->state(), State::Loading);
            if (round % 4 == 3)
                QTRY_COMPARE_WITH_TIMEOUT(fg()->state(), State::Playing, 10000);
            else
                QTest::qWait(5 + round % 3 * 10);
        }
        QVERIFY2(g_holds.load() > 0, "the UI thread was never held");
        QVERIFY2(g_sourcesLinked.load() > 0, "no source was linked to its decoder");
        QVERIFY2(g_lateOutputs.load() > 0, "no output was wired up late");

        QSignalSpy finished(fg(), &CustomPlayMp3::mp3PlayFinsih);
        QSignalSpy failed(fg(), &CustomPlayMp3::loadError);
        fg()->playMp3(letters.first());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(fg()->state(), State::Stopped);
    }

private:
    UiHold m_hold;
};

int main(int argc, char **argv)
{
    // Through the media pipeline only: the decoded-clip route has no pipeline to hold.
    testsupport::setSoundsThroughMediaOnly(true);
    QGuiApplication app(argc, argv);
    TestSoundHeldUp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_held_up.moc"
