#pragma once
// The whole app as the executable builds it, for the tests that walk it: the scripted ad
// extension and the microphone test feed in place of the device's, links that open nothing, the
// window, its screens and the parts a child touches, the back key, and waits that run the app's
// own event loop.

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>

#include "classview.h"
#include "composition.h"
#include "config.h"
#include "itemfinder.h"
#include "learnclassview.h"
#include "microphonetestfeed.h"
#include "murrin.h"
#include "murrin_settings.h"
#include "murrinview.h"
#include "recordview.h"
#include "scriptedadextension.h"
#include "slidebar.h"
#include "testsupport.h"

namespace wholeapp {

// Runs the app's own event loop (as the app does) until done() holds or the time is up. The media
// backend's notices can arrive very late inside QTest's wait loops, so sound and video are waited
// for here.
inline bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done && done())
        return true;
    QEventLoop loop;
    QTimer poll;
    bool ok = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done && done()) {
            ok = true;
            loop.quit();
        }
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

inline void run(int ms)
{
    runUntil({}, ms);
}

// The item a press at a point of the window goes to: the topmost one drawn there (children
// above their parent, siblings by z, then declaration) that takes mouse presses; passes over
// what is hidden or faded out, and what takes no presses (an empty Loader, a label).
inline QQuickItem *receiverAt(QQuickItem *item, QPointF scenePoint)
{
    if (!item->isVisible() || item->opacity() <= 0 || !item->isEnabled())
        return nullptr;
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return nullptr;
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem *hit = receiverAt(*it, scenePoint))
            return hit;
    return inside && item->acceptedMouseButtons() != Qt::NoButton ? item : nullptr;
}

class App {
public:
    struct Options {
        // The scripted extension also answers like a healthy ad network (banners and full-screen
        // ads come); otherwise it stays silent.
        bool answeringAds = false;
        // A lesson server other than the build's (nginx serving content/); empty for the build's.
        QString lessonServer;
        // The reachability probe's address; empty for the build's.
        QString probe;
    };

    // The app from a first start (no store, no lessons) unless keepData.
    bool start(const Options &options, bool keepData = false)
    {
        if (!keepData) {
            const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
            if (data.isEmpty())
                return false;
            QDir(data + QStringLiteral("/data")).removeRecursively();
        }
        testsupport::resetAds();
        platform::ScriptedAdExtension::install();
        platform::ScriptedAdExtension::setAnswering(options.answeringAds);
        // The reachability probe asks often, so that the network counts as there at once.
        testsupport::setProbe(options.probe.isEmpty() ? QString::fromUtf8(murrin::settings::probeUrl)
                                                      : options.probe,
                              200, 1000);
        testsupport::setContentServer(options.lessonServer);
        platform::MicrophoneTestFeed::install();
        // A link or a store page leaving the app is only counted.
        testsupport::setUrlOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
        m_app = std::make_unique<murrin::Composition>();
        if (!m_app->start())
            return false;
        if (!QTest::qWaitForWindowExposed(window()))
            return false;
        QQuickItem *launch = item(QStringLiteral("launchImage"));
        return launch && runUntil([&] { return !launch->isVisible() && home() && settled(); }, 15000) &&
               runUntil([&] { return item(QStringLiteral("cell01")) != nullptr; }, 10000);
    }
    void stop()
    {
        m_app.reset();
        platform::ScriptedAdExtension::uninstall();
        platform::MicrophoneTestFeed::uninstall();
        testsupport::setUrlOpener();
    }

    murrin::Composition *composition() const { return m_app.get(); }
    QQuickWindow *window() const { return m_app ? m_app->window() : nullptr; }
    QQuickItem *item(const QString &name) const { return itemfinder::find(window(), name); }
    MurrinView *home() const { return qobject_cast<MurrinView *>(item(QStringLiteral("homeScreen"))); }
    QQuickItem *stack() const { return item(QStringLiteral("screenStack")); }
    int depth() const { return stack() ? stack()->property("depth").toInt() : 0; }
    // The stack takes no touches while a screen slides in or out.
    bool settled() const { return stack() && !stack()->property("busy").toBool(); }
    ClassView *lesson() const { return qobject_cast<ClassView *>(m_app->shell()->activeScreen()); }
    LearnClassView *learn() const { return lesson() ? lesson()->learn() : nullptr; }
    RecordView *record() const { return lesson() ? lesson()->record() : nullptr; }
    // Within the lesson screen (several screens share names, such as "video").
    QQuickItem *lessonPart(const QString &name) const { return itemfinder::find(lesson(), name); }
    SlideBar *lessonSideBar() const
    {
        return qobject_cast<SlideBar *>(lessonPart(QStringLiteral("lessonSideBar")));
    }
    QList<QUrl> opened() const { return m_opened; }

    void back() { QTest::keyClick(window(), Qt::Key_Escape); }
    // The home screen's mode tab, as a finger presses and lifts.
    void tab(const QString &mode)
    {
        QQuickItem *t = itemfinder::find(home(), mode);
        itemfinder::press(t);
        itemfinder::release(t);
    }
    bool exitPromptShown() const
    {
        return home() && home()->exitPromptVisible() &&
               itemfinder::shown(item(QStringLiteral("estimateView")));
    }
    // Back presses, one at a time, until the exit prompt shows; the presses it took (-1: never).
    // Every press closes one thing. A full-screen ad is closed first, as a parent would close it;
    // an open parental gate is cancelled and the rating prompt closed by their own controls.
    int backToExitPrompt(int most = 12)
    {
        for (int presses = 0; presses <= most; ++presses) {
            closeFullScreenAd();
            if (!cancelParentalGate())
                closeRatingPrompt();
            if (!runUntil([&] { return settled(); }, 3000))
                return -1;
            if (exitPromptShown())
                return presses;
            qInfo().noquote() << "back from" << where();
            back();
            run(60);
        }
        return -1;
    }
    // What is on the screen, in a few words (for the log and failure messages).
    QString where() const
    {
        QStringList parts{QStringLiteral("depth %1").arg(depth())};
        if (ClassView *l = lesson()) {
            parts << l->preChoose();
            if (learn() && learn()->playOverVisible())
                parts << QStringLiteral("class over");
            if (learn() && learn()->messageVisible())
                parts << QStringLiteral("key panel");
            if (learn() && learn()->popUpVisible())
                parts << QStringLiteral("pop-up");
            if (lessonSideBar() && lessonSideBar()->isOpen())
                parts << QStringLiteral("side bar");
            if (record() && record()->helpVisible())
                parts << QStringLiteral("record help");
        } else if (MurrinView *h = home()) {
            parts << h->state();
            if (Config::self()->videoVisible())
                parts << QStringLiteral("video");
            if (Config::self()->writeVisible())
                parts << QStringLiteral("write");
            if (h->gameVisible())
                parts << QStringLiteral("game");
            if (h->slideBar() && h->slideBar()->isOpen())
                parts << QStringLiteral("side bar");
            if (h->popUpVisible())
                parts << QStringLiteral("pop-up");
            if (h->netVisible())
                parts << QStringLiteral("net panel");
            if (h->exitPromptVisible())
                parts << QStringLiteral("exit prompt");
            if (itemfinder::shown(item(QStringLiteral("ratingPrompt"))))
                parts << QStringLiteral("rating prompt");
        }
        return parts.join(QStringLiteral(", "));
    }
    // A simulated full-screen ad is closed by its close control, as a parent would; false if none.
    bool closeFullScreenAd()
    {
        QQuickItem *ad = item(QStringLiteral("simulatedFullScreen"));
        if (!ad || !itemfinder::shown(ad))
            return false;
        QQuickItem *close = itemfinder::find(ad, QStringLiteral("simulatedAdClose"));
        if (!close)
            return false;
        itemfinder::tap(close);
        return true;
    }

    // A parental gate (of the rating prompt or a side bar), when open, cancelled by its cancel
    // control, as a parent would; false if none is open. The gates sit in the window's overlay.
    bool cancelParentalGate()
    {
        QList<QQuickItem *> items{window()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            items += item->childItems();
            if (item->objectName() == QLatin1String("gateCancel") && itemfinder::shown(item)) {
                itemfinder::tap(item);
                return true;
            }
        }
        return false;
    }
    // The rating prompt, when it shows (its card or its question), closed by its close control;
    // false if it does not show.
    bool closeRatingPrompt()
    {
        QQuickItem *prompt = item(QStringLiteral("ratingPrompt"));
        if (!prompt || !itemfinder::shown(prompt))
            return false;
        for (const char *name : {"ratingCardClose", "estimateClose"}) {
            QQuickItem *close = itemfinder::find(prompt, QLatin1String(name));
            if (close && itemfinder::shown(close)) {
                itemfinder::tap(close);
                return true;
            }
        }
        return false;
    }

private:
    std::unique_ptr<murrin::Composition> m_app;
    QList<QUrl> m_opened;
};

} // namespace wholeapp
