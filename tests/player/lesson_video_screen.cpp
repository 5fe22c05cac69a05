// The lesson's class video in a real X window (GL scene graph; offscreen, a VideoOutput draws
// black): lesson 01 of the content tree, its video control tapped, the picture on screen is the
// class's own video over the whole screen; and pictures at the four simulated phones, playing,
// paused, offline and a video that cannot be played, go to the build tree for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <memory>

#include "playerscene.h"
#include "screenshots.h"
#include "settingsstore.h"
#include "testsupport.h"
#include "videofixture.h"

namespace {
QRect sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}
} // namespace

class LessonVideoScreen : public QObject {
    Q_OBJECT

    videofixture::Network m_network;
    std::unique_ptr<playerscene::Scene> m_scene;
    QString m_dir = QStringLiteral(MURRIN_SCREENSHOT_DIR);

    LearnClassView *learn() const { return m_scene->learn(); }
    VideoGroup *video() const { return learn()->videoUi(); }
    QQuickWindow *window() const { return m_scene->window(); }

    // Lesson 01 on a phone, its first line begun; its pictures may name another video.
    void open(const QString &model, const QString &video = {})
    {
        m_scene.reset();
        testsupport::resetConfig();
        testsupport::setPhoneModel(model);
        m_scene = std::make_unique<playerscene::Scene>();
        QVERIFY(m_scene->exposed());
        playerscene::ContentLesson lesson = playerscene::ContentLesson::of(1);
        for (QVariant &picture : lesson.images) {
            QVariantMap record = picture.toMap();
            if (!video.isEmpty())
                record.insert(lesson::VIDEO, video);
            picture = record;
        }
        // Heard from the screen's making: the first line may be asked for while the first frame
        // is still being drawn.
        std::unique_ptr<QSignalSpy> lines;
        QVERIFY(m_scene->build(lesson, QStringLiteral("01"), [&lines](ClassView *made) {
            lines = std::make_unique<QSignalSpy>(made->learn(), &LearnClassView::playLine);
        }));
        QVERIFY(!lines->isEmpty() || lines->wait(5000));
    }
    // The video control, then the video until its letter card stands in the middle (0.5 s to
    // 2.6 s of a letter video), with frames drawn since.
    void playToTheCard()
    {
        m_scene->tap(QStringLiteral("video"));
        QVERIFY(learn()->videoVisible());
        QSignalSpy drawn(window(), &QQuickWindow::frameSwapped);
        QTRY_VERIFY_WITH_TIMEOUT(video()->player()->position() > 1200, 10000);
        drawn.clear();
        QTRY_VERIFY(drawn.count() >= 2);
    }
    bool save(const QString &name) { return screenshots::save(window(), m_dir, name); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run in an X window (under Xvfb)");
        QDir().mkpath(m_dir);
        QVERIFY(m_network.start());
        SettingsStore::shared()->set(ClassView::HAS_CLICK, true);
    }
    void cleanupTestCase()
    {
        m_scene.reset();
        m_network.stop();
    }

    void theClassVideoIsOnScreen()
    {
        open(QStringLiteral("6"));
        playToTheCard();
        // The panel takes the whole window.
        QCOMPARE(sceneRect(video()), QRect(QPoint(0, 0), window()->size()));
        const QImage screen = window()->grabWindow().convertToFormat(QImage::Format_RGB32);
        const QRect surface = sceneRect(itemfinder::find(video(), QStringLiteral("localVideo")));
        // Clear of the picture's rim, where scaling smears the edge.
        const QRect inner = surface.adjusted(4, 4, -4, -4);
        const QImage shown = screen.copy(inner);
        auto crop = [&](const QString &name) {
            const QImage frame = videofixture::ffmpegFrame(videofixture::packagedVideo(name), 1.5);
            return frame.scaled(surface.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .copy(inner.translated(-surface.topLeft()));
        };
        const double same = videofixture::difference(shown, crop(QStringLiteral("A.flv")));
        const double other = videofixture::difference(shown, crop(QStringLiteral("B.flv")));
        qInfo() << "on screen, the picture differs from A's frame by" << same << ", from B's by" << other;
        QVERIFY2(same < 8, qPrintable(QString::number(same)));
        QVERIFY2(other > 2 * same + 6, qPrintable(QString::number(other)));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("phone");
        for (const char *phone : {"4", "6", "x", "pad"})
            QTest::newRow(phone) << QString::fromLatin1(phone);
    }
    void pictures()
    {
        QFETCH(QString, phone);
        const QString stem = QStringLiteral("lesson-video-") + phone;
        open(phone);
        playToTheCard();
        QVERIFY(save(stem + QStringLiteral("-playing")));
        itemfinder::tap(itemfinder::find(video(), QStringLiteral("localVideo")));
        QVERIFY(video()->stopShown());
        QTest::qWait(400);
        QVERIFY(save(stem + QStringLiteral("-paused")));

        // Closed, then asked for again without a network.
        m_scene->screen()->backClean();
        QVERIFY(!learn()->videoVisible());
        QVERIFY(m_network.reachable(false));
        m_scene->tap(QStringLiteral("video"));
        QVERIFY(learn()->netVisible());
        QTest::qWait(300);
        QVERIFY(save(stem + QStringLiteral("-offline")));
        QVERIFY(m_network.reachable(true));

        // A video that cannot be played says so.
        open(phone, QStringLiteral("0.flv"));
        m_scene->tap(QStringLiteral("video"));
        QTRY_VERIFY_WITH_TIMEOUT(video()->failedShown(), 10000);
        QTest::qWait(400);
        QVERIFY(save(stem + QStringLiteral("-failed")));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    murrin::Composition::prepareApplication();
    LessonVideoScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "lesson_video_screen.moc"
