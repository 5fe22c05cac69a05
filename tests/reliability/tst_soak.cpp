// A seeded random walk over the whole app (a short one; bench/soak walks long): taps, holds,
// swipes and back presses in every mode, downloads cut at random by a lesson server of the
// test's own, ads coming as a healthy network sends them. The app never crashes and never logs a
// QML warning or error, and the walk ends where back presses reach the exit prompt.
//
// MURRIN_SOAK_SEED replays a walk; MURRIN_SOAK_ACTIONS sets its length (300).
#include <QGuiApplication>

#include "qmllog.h"
#include "soakwalk.h"

class TestSoak : public QObject {
    Q_OBJECT

    wholeapp::App m_app;
    soak::LessonServer m_lessons;
    quint32 m_seed = 0;

private slots:
    void initTestCase()
    {
        qmllog::install();
        m_seed = soak::seedFromEnvironment();
        qInfo("seed %u (MURRIN_SOAK_SEED=%u replays this walk)", m_seed, m_seed);
        QVERIFY(m_lessons.start(QStringLiteral(MURRIN_CONTENT_DIR), m_seed ^ 0x5eed));
        // A stalled transfer gives up soon, so that the walk meets the network panel often.
        testsupport::setTransferTimeout(1500);
        testsupport::setDocumentTimeout(1500);
        wholeapp::App::Options options;
        options.answeringAds = true;
        options.lessonServer = m_lessons.base();
        QVERIFY(m_app.start(options));
    }
    void cleanupTestCase()
    {
        m_app.stop();
        testsupport::setTransferTimeout(0);
        testsupport::setDocumentTimeout(0);
    }

    void randomWalk()
    {
        const int actions = qEnvironmentVariableIsSet("MURRIN_SOAK_ACTIONS")
                                ? qEnvironmentVariableIntValue("MURRIN_SOAK_ACTIONS")
                                : 300;
        soak::Walk walk(m_app, m_seed);
        for (int i = 1; i <= actions; ++i) {
            // Every mode gets its share of the walk.
            if (i % 75 == 0)
                QVERIFY2(walk.nextMode(), qPrintable(QStringLiteral("seed %1, action %2: no way back from %3")
                                                         .arg(m_seed)
                                                         .arg(i)
                                                         .arg(m_app.where())));
            walk.act();
            QVERIFY2(m_app.window() && m_app.window()->isExposed() && m_app.home(),
                     qPrintable(QStringLiteral("seed %1, action %2: the window is gone").arg(m_seed).arg(i)));
            QVERIFY2(
                m_app.depth() == 1 || m_app.depth() == 2,
                qPrintable(
                    QStringLiteral("seed %1, action %2: depth %3").arg(m_seed).arg(i).arg(m_app.depth())));
            const QStringList logged = qmllog::take();
            QVERIFY2(logged.isEmpty(), qPrintable(QStringLiteral("seed %1, action %2 (%3):\n%4")
                                                      .arg(m_seed)
                                                      .arg(i)
                                                      .arg(m_app.where(), logged.join(QLatin1Char('\n')))));
        }
        qInfo().noquote() << walk.did();
        qInfo().noquote() << walk.places();
        qInfo("lesson requests %d, faults %d", m_lessons.requests(), m_lessons.faults());

        // From wherever the walk ended, back presses reach the exit prompt.
        const QString end = m_app.where();
        QVERIFY2(
            m_app.backToExitPrompt(15) >= 0,
            qPrintable(
                QStringLiteral("seed %1: no way back from %2 (now %3)").arg(m_seed).arg(end, m_app.where())));
        itemfinder::tap(m_app.item(QStringLiteral("exitCancel")));
        const QStringList logged = qmllog::take();
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soak.moc"
