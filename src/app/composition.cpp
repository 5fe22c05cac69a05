#include "composition.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QUrl>

#include "appdata.h"
#include "appfont.h"
#include "config.h"
#include "customadvertise.h"
#include "launchimage.h"
#include "murrin.h"
#include "network.h"
#include "settingsstore.h"
#include "splashscreenimagesourcepng.h"
#include "watchdog.h"

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcApp, "murrin.app")

namespace murrin {

namespace {
// The hooks by which features take part in the start-up order.
void installHooks()
{
    // The usage records create the ad controller: the market key first, then the message-file
    // address and the primary unit set.
    APPData::setAdControllerFactory([](const QString &messageXml, const QString &bannerId,
                                       const QString &interstialId, const QString &rewordId) {
        CustomAdvertise::appstore = Config::self()->appstore();
        CustomAdvertise::getInstance(messageXml, bannerId, interstialId, rewordId);
    });
}

// The application's name picks its private storage folder. (The controls' style is named in the
// app's qtquickcontrols2.conf.)
void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Murrin"));
    QCoreApplication::setApplicationName(QStringLiteral("murrin"));
}

// The system asking the app to end (a desktop session closing, a kill) ends it as the child's own
// quit does: the event loop stops and the app comes apart in order. Once per process.
void quitOnTermination()
{
#if defined(Q_OS_UNIX)
    static int wake[2] = {-1, -1};
    if (wake[0] >= 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(wake[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        while (::read(wake[0], &byte, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction term = {};
    term.sa_handler = [](int) {
        const int saved = errno;
        const char byte = 1;
        if (::write(wake[1], &byte, 1) < 0) {
        }
        errno = saved;
    };
    term.sa_flags = SA_RESTART;
    sigemptyset(&term.sa_mask);
    sigaction(SIGTERM, &term, nullptr);
#endif
}

const QUrl &mainQml()
{
    static const QUrl url(QStringLiteral("qrc:/Murrin/App/Main.qml"));
    return url;
}
} // namespace

void Composition::prepareApplication()
{
    nameApplication();
    shell::useAppFontConfiguration();
    shell::loadAppFont();
}

void Composition::prepareEngine(QQmlEngine *engine)
{
    // The app's QML modules are linked in; their files live below the resource root.
    engine->addImportPath(QStringLiteral("qrc:/"));
}

Composition::Composition()
{
    nameApplication();
    // From here on a UI thread that stops answering leaves a report in the app's log folder.
    m_watchdog = std::make_unique<platform::Watchdog>();
    quitOnTermination();
    shell::useAppFontConfiguration();
    installHooks();

    // A plain engine: the app has no file-selector variants of its QML and no translations, so
    // no file or picture it resolves pays for probing "+selector" folders or translation files.
    m_engine = std::make_unique<QQmlEngine>();
    prepareEngine(m_engine.get());
    // The main window's types (and through them the home screen's) compile on the engine's
    // loader thread, the font and the launch image are read on two workers, and this thread opens
    // the store; start() then takes them. (The loader thread needs this one for each module it
    // imports: start() waits for it at once.)
    m_mainTypes = std::make_unique<QQmlComponent>(m_engine.get(), mainQml(), QQmlComponent::Asynchronous);
    m_font = std::async(std::launch::async, &shell::registerAppFont);
    m_launchPath = SplashScreenImageSourcePNG().choose();
    m_launchImage = std::async(std::launch::async, [path = m_launchPath] { return LaunchImage::read(path); });

    // The shared state first: the blackboard and the settings store every part reads.
    Config::self();
    SettingsStore::shared();

    m_shell = std::make_unique<Murrin>(nullptr);
}

Composition::~Composition()
{
    m_watchdog.reset();
    // No answer arrives while the app comes apart: the requests in flight end, unanswered, and
    // the connection manager with its thread goes while the application is whole.
    platform::closeNetwork();
    // The window and its screens go before the engine and the shell they report to.
    m_mainTypes.reset();
    m_window.reset();
    m_engine.reset();
}

bool Composition::start()
{
    // The window comes up with the launch image; no screen exists yet. Its types are the ones
    // compiling since construction (this waits for them where they are not complete yet).
    QQmlComponent main(m_engine.get(), mainQml());
    // No text is laid out before the font is the application's, nor the launch image drawn
    // before it is read.
    m_font.wait();
    shell::loadAppFont();
    m_engine->addImageProvider(LaunchImage::PROVIDER, new LaunchImage(m_launchPath, m_launchImage.get()));
    std::unique_ptr<QObject> root(main.create());
    m_mainTypes.reset();
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        qCCritical(lcApp) << "main window failed to load from" << mainQml() << main.errorString();
        return false;
    }
    m_window.reset(window);
    root.release();
    // Incubation that may wait for a frame runs between the window's frames.
    m_engine->setIncubationController(window->incubationController());
    m_shell->start(window);
    return true;
}

QQuickWindow *Composition::window() const
{
    return m_shell->window();
}

} // namespace murrin
