// The sound module as QML sees it: the three players are the C++ single instances.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include "custommic.h"
#include "customplaymp3.h"
#include "customplaymp3back.h"
#include "customsoundeffect.h"
#include "soundprobe.h"

// Links the module's type registration, which the engine runs at the module's first import.
void qml_register_types_Murrin_Sound();
// Nothing else in the file refers to this function, so storing its address is what makes the
// linker bring it in. The attribute keeps the compiler from dropping a variable that nobody reads.
[[gnu::used]] static void (*const soundModule)() = &qml_register_types_Murrin_Sound;

using soundprobe::fixture;

// The properties expose the singletons for comparison with the C++ pointers, and the functions let
// the tests call the players from the QML side. Their parameters are typed, so invokeMethod has to
// pass a QString for string and a double for real.
static const char *const VIEW = R"(
import QtQuick
import Murrin.Sound
Item {
    property QtObject fg: CustomPlayMp3
    property QtObject bg: CustomPlayMp3Back
    property QtObject click: CustomSoundEffect
    property int finishes: 0
    property int ticks: 0
    property real lastRate: 0
    Connections {
        target: CustomPlayMp3
        function onMp3PlayFinsih() { finishes++ }
        function onMp3Progress() { ticks++; lastRate = CustomPlayMp3.mp3ProgressRate }
    }
    function play(path: string) { CustomPlayMp3.playMp3(path) }
    function clickNow() { CustomSoundEffect.playSound() }
    function music(path: string, volume: real) { CustomPlayMp3Back.controlVolume(volume); CustomPlayMp3Back.playMp3(path) }
    function mute() { CustomPlayMp3.controlMp3() }
}
)";

// Builds views in a new engine for each test and compares what QML reaches with what the C++
// accessors return. The players outlive every engine, so their state carries over unless a test or
// cleanup() undoes it.
class TestSoundQml : public QObject {
    Q_OBJECT
    QQmlEngine *engine = nullptr;

    QObject *make(const QByteArray &qml, QString *error = nullptr)
    {
        QQmlComponent component(engine);
        // The source is passed in directly. The URL only serves as its name in error messages and
        // as the base for relative addresses.
        component.setData(qml, QUrl(QStringLiteral("qrc:/tests/View.qml")));
        QObject *o = component.create();
        if (error)
            *error = component.errorString();
        // Null if the source has errors. Otherwise the caller owns the object and must delete it
        // before the engine, hence the unique_ptr in the tests.
        return o;
    }

private slots:
    void init()
    {
        engine = new QQmlEngine;
        engine->addImportPath(QStringLiteral("qrc:/"));
    }
    void cleanup()
    {
        // Views held by the tests are already destroyed here. The players are not, and
        // clickAndMusicFromQml leaves music running, so both are cleaned explicitly.
        delete engine;
        CustomPlayMp3::getStance()->cleanMp3();
        CustomPlayMp3Back::getStance()->cleanMp3();
    }

    void singletonsAreTheSingleInstances()
    {
        QString error;
        std::unique_ptr<QObject> view(make(VIEW, &error));
        QVERIFY2(view, qPrintable(error));
        QCOMPARE(view->property("fg").value<QObject *>(), static_cast<QObject *>(CustomPlayMp3::getStance()));
        QCOMPARE(view->property("bg").value<QObject *>(),
                 static_cast<QObject *>(CustomPlayMp3Back::getStance()));
        QCOMPARE(view->property("click").value<QObject *>(),
                 static_cast<QObject *>(CustomSoundEffect::getInstance()));
        // Deleting the engine leaves the instances alive.
        view.reset();
        // An engine destroys the singleton objects it owns, so these must remain owned by C++.
        delete engine;
        // cleanup() deletes engine again, so the pointer needs a live object.
        engine = new QQmlEngine;
        QVERIFY(CustomPlayMp3::getStance()->metaObject());
    }

    void playFromQmlWithAProgressHandler()
    {
        QString error;
        std::unique_ptr<QObject> view(make(VIEW, &error));
        QVERIFY2(view, qPrintable(error));
        // A QML handler for mp3Progress is a registration too.
        QVERIFY(CustomPlayMp3::getStance()->progressIsOpen());
        QMetaObject::invokeMethod(view.get(), "play", Q_ARG(QString, fixture("tone440.mp3")));
        QTRY_COMPARE_WITH_TIMEOUT(view->property("finishes").toInt(), 1, 10000);
        QVERIFY(view->property("ticks").toInt() > 10);
        // The last tick comes before the finish signal, so lastRate is final once finishes is 1.
        QCOMPARE(view->property("lastRate").toDouble(), 1.0);
        // The handler goes with the view, and progress reporting with it.
        view.reset();
        QVERIFY(!CustomPlayMp3::getStance()->progressIsOpen());
    }

    void clickAndMusicFromQml()
    {
        std::unique_ptr<QObject> view(make(VIEW));
        QVERIFY(view);
        QMetaObject::invokeMethod(view.get(), "clickNow");
        QTRY_COMPARE_WITH_TIMEOUT(CustomSoundEffect::getInstance()->playingCount(), 0, 5000);
        QMetaObject::invokeMethod(view.get(), "music", Q_ARG(QString, fixture("long440.mp3")),
                                  Q_ARG(double, 0.5));
        QCOMPARE(CustomPlayMp3Back::getStance()->soundVolume(), 0.5);
        QTRY_COMPARE_WITH_TIMEOUT(CustomPlayMp3Back::getStance()->state(), Mp3Player::State::Playing, 5000);
        QMetaObject::invokeMethod(view.get(), "mute");
        QCOMPARE(CustomPlayMp3::getStance()->mp3IsStop(), true);
        // Undoes the mute, which cleanup() would not do, since it only calls cleanMp3.
        QMetaObject::invokeMethod(view.get(), "mute");
        QCOMPARE(CustomPlayMp3::getStance()->mp3IsStop(), false);
    }

    void recorderCannotBeCreatedInQml()
    {
        QString error;
        QObject *o = make("import QtQuick\nimport Murrin.Sound\nCustomMic {}\n", &error);
        QVERIFY(!o);
        // The error has to give the module's own reason, 单例模式 (singleton pattern). A failure from
        // another cause, such as an import that is not found, does not pass.
        QVERIFY2(error.contains(QStringLiteral("单例模式")), qPrintable(error));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSoundQml test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sound_qml.moc"
