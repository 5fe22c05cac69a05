/*
 * Turns positions, totals and slider drags into the bar's time texts, and taps into signals. The
 * owner gives the total with setTimeMessage() and then positions with setProgress(); both pass
 * through the slider, if there is one, and end in setLocalTime() and setVideoTime(), which store
 * the texts and announce them. Only setProgress() asks for the end check, so neither a drag nor
 * showFullLength() can announce the end.
 */
#include "controlvideogroup.h"

#include <cmath>

#include "notifyingsetter.h"

namespace {
QString twoDigits(qint64 n)
{
    return n <= 9 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}
} // namespace

ControlVideoGroup::ControlVideoGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

QString ControlVideoGroup::timeText(double seconds)
{
    // Handles a length or position that is not known yet: NaN, infinity and negative numbers all
    // read "00:00". Fractions are cut, so 59.9 gives "00:59".
    if (!std::isfinite(seconds) || seconds < 0)
        seconds = 0;
    const auto minutes = qint64(std::floor(seconds / 60));
    const auto rest = qint64(std::floor(std::fmod(seconds, 60.0)));
    return twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
}

void ControlVideoGroup::setSlide(VideoSlider *slider)
{
    if (m_slide == slider)
        return;
    // Drops all three connections made below, the lambda's included, since it has this object as
    // its context; a replaced slider would otherwise go on changing the texts.
    if (m_slide)
        m_slide->disconnect(this);
    m_slide = slider;
    if (m_slide) {
        connect(m_slide, &VideoSlider::dragStarted, this, &ControlVideoGroup::slideChangeStarEvent);
        connect(m_slide, &VideoSlider::dragEnded, this, &ControlVideoGroup::slideChangeEndEvent);
        // While dragging, the label follows the finger, written "mm:ss /total"; no end check.
        connect(m_slide, &VideoSlider::dragMoved, this, [this] {
            setLocalTime(timeText(m_slide->value()), false);
            setVideoTime(m_localTime + QStringLiteral(" /") + m_allTime);
        });
    }
    emit slideChanged();
}

MURRIN_NOTIFYING_SETTER(ControlVideoGroup, setTurnVisible, m_turnVisible, turnVisibleChanged)

void ControlVideoGroup::setEnded(bool ended)
{
    if (ended == m_ended)
        return;
    m_ended = ended;
    if (m_ended)
        showFullLength();
    emit endedChanged();
}

void ControlVideoGroup::setTimeMessage(const QString &total, double duration)
{
    m_allTime = total;
    setVideoTime(QStringLiteral("00:00 / ") + m_allTime);
    if (m_slide)
        m_slide->setMaximum(duration);
    // A total that arrives after the end must not leave the label at "00:00". The slider's new
    // maximum is set above because showFullLength() reads it.
    if (m_ended)
        showFullLength();
}

// The last position the player gave may fall up to a tick short of the end (or past the whole
// second the total reads as): the end itself is the full length.
void ControlVideoGroup::showFullLength()
{
    if (m_slide)
        m_slide->setValue(m_slide->maximum());
    setLocalTime(m_allTime, false);
    setVideoTime(m_allTime + QStringLiteral(" / ") + m_allTime);
}

void ControlVideoGroup::setProgress(int seconds)
{
    double value = seconds;
    if (m_slide) {
        m_slide->setValue(seconds);
        // Read back so that the text shows the value the slider settled on, even if that differs
        // from the one given.
        value = m_slide->value();
    }
    // Must come before the label, which is built from m_localTime. With a total of "00:31",
    // position 31 sends videoEndEvent from in here, before the label changes to "00:31 / 00:31".
    setLocalTime(timeText(value), true);
    setVideoTime(m_localTime + QStringLiteral(" / ") + m_allTime);
}

void ControlVideoGroup::setLocalTime(const QString &text, bool checkEnd)
{
    m_localTime = text;
    emit timesChanged();
    // Texts only: the end is when the current time reads as the total.
    if (checkEnd && m_localTime == m_allTime)
        emit videoEndEvent();
}

void ControlVideoGroup::setVideoTime(const QString &text)
{
    m_videoTime = text;
    emit timesChanged();
}

void ControlVideoGroup::setState(const QString &state)
{
    if (state != PLAY && state != STOP)
        return;
    const bool play = state == PLAY;
    if (play == m_playShown)
        return;
    m_playShown = play;
    emit barStateChanged();
}

void ControlVideoGroup::playStopTap()
{
    // The state switches first, so a handler of controlVideoEvent reads the new one. setState()
    // alone does not send that event, so the owner can set the state without hearing a tap.
    setState(m_playShown ? STOP : PLAY);
    emit controlVideoEvent();
}

void ControlVideoGroup::turnTap()
{
    if (m_turnVisible)
        emit turnVideoEvent();
}

void ControlVideoGroup::pressBar()
{
    emit touchDown();
}

void ControlVideoGroup::releaseBar()
{
    emit touchUp();
}
