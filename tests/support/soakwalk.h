#pragma once
// A seeded random walk over the whole window: taps anywhere, taps on what a child sees, holds,
// swipes and back presses, at a child's pace, while a lesson server cuts downloads at random. Used
// by the soak test (a short walk) and by the soak benchmark (the long one, with memory).
//
// The seed comes from MURRIN_SOAK_SEED when set (to replay a walk), else from the clock; it is
// printed first. A walk replays the same choices; the network's timing may differ.

#include <algorithm>
#include <malloc.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "faultserver.h"
#include "micvoice.h"
#include "residentmemory.h"
#include "wholeapp.h"

namespace soak {

inline quint32 seedFromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("MURRIN_SOAK_SEED").toUInt(&ok);
    return ok ? seed : quint32(QDateTime::currentMSecsSinceEpoch() & 0x7fffffff);
}

// The lessons of the content tree (documents, pictures, sounds), served with a fault now and
// then: cut short, refused, stalled, garbled or slow.
class LessonServer {
public:
    // Cut at random, slowed only (each file comes in small pieces), or whole at once.
    enum class Faults { AtRandom, SlowOnly, None };

    // On a free port, or on the given one (a server that comes back where the last one stood).
    bool start(const QString &contentRoot, quint32 seed, quint16 port = 0, Faults faults = Faults::AtRandom)
    {
        m_random.seed(seed);
        m_mode = faults;
        const QString root = contentRoot + QLatin1Char('/');
        for (QDirIterator it(root + QStringLiteral("murrin"), QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".flv")))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            m_server.setFile(path.mid(root.size()), f.readAll());
        }
        m_server.setPlan([this](const QString &path, int) { return fault(m_server.file(path).size()); });
        return m_server.listen(port);
    }
    QString base() const { return m_server.base(); }
    int requests() const { return m_server.totalRequests(); }
    int faults() const { return m_faults; }
    FaultServer &server() { return m_server; }

private:
    using Fault = FaultServer::Fault;
    Fault fault(qint64 size)
    {
        if (m_mode == Faults::None)
            return {};
        if (m_mode == Faults::SlowOnly)
            return Fault{Fault::Throttle, 4096, 25};
        const int roll = int(m_random.bounded(100));
        const qint64 part = size > 1 ? qint64(m_random.bounded(quint32(size))) : 0;
        Fault f;
        if (roll < 10)
            f = Fault{Fault::CutAfter, part};
        else if (roll < 14)
            f = Fault{Fault::Status500};
        else if (roll < 17)
            f = Fault{Fault::StallAfter, part};
        else if (roll < 19)
            f = Fault{Fault::Garbage};
        else if (roll < 30)
            f = Fault{Fault::Throttle, 4096, 15};
        if (f.kind != Fault::None && f.kind != Fault::Throttle)
            ++m_faults;
        return f;
    }

    FaultServer m_server;
    QRandomGenerator m_random;
    Faults m_mode = Faults::AtRandom;
    int m_faults = 0;
};

class Walk {
public:
    Walk(wholeapp::App &app, quint32 seed) : m_app(app), m_random(seed) {}

    // The modes nextMode() goes through, in turn: all four unless told (a walk without one of
    // them shows what the others hold).
    static QStringList allModes()
    {
        return {QStringLiteral("video"), QStringLiteral("learn"), QStringLiteral("game"),
                QStringLiteral("write")};
    }
    void setModes(const QStringList &modes)
    {
        if (!modes.isEmpty())
            m_modeList = modes;
    }

    // What the walk did, by kind, and the screens it passed through.
    QHash<QString, int> counts;
    QSet<QString> seen;
    // Both in a line each, sorted: "did: tap 12, ..." and "seen: game, ...".
    QString did() const
    {
        QStringList done;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            done << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        done.sort();
        return QStringLiteral("did: ") + done.join(QStringLiteral(", "));
    }
    QString places() const
    {
        QStringList places(seen.cbegin(), seen.cend());
        places.sort();
        return QStringLiteral("seen: ") + places.join(QStringLiteral(", "));
    }

    // One action, then the time a child takes before the next.
    void act()
    {
        const int roll = int(m_random.bounded(100));
        // A full-screen ad is closed by a parent, most of the time.
        if (shownItem(QStringLiteral("simulatedFullScreen")) && roll < 60) {
            m_app.closeFullScreenAd();
            ++counts[QStringLiteral("ad closed")];
        } else if (downloading() && roll < 75) {
            // A child mostly watches the progress of a lesson coming.
            wholeapp::run(300);
            ++counts[QStringLiteral("watched a download")];
        } else if (roll < 30) {
            tapAt(randomPoint());
            ++counts[QStringLiteral("tap")];
        } else if (roll < 70) {
            tapSomethingShown();
        } else if (roll < 74) {
            hold();
        } else if (roll < 90) {
            swipe();
        } else {
            m_app.back();
            ++counts[QStringLiteral("back")];
        }
        note();
        // Mostly quick, now and then a pause that lets a lesson talk or a download finish.
        const int pace =
            m_random.bounded(100) < 4 ? 400 + int(m_random.bounded(1200)) : 20 + int(m_random.bounded(60));
        wholeapp::run(pace);
    }

    // Back to the home screen's chart (back presses, as a child would) and on to the next mode
    // of the four, so that a long walk spends time in each; false when the way back is lost.
    bool nextMode()
    {
        if (m_app.backToExitPrompt(15) < 0)
            return false;
        itemfinder::tap(m_app.item(QStringLiteral("exitCancel")));
        wholeapp::runUntil([&] { return !m_app.home()->exitPromptVisible(); }, 2000);
        m_app.tab(m_modeList.at(m_modes++ % m_modeList.size()));
        ++counts[QStringLiteral("mode changed")];
        return true;
    }

private:
    QQuickItem *shownItem(const QString &name) const
    {
        QQuickItem *i = m_app.item(name);
        return i && itemfinder::shown(i) ? i : nullptr;
    }
    bool downloading() const
    {
        MurrinView *home = m_app.home();
        return !m_app.lesson() && home && home->popUpVisible();
    }
    QPoint randomPoint()
    {
        const QSize size = m_app.window()->size();
        return QPoint(int(m_random.bounded(size.width())), int(m_random.bounded(size.height())));
    }
    // The walk stays in the app: a tap that would end it (the exit prompt's leave) presses stay.
    QPoint keptInTheApp(QPoint p)
    {
        if (QQuickItem *leave = shownItem(QStringLiteral("exitConfirm"))) {
            const QRectF r = leave->mapRectToScene(QRectF(0, 0, leave->width(), leave->height()));
            if (r.contains(p)) {
                ++counts[QStringLiteral("stayed")];
                if (QQuickItem *stay = shownItem(QStringLiteral("exitCancel")))
                    return itemfinder::centreOf(stay);
            }
        }
        return p;
    }
    void tapAt(QPoint p) { QTest::mouseClick(m_app.window(), Qt::LeftButton, {}, keptInTheApp(p)); }
    static bool favourite(const QString &name)
    {
        static const QRegularExpression letters(QStringLiteral("^cell\\d+$"));
        static const QSet<QString> tabs{QStringLiteral("video"), QStringLiteral("learn"),
                                        QStringLiteral("game"), QStringLiteral("write")};
        return letters.match(name).hasMatch() || tabs.contains(name);
    }
    // A tap on one of the named items a child can see now (buttons, cells, rows): drawn, on the
    // screen, and not covered by anything at its centre.
    void tapSomethingShown()
    {
        QList<QQuickItem *> targets;
        QList<QQuickItem *> items{m_app.window()->contentItem()};
        const QRectF screen(QPointF(0, 0), m_app.window()->size());
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            if (!item->isVisible() || item->opacity() <= 0)
                continue;
            items += item->childItems();
            if (item->objectName().isEmpty() || item->width() < 8 || item->height() < 8)
                continue;
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            if (!screen.contains(centre))
                continue;
            // What a finger there presses: the item itself, a part of it, or the control it is
            // drawn in.
            QQuickItem *receiver = wholeapp::receiverAt(m_app.window()->contentItem(), centre);
            if (receiver &&
                (receiver == item || receiver->isAncestorOf(item) || item->isAncestorOf(receiver))) {
                targets << item;
                // A child goes for the letters and the mode tabs more than for the rest.
                if (favourite(item->objectName()))
                    targets << item << item << item;
            }
        }
        if (targets.isEmpty())
            return;
        QQuickItem *target = targets.at(int(m_random.bounded(int(targets.size()))));
        ++counts[QStringLiteral("tap on ") +
                 target->objectName().remove(QRegularExpression(QStringLiteral("\\d+$")))];
        ++counts[QStringLiteral("tap on something")];
        tapAt(itemfinder::centreOf(target));
    }
    // A finger held down (on the record button it records), then lifted.
    void hold()
    {
        const QPoint p = m_random.bounded(2) == 0 && shownItem(QStringLiteral("record"))
                             ? itemfinder::centreOf(m_app.item(QStringLiteral("record")))
                             : keptInTheApp(randomPoint());
        QTest::mousePress(m_app.window(), Qt::LeftButton, {}, p);
        m_voice.start();
        wholeapp::run(200 + int(m_random.bounded(800)));
        m_voice.stop();
        QTest::mouseRelease(m_app.window(), Qt::LeftButton, {}, p);
        ++counts[QStringLiteral("hold")];
    }
    void swipe()
    {
        const QSize size = m_app.window()->size();
        const QPoint from = randomPoint();
        const int direction = int(m_random.bounded(4));
        const double share = 0.2 + m_random.bounded(0.5);
        QPoint by = direction == 0   ? QPoint(-int(size.width() * share), 0)
                    : direction == 1 ? QPoint(int(size.width() * share), 0)
                    : direction == 2 ? QPoint(0, -int(size.height() * share))
                                     : QPoint(0, int(size.height() * share));
        // The finger stays on the glass.
        const QPoint end(std::clamp(from.x() + by.x(), 0, size.width() - 1),
                         std::clamp(from.y() + by.y(), 0, size.height() - 1));
        by = end - from;
        QQuickWindow *window = m_app.window();
        QTest::mousePress(window, Qt::LeftButton, {}, keptInTheApp(from));
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(window, from + by * i / 6, 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + by, 10);
        ++counts[QStringLiteral("swipe")];
    }
    // Which screens and overlays the walk has been on.
    void note()
    {
        if (ClassView *lesson = m_app.lesson()) {
            seen << QStringLiteral("lesson ") + lesson->preChoose();
            return;
        }
        if (MurrinView *home = m_app.home()) {
            seen << home->state();
            if (Config::self()->videoVisible())
                seen << QStringLiteral("video");
            if (Config::self()->writeVisible())
                seen << QStringLiteral("write");
            if (home->gameOpen())
                seen << QStringLiteral("game");
            if (home->exitPromptVisible())
                seen << QStringLiteral("exit prompt");
        }
    }

    wholeapp::App &m_app;
    QRandomGenerator m_random;
    micvoice::Voice m_voice{330, 0.4f};
    QStringList m_modeList = allModes();
    int m_modes = 0;
};

// Resident memory of this process in kB (Linux /proc/self/status), or -1.
// Where resident memory sits: anonymous or file pages, and the allocator's heap in use and held
// free, in kB.
inline QString memoryKb()
{
    const struct mallinfo2 heap = mallinfo2();
    return QStringLiteral("rssanon %1, rssfile %2, heap in use %3, held free %4")
        .arg(residentmemory::kb("RssAnon:"))
        .arg(residentmemory::kb("RssFile:"))
        .arg(qulonglong((heap.uordblks + heap.hblkhd) / 1024))
        .arg(qulonglong(heap.fordblks / 1024));
}

inline qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace soak
