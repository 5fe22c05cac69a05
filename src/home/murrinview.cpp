#include "murrinview.h"

#include <QLoggingCategory>
#include <QQuickWindow>

#include "chartcatalogue.h"
#include "chartlist.h"
#include "config.h"
#include "device.h"
#include "download.h"
#include "notifyingsetter.h"

Q_LOGGING_CATEGORY(lcHome, "murrin.home")

namespace {
QList<quint32> lessonIds()
{
    QList<quint32> ids;
    for (quint32 id = 599; id <= 624; ++id)
        ids << id;
    return ids;
}

} // namespace

const QList<quint32> MurrinView::classIdArray = lessonIds();

MurrinView::MurrinView(QQuickItem *parent) : QQuickItem(parent)
{
    setState(QStringLiteral("videoSelect"));
    // The chart comes before the screen's own parts.
    m_catalogue = new ChartCatalogue(classIdArray, this);
    m_catalogue->load();
}

MurrinView::~MurrinView()
{
    unsubscribe();
}

void MurrinView::setTopNavigator(QQuickItem *item)
{
    auto *bar = qobject_cast<TopNavigatorGroup *>(item);
    if (item && !bar)
        qCWarning(lcHome) << "the top bar must be a TopNavigatorGroup:" << item;
    if (m_topNavigator == bar)
        return;
    for (const auto &c : std::as_const(m_barConnections))
        disconnect(c);
    m_barConnections.clear();
    m_topNavigator = bar;
    if (bar) {
        m_barConnections << connect(bar, &TopNavigatorGroup::backEvent, this, &MurrinView::leaveGame);
        m_barConnections << connect(bar, &TopNavigatorGroup::callOutEvent, this, [this] {
            // A tap before the side bar is made opens it when it is.
            if (m_slideBar)
                m_slideBar->clickMove();
            else
                m_sideWanted = true;
        });
    }
    emit topNavigatorChanged();
}

void MurrinView::setPopUpProgress(QQuickItem *item)
{
    auto *popUp = qobject_cast<PopUpGroup *>(item);
    if (item && !popUp)
        qCWarning(lcHome) << "the progress pop-up must be a PopUpGroup:" << item;
    if (m_popUp == popUp)
        return;
    disconnect(m_popUpConnection);
    m_popUp = popUp;
    if (popUp)
        m_popUpConnection = connect(popUp, &PopUpGroup::closePopUp, this, &MurrinView::onClosePopUp);
    emit popUpProgressChanged();
}

void MurrinView::setSlideBar(QQuickItem *item)
{
    auto *bar = qobject_cast<SlideBar *>(item);
    if (item && !bar)
        qCWarning(lcHome) << "the side bar must be a SlideBar:" << item;
    if (m_slideBar == bar)
        return;
    m_slideBar = bar;
    if (bar && m_sideWanted) {
        m_sideWanted = false;
        bar->clickMove();
    }
    emit slideBarChanged();
}

void MurrinView::setVideoUi(VideoGroup *panel)
{
    if (m_videoUi == panel)
        return;
    m_videoUi = panel;
    emit videoUiChanged();
}

void MurrinView::componentComplete()
{
    QQuickItem::componentComplete();
    setMaskVisible(false);
    subscribe();
}

void MurrinView::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange || m_drawn)
        return;
    disconnect(m_frameConnection);
    if (!value.window)
        return;
    // Queued: a threaded render loop swaps on its own thread.
    m_frameConnection = connect(
        value.window, &QQuickWindow::frameSwapped, this,
        [this] {
            disconnect(m_frameConnection);
            m_drawn = true;
            emit drawnChanged();
        },
        Qt::QueuedConnection);
}

void MurrinView::subscribe()
{
    DownLoad::getInstance()->handOff()->take(this, this);
}

void MurrinView::unsubscribe()
{
    DownLoad::getInstance()->handOff()->release(this);
}

void MurrinView::cleanEvent()
{
    unsubscribe();
    DownLoad::getInstance()->cleanAll();
}

void MurrinView::becameActive()
{
    const bool free = DownLoad::getInstance()->handOff()->isFree();
    qCDebug(lcHome) << "active again; the downloader's hand-off is free:" << free;
    if (free)
        subscribe();
}

// Lesson download bridge

void MurrinView::startLoad()
{
    if (m_popUp)
        m_popUp->setProgressLength(0);
    setMaskVisible(true);
    setPopUpVisible(true);
}

void MurrinView::loadProgress(double rate)
{
    if (m_popUp)
        m_popUp->setProgressLength(rate);
    Config::per()->save();
}

void MurrinView::netDisconnect()
{
    // The mask stays until the panel is pressed.
    setPopUpVisible(false);
    setNetVisible(true);
}

void MurrinView::loadFinish(const ReadyLesson &lesson)
{
    setMaskVisible(false);
    setPopUpVisible(false);
    cleanEvent();
    emit pushClassView(lesson);
}

void MurrinView::onClosePopUp()
{
    setMaskVisible(false);
    setPopUpVisible(false);
    DownLoad::getInstance()->popUpClosed();
    // The cell shows how far its lesson came.
    if (ChartList *chart = Config::self()->ac())
        chart->refreshRow(int(Config::self()->clickItemIndex()));
}

void MurrinView::netPressed()
{
    setNetVisible(false);
    setMaskVisible(false);
}

// Mode tabs

void MurrinView::selectMode(const QString &mode, bool video, bool write)
{
    Config *config = Config::self();
    config->setIsVideoModel(video);
    config->setIsWriteModel(write);
    if (m_preSelectId != mode) {
        m_preSelectId = mode;
        emit preSelectIdChanged();
    }
    config->setPlayModel(mode);
    setState(mode + QStringLiteral("Select"));
}

void MurrinView::tabPressed(const QString &id)
{
    if (id == QLatin1String("video"))
        selectMode(id, true, false);
    else if (id == QLatin1String("learn"))
        selectMode(id, false, false);
    else if (id == QLatin1String("write"))
        selectMode(id, false, true);
    else if (id == QLatin1String("game"))
        openGame();
    else
        qCWarning(lcHome) << "no mode tab" << id;
}

int MurrinView::rowKind(const QVariantMap &record) const
{
    return ChartCatalogue::rowKind(record);
}

void MurrinView::openGame()
{
    // The tab always opens the game: the rating card comes, for grown-ups, after a finished game.
    Config::self()->setPlayModel(QStringLiteral("game"));
    m_gameFading = false;
    if (!m_gameWanted) {
        m_gameWanted = true;
        emit gameWantedChanged();
    }
    setGameVisible(true);
    setGameOpen(true);
    if (m_topNavigator)
        m_topNavigator->setBackVisible(true);
    emit gameOpened();
    setState(QStringLiteral("gameSelect"));
}

void MurrinView::leaveGame()
{
    if (!m_gameOpen)
        return;
    if (m_topNavigator)
        m_topNavigator->setBackVisible(false);
    emit gameClosed();
    setState(m_preSelectId + QStringLiteral("Select"));
    Config::self()->setPlayModel(m_preSelectId);
    // The place hides when its fade-out ends (gameFadedOut).
    m_gameFading = true;
    setGameOpen(false);
}

void MurrinView::gameFadedOut()
{
    // Hidden, the game screen tells closeGame().
    if (!m_gameFading || m_gameOpen)
        return;
    m_gameFading = false;
    setGameVisible(false);
}

void MurrinView::closeGame()
{
    setGameOpen(false);
    if (m_topNavigator)
        m_topNavigator->setBackVisible(false);
    emit gameClosed();
    setState(m_preSelectId + QStringLiteral("Select"));
    Config::self()->setPlayModel(m_preSelectId);
    // A game that hid itself from inside leaves its place too.
    if (m_gameVisible && !m_gameFading)
        setGameVisible(false);
}

// Back key

void MurrinView::backClean()
{
    if (m_popUpVisible) {
        // The same as the pop-up's close button.
        if (m_popUp)
            emit m_popUp->closePopUp();
        else
            onClosePopUp();
        return;
    }
    Config *config = Config::self();
    if (config->videoVisible()) {
        // The panel turns upright first, or stops and hides.
        if (m_videoUi)
            m_videoUi->backEvent();
        else
            config->setVideoVisible(false);
        return;
    }
    if (m_gameOpen) {
        // The rating card, a list or a panel inside the game closes before the game.
        if (m_gameInnerOpen)
            emit gameBack();
        else
            leaveGame();
        return;
    }
    if (config->writeVisible()) {
        config->setWriteVisible(false);
        return;
    }
    if (!m_exitPromptVisible)
        setExitPromptVisible(true);
}

void MurrinView::exitApp()
{
    platform::Device::quit();
}

// Visibility

MURRIN_NOTIFYING_SETTER(MurrinView, setPopUpVisible, m_popUpVisible, popUpVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setMaskVisible, m_maskVisible, maskVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setNetVisible, m_netVisible, netVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setExitPromptVisible, m_exitPromptVisible, exitPromptVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setGameVisible, m_gameVisible, gameVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setGameOpen, m_gameOpen, gameOpenChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setGameInnerOpen, m_gameInnerOpen, gameInnerOpenChanged)
