#include "composition.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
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
} // namespace

void Composition::prepareApplication()
{
    // The app's name picks its private storage folder; the style must be set before any control.
    QCoreApplication::setOrganizationName(QStringLiteral("Murrin"));
    QCoreApplication::setApplicationName(QStringLiteral("murrin"));
    // Set once per process: a later call, after QML has loaded controls, only warns.
    static const bool styled = [] {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        return true;
    }();
    Q_UNUSED(styled);
    shell::loadAppFont();
}

void Composition::prepareEngine(QQmlEngine *engine)
{
    // The app's QML modules are linked in; their files live below the resource root.
    engine->addImportPath(QStringLiteral("qrc:/"));
}

Composition::Composition()
{
    prepareApplication();
    installHooks();

    // The shared state first: the blackboard and the settings store every part reads.
    Config::self();
    SettingsStore::shared();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(m_engine.get());
    m_shell = std::make_unique<Murrin>(nullptr);
}

Composition::~Composition()
{
    // The window and its screens go before the shell they report to.
    m_engine.reset();
}

bool Composition::start()
{
    return m_shell->start(m_engine.get(), QUrl(QStringLiteral("qrc:/Murrin/App/Main.qml")));
}

QQuickWindow *Composition::window() const
{
    return m_shell->window();
}

} // namespace murrin
