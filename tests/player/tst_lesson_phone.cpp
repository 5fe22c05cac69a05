// On a device the screen size comes in physical pixels; the pictures are sized to the phone
// area in logical units, as the window lays them out. Runs with a device pixel ratio of 2.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "config.h"
#include "device.h"
#include "learnclassview.h"
#include "playerscene.h"
#include "testsupport.h"

class TestLessonPhone : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        testsupport::setOsName(QStringLiteral("Android 13"));
        testsupport::resetConfig();
        QVERIFY(!platform::Device::isDesktop());
    }
    void cleanupTestCase() { testsupport::setOsName({}); }

    void picturesFitTheLogicalPhoneArea()
    {
        const QSizeF logical = QGuiApplication::primaryScreen()->size();
        QCOMPARE(QSizeF(Config::self()->screenWidth(), Config::self()->screenHeight()), logical * 2);
        QCOMPARE(LearnClassView::phoneArea(), logical);

        // The first learn tab of the run sets Config's picture size from it.
        playerscene::Scene scene;
        QVERIFY(scene.exposed());
        QVERIFY(scene.build(playerscene::Lesson{{1}}));
        const QSizeF expected = LearnClassView::pictureSizeFor(logical);
        QCOMPARE(Config::self()->pictureWidth(), expected.width());
        QCOMPARE(Config::self()->pictureHeight(), expected.height());
        QVERIFY(Config::self()->pictureWidth() <= logical.width());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestLessonPhone test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_phone.moc"
