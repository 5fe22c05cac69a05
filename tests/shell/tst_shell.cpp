/*
 * Runs the shell against a small QML window and sends it key presses and application states. When
 * the shell emits showHome, the QML pushes a TestScreen, the stack reports it as
 * Shell.activeScreen, and active() reads it back from there. The cases share one window and one
 * stack, so counters keep growing and the screen pushed in the back key case stays active for the
 * later ones.
 */
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "appdata.h"
#include "appstate.h"
#include "device.h"
#include "murrin.h"
#include "settingsstore.h"
#include "splashscreenimagesourcepng.h"
#include "testsupport.h"

// A screen that counts what reaches it.
class TestScreen : public QQuickItem, public IBackClean {
    Q_OBJECT
    Q_INTERFACES(IBackClean)
public:
    // Sampled in the constructor, because by the time a case looks the version is set whatever the
    // order was.
    TestScreen() : recordsExisted(!APPData::versionNum.isEmpty()) { setFlag(ItemIsFocusScope); }
    void backClean() override { ++backs; }
    int backs = 0;
    int keys = 0;
    bool recordsExisted;

protected:
    // Counts the presses that the shell lets through to the screen.
    void keyPressEvent(QKeyEvent *e) override
    {
        ++keys;
        e->accept();
    }
};

// The Component delays building a TestScreen until a push, so recordsExisted tells the state at
// showHome and not at load time.
static const char *kWindow = R"(
import QtQuick
import Murrin.Shell
import Murrin.Widgets
import ShellTest
Window {
    width: 320; height: 480; visible: true
    function pushSecond() { stack.push(screen) }
    Connections { target: Shell; function onShowHome() { stack.push(screen) } }
    ScreenStackView {
        id: stack; objectName: "screenStack"; anchors.fill: parent
        onCurrentItemChanged: Shell.activeScreen = currentItem
    }
    Image { objectName: "launchImage"; source: chooser.source }
    SplashScreenImageSourcePNG { id: chooser }
    Component { id: screen; TestScreen { focus: true } }
}
)";

class TestShell : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QQmlApplicationEngine *m_engine = nullptr;
    Murrin *m_shell = nullptr;

    // Null while there is no active screen or it is not a TestScreen.
    TestScreen *active() const { return qobject_cast<TestScreen *>(m_shell->activeScreen()); }

    void press(int key)
    {
        QTest::keyPress(m_shell->window(), Qt::Key(key));
        QTest::keyRelease(m_shell->window(), Qt::Key(key));
    }

private slots:
    void initTestCase()
    {
        testsupport::setOsName(QStringLiteral("Linux test"));
        SettingsStore::openShared(m_dir.filePath(QStringLiteral("store.sqlite")));
        // Keeps the post of this first start on the loopback.
        testsupport::setFormService({QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("eDp5"), {}});
        // Both types must be registered before load(), which resolves the ShellTest import.
        qmlRegisterType<TestScreen>("ShellTest", 1, 0, "TestScreen");
        qmlRegisterType<SplashScreenImageSourcePNG>("ShellTest", 1, 0, "SplashScreenImageSourcePNG");
        QFile qml(m_dir.filePath(QStringLiteral("Main.qml")));
        QVERIFY(qml.open(QIODevice::WriteOnly));
        qml.write(kWindow);
        qml.close();

        m_engine = new QQmlApplicationEngine(this);
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        // Created before load() because the QML refers to Shell, and started after it so that the
        // Connections element is there to catch showHome.
        m_shell = new Murrin(this);
        m_engine->load(QUrl::fromLocalFile(qml.fileName()));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(window);
        m_shell->start(window);
        QVERIFY(QTest::qWaitForWindowExposed(m_shell->window()));
    }

    void startUpOrder()
    {
        // Usage records come before the first screen exists.
        QVERIFY(active());
        QVERIFY(active()->recordsExisted);
        // The folder is new for each run, so this is start number 1.
        QCOMPARE(SettingsStore::shared()->get(APPData::LOGIN_TIME).toInt(), 1);
        auto *splash = m_shell->window()->findChild<QObject *>(QStringLiteral("launchImage"));
        QVERIFY(splash->property("source").toUrl().path().endsWith(QStringLiteral("Asset/app/phone4.png")));
    }

    void backKeyReachesTheActiveScreen()
    {
        TestScreen *home = active();
        press(Qt::Key_Back);
        QCOMPARE(home->backs, 1);
        // IBackClean is the second base of TestScreen, so the cast shifts the pointer to that part
        // before comparing.
        QCOMPARE(m_shell->nowView, static_cast<IBackClean *>(home));

        QMetaObject::invokeMethod(m_shell->window(), "pushSecond");
        // The active screen may be null for a moment during the push, hence the first condition.
        QTRY_VERIFY(active() && active() != home);
        press(Qt::Key_Back);
        QCOMPARE(active()->backs, 1);
        QCOMPARE(home->backs, 1);
    }

    void otherKeysDoNothingAndTheirDefaultIsCancelled()
    {
        TestScreen *screen = active();
        // Compared relatively, since the earlier case already pressed Back on this screen.
        const int backs = screen->backs;
        for (int key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Menu})
            press(key);
        QCOMPARE(screen->backs, backs);
        // keys is not reset, so 0 also covers the Back press this screen got before.
        QCOMPARE(screen->keys, 0);
    }

    void goingToTheBackgroundSavesTheStore()
    {
        const QString path = SettingsStore::shared()->filePath();
        for (auto state : {Qt::ApplicationSuspended, Qt::ApplicationInactive, Qt::ApplicationHidden}) {
            // One key per state, such as unsaved0 for suspended, so a save made for an earlier
            // state cannot satisfy the check.
            const QString key = QStringLiteral("unsaved%1").arg(int(state));
            SettingsStore::shared()->set(key, true);
            testsupport::setApplicationState(state);
            // Another connection on the same file sees what the app saved.
            SettingsStore other(path);
            QVERIFY2(other.isSet(key), qPrintable(key));
            // Returns to active so that the next round is again a change from the foreground.
            testsupport::setApplicationState(Qt::ApplicationActive);
        }
    }

    void escapeActsAsBackOnADesktop()
    {
        TestScreen *screen = active();
        const int backs = screen->backs;
        press(Qt::Key_Escape);
        QCOMPARE(screen->backs, backs + 1);
        // Changed while the shell is running: the same key now has to be ignored, so the system is
        // looked up at the press and not just at start.
        testsupport::setOsName(QStringLiteral("Android 13"));
        press(Qt::Key_Escape);
        QCOMPARE(screen->backs, backs + 1);
        testsupport::setOsName(QStringLiteral("Linux test"));
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
