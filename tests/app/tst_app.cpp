// The whole app as a child meets it: the real window built as main.cpp builds it, touched where a
// finger would touch it, fetching lessons from nginx serving content/.
#include <QDir>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>

#include "appfont.h"
#include "assets.h"
#include "chartlist.h"
#include "classview.h"
#include "composition.h"
#include "config.h"
#include "customadvertise.h"
#include "download.h"
#include "itemfinder.h"
#include "learnclassview.h"
#include "murrin.h"
#include "murrinview.h"
#include "slidebar.h"
#include "videogroup.h"

using itemfinder::find;

class TestApp : public QObject {
    Q_OBJECT

    std::unique_ptr<murrin::Composition> m_app;
    Murrin *m_shell = nullptr;

    QQuickWindow *window() const { return m_shell->window(); }
    MurrinView *home() const
    {
        return qobject_cast<MurrinView *>(find(window(), QStringLiteral("homeScreen")));
    }
    QQuickItem *stack() const { return find(window(), QStringLiteral("screenStack")); }
    int depth() const { return stack()->property("depth").toInt(); }

    void back() { QTest::keyClick(window(), Qt::Key_Escape); }
    // A lesson screen asks for the counted full-screen ad as it opens; one that shows is closed
    // as a parent would close it, and the lesson begins.
    void closeEntryAd()
    {
        auto *lesson = qobject_cast<ClassView *>(m_shell->activeScreen());
        QVERIFY(lesson && lesson->learn());
        QQuickItem *ad = find(window(), QStringLiteral("simulatedFullScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(lesson->learn()->running() || (ad && itemfinder::shown(ad)), 5000);
        if (!lesson->learn()->running()) {
            itemfinder::tap(find(ad, QStringLiteral("simulatedAdClose")));
            QTRY_VERIFY(lesson->learn()->running());
        }
    }

    // The texts on screen that do not draw wholly from the app's own font, and how many were looked at.
    QStringList textsOffTheAppFont(int *seen) const
    {
        QStringList off;
        QList<QQuickItem *> items{window()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            items += item->childItems();
            if (!item->isVisible() || !item->inherits("QQuickText"))
                continue;
            const QString text = item->property("text").toString();
            if (text.trimmed().isEmpty())
                continue;
            ++*seen;
            const QFont font = item->property("font").value<QFont>();
            const QRawFont raw = QRawFont::fromFont(font);
            QString lacking;
            for (const QChar c : text) {
                if (!c.isSpace() && !raw.supportsCharacter(c))
                    lacking += c;
            }
            if (QFontInfo(font).family() != QLatin1String(shell::APP_FONT_FAMILY) || !lacking.isEmpty())
                off << QStringLiteral("%1 (%2) lacks %3").arg(text, QFontInfo(font).family(), lacking);
        }
        return off;
    }
    // The stack takes no touches while a screen slides in or out.
    bool settled() const { return !stack()->property("busy").toBool(); }

private slots:
    void initTestCase()
    {
        // Every run starts as a first start: no store, no lessons on the device.
        const QString data = qEnvironmentVariable("MURRIN_TEST_DATA");
        QVERIFY(!data.isEmpty());
        QDir(data + QStringLiteral("/data")).removeRecursively();

        // The app exactly as the executable builds it.
        m_app = std::make_unique<murrin::Composition>();
        QVERIFY(m_app->start());
        m_shell = m_app->shell();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(home());
        // The launch image gives way to the home screen.
        QQuickItem *launch = find(window(), QStringLiteral("launchImage"));
        QVERIFY(launch);
        QTRY_VERIFY(!launch->isVisible());
    }

    void firstStartShowsTheChart()
    {
        QTRY_COMPARE(Config::self()->ac()->count(), 15);
        QTRY_VERIFY(find(window(), QStringLiteral("cell01")));
        QCOMPARE(home()->state(), QStringLiteral("videoSelect"));
        QCOMPARE(Config::self()->playModel(), QStringLiteral("video"));
    }

    void everyTextDrawsFromTheAppsFont()
    {
        // The packaged font holds every character of the home screen's texts: no system font is
        // opened for them, and they look the same on every phone.
        int seen = 0;
        const QStringList off = textsOffTheAppFont(&seen);
        QVERIFY2(seen >= 5, qPrintable(QString::number(seen)));
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
        // A desktop build draws them as a phone does, by the app's own font configuration.
        QCOMPARE(qEnvironmentVariable("FONTCONFIG_FILE"),
                 platform::Assets::path(QStringLiteral("Asset/Font/fonts.conf")));
    }

    void learnTabLessonAndBack()
    {
        QQuickItem *learn = find(window(), QStringLiteral("learn"));
        QVERIFY(learn);
        // Tabs answer the finger coming down.
        itemfinder::press(learn);
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QCOMPARE(Config::self()->playModel(), QStringLiteral("learn"));
        itemfinder::release(learn);

        QQuickItem *cell = find(window(), QStringLiteral("cell01"));
        QVERIFY(cell);
        QCOMPARE(cell->property("mark").toDouble(), 0.3);
        // The progress pop-up comes (over the input mask), then the lesson screen.
        QQuickItem *popUpItem = find(window(), QStringLiteral("popUpProgress"));
        QQuickItem *mask = find(window(), QStringLiteral("topMask"));
        QVERIFY(popUpItem && mask);
        bool popUpSeen = false;
        auto seen = connect(home(), &MurrinView::popUpVisibleChanged, this, [&] {
            if (home()->popUpVisible())
                popUpSeen = itemfinder::shown(popUpItem) && itemfinder::shown(mask);
        });
        itemfinder::tap(cell);
        QTRY_VERIFY(popUpSeen);
        QTRY_COMPARE_WITH_TIMEOUT(depth(), 2, 30000);
        disconnect(seen);
        QVERIFY(!home()->popUpVisible());
        QVERIFY(!home()->maskVisible());
        auto *lesson = qobject_cast<ClassView *>(m_shell->activeScreen());
        QVERIFY(lesson);
        QCOMPARE(lesson->title(), QStringLiteral("字母 Aa"));
        // The lesson screen's controls draw in the app's style.
        QCOMPARE(QQuickStyle::name(), QStringLiteral("Basic"));
        closeEntryAd();
        QQuickItem *picture = find(window(), QStringLiteral("image1"));
        QVERIFY(picture);
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        QVERIFY(lesson->learn() && lesson->learn()->messageGroup());
        QVERIFY(!lesson->learn()->messageGroup()->subMessage().isEmpty());
        QTRY_VERIFY(settled());
        QDir().mkpath(QStringLiteral(MURRIN_SCREENSHOT_DIR));
        QVERIFY(window()->grabWindow().save(QStringLiteral(MURRIN_SCREENSHOT_DIR "/lesson-4.png")));
        // The lesson's texts draw from the app's font too.
        int lessonTexts = 0;
        const QStringList offFont = textsOffTheAppFont(&lessonTexts);
        QVERIFY2(offFont.isEmpty(), qPrintable(offFont.join(QLatin1Char('\n'))));

        // Back: the home screen as it was left.
        back();
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());
        QCOMPARE(m_shell->activeScreen(), home());
        QCOMPARE(home()->state(), QStringLiteral("learnSelect"));
        QQuickItem *learnAgain = find(window(), QStringLiteral("learn"));
        QVERIFY(learnAgain->property("selected").toBool());
        cell = find(window(), QStringLiteral("cell01"));
        QVERIFY(cell);
        QTRY_COMPARE(cell->property("mark").toDouble(), 1.0);
        QCOMPARE(Config::self()->ac()->row(0).value(QStringLiteral("fristAlpha")).toDouble(), 1.0);
    }

    void downloadedLessonOpensWithoutPopUp()
    {
        QSignalSpy popUp(home(), &MurrinView::popUpVisibleChanged);
        QSignalSpy finish(DownLoad::getInstance(), &DownLoad::loadFinish);
        itemfinder::tap(find(window(), QStringLiteral("cell01")));
        // A lesson on the device opens at once.
        QCOMPARE(finish.count(), 1);
        QTRY_COMPARE(depth(), 2);
        QCOMPARE(popUp.count(), 0);
        closeEntryAd();
        QTRY_VERIFY(settled());
        back();
        QTRY_COMPARE(depth(), 1);
        QTRY_VERIFY(settled());
    }

    void backChainEndsAtTheExitPrompt()
    {
        QQuickItem *prompt = find(window(), QStringLiteral("estimateView"));
        QVERIFY(prompt);
        QVERIFY(!prompt->isVisible());
        back();
        QTRY_VERIFY(prompt->isVisible());
        back(); // a second back while the prompt is open does nothing
        QVERIFY(prompt->isVisible());
        itemfinder::tap(find(window(), QStringLiteral("exitCancel")));
        QTRY_VERIFY(!prompt->isVisible());
        QCOMPARE(depth(), 1);
    }

    void videoTabPlaysALetterAndBackClosesIt()
    {
        QTRY_VERIFY_WITH_TIMEOUT(CustomAdvertise::getInstance()->isCanNet(), 10000);
        QQuickItem *tab = find(window(), QStringLiteral("video"));
        itemfinder::press(tab);
        itemfinder::release(tab);
        itemfinder::tap(find(window(), QStringLiteral("cell02")));
        VideoGroup *video = home()->videoUi();
        QVERIFY(video);
        QVERIFY(itemfinder::shown(video));
        QSignalSpy frames(video->videoSink(), &QVideoSink::videoFrameChanged);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 5, 10000);
        QCOMPARE(video->source(), VideoGroup::addressOf(QStringLiteral("B.flv")));
        // The back key closes the video, not the app.
        back();
        QVERIFY(!video->isVisible());
        QVERIFY(!Config::self()->videoVisible());
        QCOMPARE(video->player()->playbackState(), QMediaPlayer::StoppedState);
        QVERIFY(!find(window(), QStringLiteral("estimateView"))->isVisible());
        QCOMPARE(depth(), 1);
    }

    void sideBarOpensFromTheTopBarAndClosesOnTheMask()
    {
        auto *side = qobject_cast<SlideBar *>(find(window(), QStringLiteral("sideBar")));
        QVERIFY(side);
        QVERIFY(!side->isOpen());
        itemfinder::press(find(window(), QStringLiteral("sideBarBtn")));
        itemfinder::release(find(window(), QStringLiteral("sideBarBtn")));
        QTRY_VERIFY(side->isOpen() && !side->isMoving());
        // After the lesson visits above, the switches still set the loop settings.
        QVERIFY(!Config::self()->isLoopLocal());
        itemfinder::tap(find(side->localLoop(), QStringLiteral("knob")));
        QVERIFY(Config::self()->isLoopLocal());
        itemfinder::tap(find(side->allLoop(), QStringLiteral("knob")));
        QVERIFY(Config::self()->isLoopAll());
        QVERIFY(!Config::self()->isLoopLocal());
        QCOMPARE(side->localLoop()->state(), QStringLiteral("off"));
        QVERIFY(side->isCanMove());
        QQuickItem *mask = find(window(), QStringLiteral("maskRect"));
        QVERIFY(itemfinder::shown(mask));
        // The mask's uncovered part, left of the panel.
        QTest::mouseClick(window(), Qt::LeftButton, {},
                          mask->mapToScene(QPointF(20, mask->height() / 2)).toPoint());
        QTRY_VERIFY(!side->isOpen() && !side->isMoving());
        QVERIFY(!mask->isVisible());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
