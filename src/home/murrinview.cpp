#include "murrinview.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>

#include "chartcatalogue.h"
#include "chartlist.h"
#include "config.h"
#include "dailyuse.h"
#include "device.h"
#include "download.h"
#include "notifyingsetter.h"
#include "screenstack.h"
#include "soundclips.h"

Q_LOGGING_CATEGORY(lcHome, "murrin.home")

namespace {
QList<quint32> lessonIds()
{
    QList<quint32> ids;
    // Both ends are included, giving 26 ids: cell n of the chart gets 598 + n, so the third gets
    // 601.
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

void MurrinView::setSlideBar(SlideBar *bar)
{
    if (m_slideBar == bar)
        return;
    m_slideBar = bar;
    disconnect(m_sideConnection);
    if (bar)
        m_sideConnection = connect(bar, &SlideBar::parentsCornerAsked, this, &MurrinView::openCorner);
    if (bar && m_sideWanted) {
        m_sideWanted = false;
        bar->clickMove();
    }
    emit slideBarChanged();
}

void MurrinView::callOut()
{
    // A tap before the side bar is made opens it when it is.
    if (m_slideBar)
        m_slideBar->clickMove();
    else
        m_sideWanted = true;
}

void MurrinView::setVideoUi(VideoGroup *panel)
{
    if (m_videoUi == panel)
        return;
    m_videoUi = panel;
    emit videoUiChanged();
}

void MurrinView::setParentsCorner(ParentsCorner *corner)
{
    if (m_corner == corner)
        return;
    disconnect(m_cornerConnection);
    m_corner = corner;
    if (corner) {
        m_cornerConnection = connect(corner, &ParentsCorner::shownChanged, this, &MurrinView::noteActivity);
        // Asked for before it was made.
        if (m_cornerWanted)
            corner->open();
    }
    emit parentsCornerChanged();
}

void MurrinView::openCorner()
{
    if (m_corner) {
        m_corner->open();
        return;
    }
    if (!m_cornerWanted) {
        m_cornerWanted = true;
        emit cornerWantedChanged();
    }
}

void MurrinView::noteActivity()
{
    const Config *config = Config::self();
    QString mode;
    if (m_corner && m_corner->shown())
        mode.clear();
    else if (m_lessonShown)
        mode = QStringLiteral("learn");
    else if (config->videoVisible())
        mode = QStringLiteral("video");
    else if (m_gameOpen)
        mode = QStringLiteral("game");
    else if (config->writeVisible())
        mode = QStringLiteral("write");
    DailyUse::getInstance()->setActivity(mode);
}

void MurrinView::componentComplete()
{
    QQuickItem::componentComplete();
    setMaskVisible(false);
    subscribe();
    Config *config = Config::self();
    connect(config, &Config::videoVisibleChanged, this, &MurrinView::noteActivity);
    connect(config, &Config::writeVisibleChanged, this, &MurrinView::noteActivity);
    connect(this, &MurrinView::gameOpenChanged, this, &MurrinView::noteActivity);
    noteActivity();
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
            // The short sounds the chart and the game play, decoded while the child looks: the
            // first decode also brings up the sound backend, a one-time hold of the UI thread
            // that no tap (a letter's name, a lesson's first line) should wait for.
            QTimer::singleShot(WARM_UP_DELAY_MS, this,
                               [] { SoundClips::getInstance()->warmUp(SoundClips::packagedSounds()); });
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
    m_lessonShown = false;
    noteActivity();
    const bool free = DownLoad::getInstance()->handOff()->isFree();
    qCDebug(lcHome) << "active again; the downloader's hand-off is free:" << free;
    if (free)
        subscribe();
}

// Lesson download bridge

void MurrinView::startLoad()
{
    setPopUpRate(0);
    setMaskVisible(true);
    setPopUpVisible(true);
}

void MurrinView::loadProgress(double rate)
{
    // The downloader saves the mark it set, a few times a second.
    setPopUpRate(rate);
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
    m_lessonShown = true;
    noteActivity();
    emit pushClassView(lesson);
}

void MurrinView::popUpClosed()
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
    // Only the video, learn and write tabs come through here, so m_preSelectId never becomes
    // "game" by way of a tab.
    if (m_preSelectId != mode) {
        m_preSelectId = mode;
        emit preSelectIdChanged();
    }
    config->setPlayModel(mode);
    // The state name is the mode plus "Select": "learn" gives "learnSelect".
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
    emit gameOpened();
    setState(QStringLiteral("gameSelect"));
}

void MurrinView::leaveGame()
{
    if (!m_gameOpen)
        return;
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
    // The lesson is still being made: it does not come, and the chart stays as it was.
    if (auto *stack = qobject_cast<ScreenStack *>(parentItem()); stack && stack->making()) {
        stack->pop();
        becameActive();
        return;
    }
    // The corner stands over everything: its confirmation, its detail, then itself.
    if (m_corner && m_corner->closeTopmost())
        return;
    if (m_popUpVisible) {
        // The same as the pop-up's close button.
        popUpClosed();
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
MURRIN_NOTIFYING_SETTER(MurrinView, setPopUpRate, m_popUpRate, popUpRateChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setMaskVisible, m_maskVisible, maskVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setNetVisible, m_netVisible, netVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setExitPromptVisible, m_exitPromptVisible, exitPromptVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setGameVisible, m_gameVisible, gameVisibleChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setGameOpen, m_gameOpen, gameOpenChanged)
MURRIN_NOTIFYING_SETTER(MurrinView, setGameInnerOpen, m_gameInnerOpen, gameInnerOpenChanged)
