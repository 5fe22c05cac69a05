#include "handwriteui.h"

#include <QPainter>
#include <QPen>
#include <QPointingDevice>

#include "notifyingsetter.h"

HandWriteUi::HandWriteUi(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    _play();
}

void HandWriteUi::setViewWidth(qreal width)
{
    if (qFuzzyCompare(m_viewWidth, width))
        return;
    // Strokes already drawn keep the width they were drawn with.
    m_viewWidth = width;
    emit pensizeChanged();
}

int HandWriteUi::pointCount() const
{
    int n = 0;
    for (const Stroke &stroke : m_strokes)
        n += int(stroke.points.size());
    return n;
}

MURRIN_NOTIFYING_SETTER(HandWriteUi, setIsdown, m_isdown, isdownChanged)

void HandWriteUi::clearAll()
{
    const bool had = !m_strokes.isEmpty();
    m_strokes.clear();
    // The finger may still be down: it draws again only after a new press.
    setIsdown(false);
    m_touchId = -1;
    if (had)
        emit strokesChanged();
    update();
}

void HandWriteUi::_play()
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void HandWriteUi::_stop()
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    release();
}

void HandWriteUi::press(const QPointF &at)
{
    m_strokes.append({QPolygonF{at}, pensize()});
    setIsdown(true);
    emit strokesChanged();
}

void HandWriteUi::moveTo(const QPointF &at)
{
    // Outside the canvas the pen waits; coming back draws straight from the last point inside.
    if (!m_isdown || m_strokes.isEmpty() || !boundingRect().contains(at))
        return;
    QPolygonF &points = m_strokes.last().points;
    if (!points.isEmpty() && points.last() == at)
        return;
    points.append(at);
    emit strokesChanged();
    update();
}

void HandWriteUi::release()
{
    m_touchId = -1;
    setIsdown(false);
}

void HandWriteUi::paint(QPainter *painter)
{
    // The backing always covers the whole canvas at its current size.
    painter->fillRect(boundingRect(), QColor(255, 255, 255, BACKING_ALPHA));
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Stroke &stroke : std::as_const(m_strokes)) {
        if (stroke.points.size() < 2)
            continue;
        painter->setPen(QPen(pencolor(), stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPolyline(stroke.points);
    }
}

void HandWriteUi::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (!m_hasDraw && !newGeometry.isEmpty()) {
        m_hasDraw = true;
        emit hasDrawChanged();
    }
}

// The mouse draws; a finger arrives as touch (below), never as a mouse made from it.
void HandWriteUi::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_isdown ||
        event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) {
        event->ignore();
        return;
    }
    press(event->position());
    event->accept();
}

void HandWriteUi::mouseMoveEvent(QMouseEvent *event)
{
    if (m_touchId < 0)
        moveTo(event->position());
}

void HandWriteUi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_touchId < 0)
        release();
}

void HandWriteUi::mouseUngrabEvent()
{
    if (m_touchId < 0)
        release();
}

// Only the finger that started the stroke draws; others are left alone.
void HandWriteUi::touchEvent(QTouchEvent *event)
{
    if (event->type() == QEvent::TouchCancel) {
        release();
        return;
    }
    for (const QEventPoint &point : event->points()) {
        if (point.state() == QEventPoint::Pressed) {
            if (!m_isdown && m_touchId < 0) {
                m_touchId = point.id();
                press(point.position());
            }
        } else if (point.id() == m_touchId) {
            if (point.state() == QEventPoint::Released)
                release();
            else
                moveTo(point.position());
        }
    }
    event->accept();
}

void HandWriteUi::touchUngrabEvent()
{
    if (m_touchId >= 0)
        release();
}
