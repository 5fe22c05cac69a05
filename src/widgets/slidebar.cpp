/*
 * Runs a side panel that slides in from the right: decides when it may move, keeps two loop
 * settings in step with their switches, and sends links through a parental gate. A move starts in
 * moveTo(), which marks the panel as moving and then flips panelIn; the look does the slide and
 * calls moveEnded(), which settles the state. Touching a switch blocks moves until the finger
 * lifts or the switch reports a change. A link or corner request is stored before the gate is
 * asked, and carried out or dropped when the gate answers.
 */
#include "slidebar.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QUrl>

#include "config.h"
#include "device.h"
#include "murrin_settings.h"
#include "notifyingsetter.h"

Q_LOGGING_CATEGORY(lcSlideBar, "murrin.widgets.slidebar")

SlideBar::SlideBar(QQuickItem *parent) : QQuickItem(parent)
{
    // Openness is measured against the width, so a resize can change it even when the panel's x
    // stays the same.
    connect(this, &QQuickItem::widthChanged, this, &SlideBar::updateOpen);
}

void SlideBar::setSlideBar(QQuickItem *item)
{
    if (m_slideBar == item)
        return;
    // The old panel's xChanged must stop reaching updateOpen(), or an item no longer in use would
    // still trigger it.
    if (m_slideBar)
        m_slideBar->disconnect(this);
    m_slideBar = item;
    if (m_slideBar)
        connect(m_slideBar, &QQuickItem::xChanged, this, &SlideBar::updateOpen);
    updateOpen();
    emit slideBarChanged();
}

void SlideBar::setMaskRect(QQuickItem *item)
{
    if (m_maskRect == item)
        return;
    m_maskRect = item;
    emit maskRectChanged();
}

void SlideBar::setLocalLoop(CustomSlideButton *button)
{
    if (m_localLoop == button)
        return;
    m_localLoop = button;
    emit localLoopChanged();
}

void SlideBar::setAllLoop(CustomSlideButton *button)
{
    if (m_allLoop == button)
        return;
    m_allLoop = button;
    emit allLoopChanged();
}

void SlideBar::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    // The switches show the settings first; only then are their changes listened to, so these
    // initial positions send nothing.
    showSettings();
    subscribeSwitches();
    updateOpen();
}

// While m_showingSettings is true, loopOn() and loopOff() return at once, so a switch set from
// here writes nothing back to Config. The rollback restores the flag on return.
void SlideBar::showSettings()
{
    // The other screen's side bar may have changed a setting since this one was last open.
    const QScopedValueRollback showing(m_showingSettings, true);
    const auto stateOf = [](bool on) { return on ? CustomSlideButton::STS_ON : CustomSlideButton::STS_OFF; };
    if (m_localLoop)
        m_localLoop->setState(stateOf(Config::self()->isLoopLocal()));
    if (m_allLoop)
        m_allLoop->setState(stateOf(Config::self()->isLoopAll()));
}

void SlideBar::subscribeSwitches()
{
    // Old connections go first, so that a repeated call does not make one touch act twice.
    for (const auto &c : std::as_const(m_switchConnections))
        disconnect(c);
    m_switchConnections.clear();
    for (CustomSlideButton *button : {m_localLoop.data(), m_allLoop.data()}) {
        if (!button)
            continue;
        m_switchConnections << connect(button, &CustomSlideButton::on, this,
                                       [this, button] { loopOn(button); });
        m_switchConnections << connect(button, &CustomSlideButton::off, this,
                                       [this, button] { loopOff(button); });
        // While a finger is on a switch the panel stays put; the lift frees it again even when
        // the touch changed nothing.
        m_switchConnections << connect(button, &CustomSlideButton::touchDown, this,
                                       [this] { setCanMove(false); });
        m_switchConnections << connect(button, &CustomSlideButton::touchUp, this,
                                       [this] { setCanMove(true); });
    }
}

void SlideBar::setPanelIn(bool in)
{
    if (m_panelIn == in)
        return;
    m_panelIn = in;
    emit panelInChanged();
}

qreal SlideBar::panelX() const
{
    // Without a panel the position counts as fully out, so updateOpen() reports closed and
    // clickMove() chooses "left".
    return m_slideBar ? m_slideBar->x() : width();
}

void SlideBar::updateOpen()
{
    // Half a pixel of tolerance absorbs rounding at the end of a slide: with a width of 400, x =
    // 399.4 is open and x = 399.5 is closed.
    const bool open = m_slideBar && panelX() < width() - 0.5;
    if (open == m_isOpen)
        return;
    m_isOpen = open;
    emit isOpenChanged();
}

void SlideBar::setMoving(bool on)
{
    if (m_isMoving == on)
        return;
    m_isMoving = on;
    emit isMovingChanged();
}

void SlideBar::setCanMove(bool on)
{
    if (m_isCanMove == on)
        return;
    m_isCanMove = on;
    emit isCanMoveChanged();
}

void SlideBar::clickMove()
{
    moveTo(panelX() >= width() - 0.5 ? QStringLiteral("left") : QStringLiteral("right"));
}

void SlideBar::moveTo(const QString &direction)
{
    // A request during a slide or while a switch is held is dropped, not queued.
    if (!m_isCanMove || m_isMoving)
        return;
    if (direction == QLatin1String("right")) {
        // With a width of 400, a panel at x = 150 starts to close, while one at x = 400 returns
        // here.
        if (panelX() > width() / 2)
            return; // already out
        if (m_maskRect)
            m_maskRect->setVisible(true);
        // Moving is set before panelIn changes, because moveEnded() ignores an end reported while
        // nothing is moving.
        setMoving(true);
        setPanelIn(false);
        // Before the look is complete nothing slides.
        if (!m_complete)
            closed();
    } else if (direction == QLatin1String("left")) {
        if (panelX() < width() - 0.5)
            return; // already in, wholly or partly
        if (m_slideBar)
            m_slideBar->setVisible(true);
        if (m_listening)
            showSettings();
        // The mask over the rest of the screen catches the tap that closes the panel.
        if (m_maskRect)
            m_maskRect->setVisible(true);
        setMoving(true);
        setPanelIn(true);
        if (!m_complete)
            opened();
    }
}

void SlideBar::moveEnded()
{
    if (!m_isMoving || !m_listening)
        return;
    if (m_panelIn)
        opened();
    else
        closed();
}

void SlideBar::opened()
{
    setMoving(false);
    updateOpen();
}

// The mask is hidden only here, at the end of the slide, so it stays up while the panel is still
// travelling out.
void SlideBar::closed()
{
    setMoving(false);
    if (m_maskRect)
        m_maskRect->setVisible(false);
    updateOpen();
}

void SlideBar::cleanEvent()
{
    // Disconnecting before the switches are cleaned keeps anything they emit meanwhile from
    // changing the settings.
    for (const auto &c : std::as_const(m_switchConnections))
        disconnect(c);
    m_switchConnections.clear();
    for (CustomSlideButton *button : {m_localLoop.data(), m_allLoop.data()})
        if (button)
            button->cleanEvent();
    m_listening = false;
}

void SlideBar::loopOn(CustomSlideButton *which)
{
    if (m_showingSettings)
        return;
    setCanMove(true);
    Config *config = Config::self();
    const bool local = which == m_localLoop;
    CustomSlideButton *other = local ? m_allLoop : m_localLoop;
    // The two loops exclude each other: turning one on clears the other's setting and moves its
    // switch to off. Both may be off, since loopOff() clears only its own.
    if (local) {
        config->setIsLoopLocal(true);
        if (config->isLoopAll()) {
            config->setIsLoopAll(false);
            if (other)
                other->setState(CustomSlideButton::STS_OFF);
        }
    } else {
        config->setIsLoopAll(true);
        if (config->isLoopLocal()) {
            config->setIsLoopLocal(false);
            if (other)
                other->setState(CustomSlideButton::STS_OFF);
        }
    }
}

void SlideBar::loopOff(CustomSlideButton *which)
{
    if (m_showingSettings)
        return;
    setCanMove(true);
    if (which == m_localLoop)
        Config::self()->setIsLoopLocal(false);
    else
        Config::self()->setIsLoopAll(false);
}

void SlideBar::maskTap()
{
    moveTo(QStringLiteral("right"));
}

void SlideBar::panelSwipe(qreal dx, qreal dy)
{
    // A swipe is a clear sideways move; a swipe to the left does nothing.
    const qreal least = qMax<qreal>(CustomSlideButton::dragSlop() * 3, width() * 0.08);
    if (dx > least && qAbs(dx) > qAbs(dy))
        moveTo(QStringLiteral("right"));
}

void SlideBar::linkTouch(const QString &row, qreal dx, qreal dy)
{
    const qreal slop = CustomSlideButton::dragSlop();
    // Both directions must stay under the slop to count as a tap: with a slop of 10, (6, 9) opens
    // the link and (3, 12) goes to panelSwipe().
    if (qAbs(dx) < slop && qAbs(dy) < slop)
        openLink(row);
    else
        panelSwipe(dx, dy);
}

QUrl SlideBar::linkOf(const QString &row)
{
    if (row == QLatin1String("moreApp"))
        return QUrl(QString::fromUtf8(murrin::settings::storeLinkMoreApp));
    if (row == QLatin1String("goEstimate"))
        return QUrl(QString::fromUtf8(murrin::settings::storeLinkEstimate));
    if (row == QLatin1String("aboutUs"))
        return QUrl(QString::fromUtf8(murrin::settings::storeLinkAboutUs));
    // An unknown row gives an empty URL, which openLink() logs and refuses.
    return {};
}

void SlideBar::openLink(const QString &row)
{
    if (row == PARENTS_ROW) {
        if (!m_parentsEntry || !m_gate)
            return;
        // Only one request waits at a time: asking for the corner drops a waiting link, and a link
        // drops a waiting corner.
        m_pendingLink.clear();
        m_pendingCorner = true;
        m_gate->ask();
        return;
    }
    const QUrl url = linkOf(row);
    if (!url.isValid() || url.isEmpty()) {
        qCWarning(lcSlideBar) << "no link row" << row;
        return;
    }
    if (!m_gate) {
        qCWarning(lcSlideBar) << "no parental gate: the link stays closed";
        return;
    }
    // Stored before ask(), so the request is in place however soon the gate answers.
    m_pendingLink = url;
    m_pendingCorner = false;
    m_gate->ask();
}

MURRIN_NOTIFYING_SETTER(SlideBar, setParentsEntry, m_parentsEntry, parentsEntryChanged)

void SlideBar::setGate(ParentalGate *gate)
{
    if (m_gate == gate)
        return;
    // Requests made to the old gate are dropped with its connections, so passing the new gate
    // cannot carry them out.
    for (const auto &c : std::as_const(m_gateConnections))
        disconnect(c);
    m_gateConnections.clear();
    m_pendingLink.clear();
    m_pendingCorner = false;
    m_gate = gate;
    if (gate) {
        m_gateConnections << connect(gate, &ParentalGate::passed, this, [this] {
            // Taking the request out as it is read means a second passed signal finds nothing left
            // to open.
            const QUrl url = std::exchange(m_pendingLink, QUrl());
            if (!url.isEmpty())
                platform::Device::openUrl(url);
            if (std::exchange(m_pendingCorner, false)) {
                moveTo(QStringLiteral("right"));
                emit parentsCornerAsked();
            }
        });
        m_gateConnections << connect(gate, &ParentalGate::cancelled, this, [this] {
            m_pendingLink.clear();
            m_pendingCorner = false;
        });
    }
    emit gateChanged();
}
