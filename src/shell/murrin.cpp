#include "murrin.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>

#include "appdata.h"
#include "device.h"
#include "settingsstore.h"

Q_LOGGING_CATEGORY(lcShell, "murrin.shell")

namespace {
Murrin *&current()
{
    static Murrin *shell = nullptr;
    return shell;
}
} // namespace

Murrin::Murrin(QObject *parent) : QObject(parent)
{
    current() = this;
    // A phone may end an app in the background without asking: what is set is saved first.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            SettingsStore::shared()->save();
    });
}

Murrin::~Murrin()
{
    if (current() == this)
        current() = nullptr;
}

Murrin *Murrin::create(QQmlEngine *, QJSEngine *engine)
{
    Murrin *shell = current();
    if (!shell) {
        qCCritical(lcShell) << "the main window needs the shell made first";
        return nullptr;
    }
    engine->setObjectOwnership(shell, QJSEngine::CppOwnership);
    return shell;
}

void Murrin::start(QQuickWindow *window)
{
    m_window = window;
    // Usage records (and through them the ad controller) come before any screen.
    APPData::getInstance();

    m_window->installEventFilter(this);
    emit showHome();
}

void Murrin::setActiveScreen(QQuickItem *screen)
{
    if (m_activeScreen == screen)
        return;
    m_activeScreen = screen;
    emit activeScreenChanged();
}

void Murrin::setScreensCovered(bool covered)
{
    if (m_screensCovered == covered)
        return;
    m_screensCovered = covered;
    emit screensCoveredChanged();
}

void Murrin::backKey()
{
    if (m_screensCovered) {
        // The screen behind a full-screen ad stays as it is.
        emit coveredBack();
        return;
    }
    nowView = qobject_cast<IBackClean *>(m_activeScreen.data());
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
