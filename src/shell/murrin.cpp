#include "murrin.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include "appdata.h"
#include "device.h"

Q_LOGGING_CATEGORY(lcShell, "murrin.shell")

Murrin::Murrin(QQmlApplicationEngine *engine, QObject *parent) : QObject(parent), m_engine(engine)
{
}

void Murrin::prepareApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Murrin"));
    QCoreApplication::setApplicationName(QStringLiteral("murrin"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
}

void Murrin::prepareEngine(QQmlApplicationEngine *engine)
{
    // The app's QML modules are linked in; their files live below the resource root.
    engine->addImportPath(QStringLiteral("qrc:/"));
}

bool Murrin::start(const QUrl &mainQml)
{
    // The window comes up with the launch image; no screen exists yet.
    m_engine->load(mainQml);
    const auto roots = m_engine->rootObjects();
    m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!m_window) {
        qCCritical(lcShell) << "main window failed to load from" << mainQml;
        return false;
    }
    m_stack = m_window->findChild<QQuickItem *>(QStringLiteral("screenStack"));

    // Usage records (and through them the ad controller) come before any screen.
    APPData::getInstance();

    m_window->installEventFilter(this);
    QMetaObject::invokeMethod(m_window, "showHome");
    return true;
}

QQuickItem *Murrin::activeScreen() const
{
    return m_stack ? m_stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

void Murrin::backKey()
{
    nowView = qobject_cast<IBackClean *>(activeScreen());
    if (nowView)
        nowView->backClean();
    else
        qCWarning(lcShell) << "active screen answers no back key";
}

bool Murrin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    // Every key's default platform action is cancelled: only the exit prompt ends the app.
    auto *key = static_cast<QKeyEvent *>(event);
    key->accept();
    const bool back =
        key->key() == Qt::Key_Back || (platform::Device::isDesktop() && key->key() == Qt::Key_Escape);
    if (event->type() == QEvent::KeyPress && back && !key->isAutoRepeat())
        backKey();
    return true;
}
