/*
 * Slides one picture of a list out and another in, using two holders that take turns. aim() sets
 * the ranges, then startMove() loads the waiting holder and signals the look; moveEnded() reports
 * the end of the slide, and finishMove() swaps the holders. m_firstInView says which holder is in
 * view, and m_isMoving holds back further steps until the swap. The index already names the
 * incoming picture while it slides.
 */
#include "custommovepicture.h"

#include "assets.h"

customMovePicture::customMovePicture(QQuickItem *parent) : QQuickItem(parent)
{
}

QUrl customMovePicture::pictureUrl(quint32 index) const
{
    if (index >= quint32(m_imageAc.size()))
        return {};
    return platform::Assets::resolve(m_imageAc.at(index));
}

QUrl customMovePicture::upcomingSource() const
{
    // Wraps to 0 after the last picture: with 3 pictures, index 1 gives 2 and index 2 gives 0.
    return pictureUrl(m_centerNum + 1 < quint32(m_imageAc.size()) ? m_centerNum + 1 : 0);
}

void customMovePicture::setImageAc(const QStringList &pictures)
{
    m_imageAc = pictures;
    emit imageAcChanged();
    // Sent here because setCenterNum(0) stays silent when the index is already 0, though the list
    // behind it is new.
    emit upcomingSourceChanged();
    setCenterNum(0);
    setSource(m_firstInView, pictureUrl(0));
}

void customMovePicture::setMoveWidth(double width)
{
    if (qFuzzyCompare(m_moveWidth, width))
        return;
    m_moveWidth = width;
    emit moveWidthChanged();
    // At rest the waiting holder keeps one step aside.
    if (!m_isMoving) {
        // The sign of x keeps the holder on its side: after a "next" move it rests on the left, at
        // -width.
        if (QQuickItem *other = m_firstInView ? m_group2 : m_group1)
            other->setX(other->x() < 0 ? -width : width);
    }
}

void customMovePicture::setGroup1(QQuickItem *item)
{
    if (m_group1 == item)
        return;
    m_group1 = item;
    emit groupsChanged();
}

void customMovePicture::setGroup2(QQuickItem *item)
{
    if (m_group2 == item)
        return;
    m_group2 = item;
    if (item && !m_isMoving)
        item->setX(m_moveWidth);
    emit groupsChanged();
}

void customMovePicture::setMoving(bool moving)
{
    if (m_isMoving == moving)
        return;
    m_isMoving = moving;
    emit isMovingChanged();
}

void customMovePicture::setCenterNum(quint32 n)
{
    if (m_centerNum == n)
        return;
    m_centerNum = n;
    emit centerNumChanged();
    emit upcomingSourceChanged();
}

void customMovePicture::setSource(bool first, const QUrl &url)
{
    QUrl &slot = first ? m_image1 : m_image2;
    if (slot == url)
        return;
    slot = url;
    emit sourcesChanged();
}

void customMovePicture::aim(bool next)
{
    // "next": the picture in view leaves to the left, the new one comes in from the right.
    m_move1From = 0;
    // With a step of 800, "next" takes the holder in view from 0 to -800 and the waiting one from
    // 800 to 0.
    m_move1To = next ? -m_moveWidth : m_moveWidth;
    m_move2From = next ? m_moveWidth : -m_moveWidth;
    m_move2To = 0;
    emit moveRangeChanged();
}

void customMovePicture::startMove(quint32 to)
{
    setMoving(true);
    setCenterNum(to);
    setSource(!m_firstInView, pictureUrl(to));
    emit moveStarted();
}

void customMovePicture::goToX(const QString &direction)
{
    if (m_isMoving)
        return;
    const bool next = direction == QLatin1String("next");
    // The index is unsigned, so 0 - 1 would wrap. An empty list stops here in both directions.
    if (next ? m_centerNum + 1 >= quint32(m_imageAc.size()) : m_centerNum == 0)
        return;
    aim(next);
    startMove(next ? m_centerNum + 1 : m_centerNum - 1);
}

void customMovePicture::reStart()
{
    if (m_imageAc.isEmpty())
        return;
    if (m_isMoving) {
        // The running move ends where it is bound for, without a word.
        emit moveStopped();
        finishMove();
    }
    aim(true);
    startMove(0);
}

void customMovePicture::finishMove()
{
    setMoving(false);
    // The swap comes first, so "in" below is the holder that has just arrived and "out" the one
    // that left.
    m_firstInView = !m_firstInView;
    emit rolesChanged();
    // The holders stand where the move was taking them.
    if (QQuickItem *in = m_firstInView ? m_group1 : m_group2)
        in->setX(m_move2To);
    if (QQuickItem *out = m_firstInView ? m_group2 : m_group1)
        out->setX(m_move1To);
    setSource(!m_firstInView, {});
}

void customMovePicture::moveEnded()
{
    // A late end of a move that was stopped or cleaned away.
    if (!m_isMoving)
        return;
    finishMove();
    if (!m_event)
        m_event = new views::As::CustomEvent(views::As::CustomEvent::MOVE_END, false, false, this);
    // The one event object is reused, so its values hold only until the next move ends. Index 1 of
    // 4 pictures gives a rate of 0.5.
    m_event->localPlayNum = m_centerNum;
    m_event->localPlayRate = m_imageAc.isEmpty() ? 0.0 : double(m_centerNum + 1) / double(m_imageAc.size());
    emit moveEnd(m_event);
}

void customMovePicture::cleanAll()
{
    setSource(true, {});
    setSource(false, {});
    if (m_isMoving)
        emit moveStopped();
    m_imageAc.clear();
    emit imageAcChanged();
    emit upcomingSourceChanged();
    setMoving(false);
    if (m_group1)
        m_group1->setX(0);
    if (m_group2)
        m_group2->setX(m_moveWidth);
    if (!m_firstInView) {
        m_firstInView = true;
        emit rolesChanged();
    }
    setCenterNum(0);
}
