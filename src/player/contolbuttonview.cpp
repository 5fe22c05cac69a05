/*
 * Keeps the play and loop states of the bar, picks the matching pictures, and turns taps into one
 * reused event that names the action; the video state is read from Config.
 */
#include "contolbuttonview.h"

#include "assets.h"
#include "config.h"

namespace {
QUrl picture(const char *name)
{
    return platform::Assets::url(QStringLiteral("Asset/learnClassAsset/") + QLatin1String(name));
}
} // namespace

ContolButtonView::ContolButtonView(QQuickItem *parent) : QQuickItem(parent)
{
    // Config holds the value, so its change signal is passed on to make videoEnabled be read
    // again.
    connect(Config::self(), &Config::hasVideoChanged, this, &ContolButtonView::videoEnabledChanged);
}

void ContolButtonView::setIsStop(bool stop)
{
    if (m_isStop == stop)
        return;
    m_isStop = stop;
    emit isStopChanged();
}

QUrl ContolButtonView::playBtn() const
{
    return picture(m_isStop ? "stop.png" : "play.png");
}

QUrl ContolButtonView::loopBtn() const
{
    return picture(m_isLoop ? "loopIng.png" : "loop.png");
}

bool ContolButtonView::videoEnabled() const
{
    return Config::self()->hasVideo();
}

void ContolButtonView::tap(const QString &button)
{
    if (!isEnabled())
        return;
    if (button == QLatin1String("play")) {
        setIsStop(!m_isStop);
        // The state has already flipped, so the event names the action asked for: a tap while
        // playing sets m_isStop to true and sends "pause".
        announce(m_isStop ? QStringLiteral("pause") : QStringLiteral("play"));
    } else if (button == QLatin1String("loop")) {
        m_isLoop = !m_isLoop;
        emit isLoopChanged();
        announce(button);
    } else if (button == QLatin1String("video")) {
        // Checked here as well as in the look, so a tap without a video sends nothing.
        if (videoEnabled())
            announce(button);
    } else if (button == QLatin1String("subBtn")) {
        announce(button);
    }
}

void ContolButtonView::announce(const QString &what)
{
    // Made on the first tap, owned by this item and overwritten by later ones, so a listener
    // should read it during the signal.
    if (!m_event)
        m_event = new views::As::CustomEvent(views::As::CustomEvent::CONTROL_PLAY, false, false, this);
    m_event->controlWhat = what;
    emit controlPlay(m_event);
}
