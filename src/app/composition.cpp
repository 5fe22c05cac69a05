#include "composition.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QUrl>

#include "appdata.h"
#include "appfont.h"
#include "config.h"
#include "customadvertise.h"
#include "murrin.h"
#include "settingsstore.h"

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

// The application's name picks its private storage folder; the style must be set before any
// control.
void nameAndStyle()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Murrin"));
    QCoreApplication::setApplicationName(QStringLiteral("murrin"));
    // Set once per process: a later call, after QML has loaded controls, only warns.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(styled);
}

const QUrl &mainQml()
{
    static const QUrl url(QStringLiteral("qrc:/Murrin/App/Main.qml"));
    return url;
}
} // namespace

void Composition::prepareApplication()
{
    nameAndStyle();
    shell::loadAppFont();
}

void Composition::prepareEngine(QQmlEngine *engine)
{
    // The app's QML modules are linked in; their files live below the resource root.
    engine->addImportPath(QStringLiteral("qrc:/"));
    // The app has no file-selector variants of its QML: without the selector, every file and
    // import the engine resolves costs no probing for "+selector" folders.
    for (QQmlAbstractUrlInterceptor *interceptor : engine->urlInterceptors())
        engine->removeUrlInterceptor(interceptor);
}

Composition::Composition()
{
    nameAndStyle();
    installHooks();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(m_engine.get());
    // The main window's types (and through them every screen's) compile on the engine's loader
    // thread while this thread loads the font and opens the store; start() then takes them.
    m_mainTypes = std::make_unique<QQmlComponent>(m_engine.get(), mainQml(), QQmlComponent::Asynchronous);
    shell::loadAppFont();

    // The shared state first: the blackboard and the settings store every part reads.
    Config::self();
    SettingsStore::shared();

    m_shell = std::make_unique<Murrin>(nullptr);
}

Composition::~Composition()
{
    // The window and its screens go before the shell they report to.
    m_mainTypes.reset();
    m_engine.reset();
}

bool Composition::start()
{
    // Loading waits for the types where they are not complete yet.
    const bool started = m_shell->start(m_engine.get(), mainQml());
    m_mainTypes.reset();
    return started;
}

QQuickWindow *Composition::window() const
{
    return m_shell->window();
}

} // namespace murrin
