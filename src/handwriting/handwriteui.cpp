/*
 * Turns pointer input into strokes, checks each finished stroke against the letter's guide and
 * paints the result together with a demonstration. Mouse and touch handlers feed the same path:
 * press() opens a stroke, moveTo() extends it, and release() closes it and passes a guided one to
 * check(). That either snaps it onto the guide and advances m_next, or hands it to m_fading. Guide
 * geometry is kept in the stroke table's units and converted for the current canvas size whenever
 * it is needed. Animation time comes from outside: the signals start and stop it, and the setters
 * and the two "ended" calls report back.
 */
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

void HandWriteUi::setLetter(const QString &letter)
{
    if (m_letter == letter)
        return;
    m_letter = letter;
    m_guide = StrokeTable::packaged().guide(letter);
    // A new letter starts afresh, with its demonstration.
    stopDemo();
    clearAll();
    emit letterChanged();
    emit guideMoved();
    // Assigned even when there is no guide, so that a wish left over from the previous letter
    // cannot start a demonstration for this one.
    m_demoWanted = m_guide != nullptr;
    startWantedDemo();
}

// Goes in two steps: table units to a place on the sheet picture, then scaled from sheet to
// canvas, each axis by itself. On a sheet 400 wide shown on a canvas 200 wide, sheet x 100 becomes
// 100 * 200 / 400 = 50. Without a guide or a sheet size the answer is (0, 0).
QPointF HandWriteUi::toCanvas(QPointF units) const
{
    const StrokeTable &table = StrokeTable::packaged();
    if (!m_guide || table.sheetSize().isEmpty())
        return {};
    const QPointF onPicture = table.onPicture(*m_guide, units);
    return {onPicture.x() * width() / table.sheetSize().width(),
            onPicture.y() * height() / table.sheetSize().height()};
}

// The way back from toCanvas(): canvas to sheet picture, then the letter's origin is taken off and
// the sheet scale divided out. The size test also keeps a canvas not yet laid out from dividing by
// zero.
QPointF HandWriteUi::toUnits(QPointF canvas) const
{
    const StrokeTable &table = StrokeTable::packaged();
    if (!m_guide || width() <= 0 || height() <= 0)
        return {};
    const QPointF onPicture(canvas.x() * table.sheetSize().width() / width(),
                            canvas.y() * table.sheetSize().height() / height());
    return (onPicture - m_guide->origin) / table.sheetScale();
}

QPolygonF HandWriteUi::onCanvas(const QPolygonF &units) const
{
    QPolygonF out;
    out.reserve(units.size());
    for (QPointF p : units)
        out.append(toCanvas(p));
    return out;
}

// Once the letter is traced, m_next equals strokeTotal() and would index past the last stroke,
// hence the range test.
QPointF HandWriteUi::hintPoint() const
{
    return m_guide && m_next < strokeTotal() ? toCanvas(m_guide->strokes[m_next].points.first()) : QPointF();
}

QVariantList HandWriteUi::badges() const
{
    QVariantList out;
    if (m_guide) {
        for (const GuideStroke &stroke : m_guide->strokes)
            out.append(toCanvas(stroke.badge));
    }
    return out;
}

// Only the horizontal scale counts, so a badge stays round. A table radius of 10 at sheet scale 2,
// on a canvas half as wide as the sheet, gives 10 * 2 / 2 = 10.
qreal HandWriteUi::badgeRadius() const
{
    const StrokeTable &table = StrokeTable::packaged();
    if (table.sheetSize().isEmpty())
        return 0;
    return table.badgeRadius() * table.sheetScale() * width() / table.sheetSize().width();
}

QPolygonF HandWriteUi::toUnitsPath(const QPolygonF &canvasPath) const
{
    QPolygonF units;
    units.reserve(canvasPath.size());
    for (QPointF p : canvasPath)
        units.append(toUnits(p));
    return units;
}

StrokeCheck::Verdict HandWriteUi::judgeNext(const QPolygonF &canvasPath) const
{
    // Free strokes (no guide, or the letter done) are all right.
    if (!m_guide || traced())
        return StrokeCheck::Verdict::Right;
    // m_next is in range here because a traced letter has already returned. The path is judged in
    // table units, so the canvas size does not enter into the verdict.
    return StrokeCheck::judge(m_guide->strokes[m_next], toUnitsPath(canvasPath));
}

// Needs a guide with a stroke still to come; release() tests both before calling. The stroke has
// already been taken out of m_strokes, so only a right one goes back in.
void HandWriteUi::check(Stroke stroke)
{
    // Kept apart because m_next moves on before strokeRight is emitted, and the signal must name
    // the stroke that was judged.
    const int index = m_next;
    const GuideStroke &expected = m_guide->strokes[index];
    if (judgeNext(stroke.points) == StrokeCheck::Verdict::Right) {
        // Snapped onto the guide.
        stroke.points = onCanvas(expected.points);
        stroke.right = true;
        stroke.dot = expected.dot;
        m_strokes.append(stroke);
        ++m_next;
        m_wrongTries = 0;
        m_hint = false;
        emit strokesChanged();
        emit progressChanged();
        update();
        emit strokeRight(index);
        if (traced())
            emit letterTraced();
        return;
    }
    // One wrong stroke fades at a time; an earlier one still fading goes at once.
    m_fading = std::move(stroke);
    m_fadeOpacity = 1;
    emit fadeOpacityChanged();
    emit strokesChanged();
    emit fadeStarted();
    m_hint = true;
    ++m_wrongTries;
    emit strokeWrong(index);
    // The count runs 1, 2, 3; the third miss replays just this stroke and sets it back to 0, so
    // the next replay takes three more misses. The progressChanged below reports both the hint and
    // the final count.
    if (m_wrongTries >= SHOW_AGAIN_AFTER) {
        m_wrongTries = 0;
        startDemo(index, index);
    }
    emit progressChanged();
    update();
}

void HandWriteUi::resetProgress()
{
    if (m_next == 0 && m_wrongTries == 0 && !m_hint)
        return;
    m_next = 0;
    m_wrongTries = 0;
    m_hint = false;
    emit progressChanged();
}

void HandWriteUi::showMe()
{
    if (m_guide)
        startDemo(0, strokeTotal() - 1);
}

// Shows strokes first to last, both included. Starting one uses up the waiting wish, so a later
// resize or showing does not play it again.
void HandWriteUi::startDemo(int first, int last)
{
    m_demoWanted = false;
    m_demo = TraceDemo(m_guide, first, last);
    if (!m_demo.isValid())
        return;
    m_demoClock = 0;
    m_demoFade = 1;
    // Worked out here rather than through setDemoClock(), which returns early when the clock
    // already stands at 0 and would leave the old position in place.
    m_demoAt = m_demo.at(0);
    m_demoRunning = true;
    emit demoChanged();
    emit demoMoved();
    // The look runs its animation from the start, also over one still running.
    emit demoStarted();
    update();
}

// For a demonstration cut short: demoStopped tells the look to halt its animation. demoEnded()
// sends no such signal, because there the animation has already run out.
void HandWriteUi::stopDemo()
{
    if (!m_demoRunning)
        return;
    m_demoRunning = false;
    emit demoChanged();
    emit demoMoved();
    emit demoStopped();
    update();
}

// Called when the letter, the size or the visibility changes, since these can come in any order;
// whichever completes the conditions starts the demonstration.
void HandWriteUi::startWantedDemo()
{
    if (m_demoWanted && m_guide && isVisible() && width() > 0 && height() > 0)
        startDemo(0, strokeTotal() - 1);
}

void HandWriteUi::demoEnded()
{
    if (!m_demoRunning)
        return;
    m_demoRunning = false;
    emit demoChanged();
    emit demoMoved();
    update();
}

void HandWriteUi::setDemoClock(qreal ms)
{
    if (m_demoClock == ms)
        return;
    m_demoClock = ms;
    // The position is computed from the clock alone, so skipped or uneven animation ticks do no
    // harm.
    m_demoAt = m_demo.at(ms);
    emit demoMoved();
    if (m_demoRunning)
        update();
}

void HandWriteUi::setDemoFade(qreal opacity)
{
    if (m_demoFade == opacity)
        return;
    m_demoFade = opacity;
    emit demoMoved();
    if (m_demoRunning)
        update();
}

void HandWriteUi::setFadeOpacity(qreal opacity)
{
    if (m_fadeOpacity == opacity)
        return;
    m_fadeOpacity = opacity;
    emit fadeOpacityChanged();
    if (m_fading)
        update();
}

void HandWriteUi::fadeEnded()
{
    if (!m_fading)
        return;
    m_fading.reset();
    emit strokesChanged();
    update();
}

void HandWriteUi::setRightColor(const QColor &color)
{
    if (m_rightColor == color)
        return;
    m_rightColor = color;
    emit colorsChanged();
    update();
}

void HandWriteUi::setTrailColor(const QColor &color)
{
    if (m_trailColor == color)
        return;
    m_trailColor = color;
    emit colorsChanged();
    update();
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
    int n = m_fading ? int(m_fading->points.size()) : 0;
    for (const Stroke &stroke : m_strokes)
        n += int(stroke.points.size());
    return n;
}

MURRIN_NOTIFYING_SETTER(HandWriteUi, setIsdown, m_isdown, isdownChanged)

void HandWriteUi::clearAll()
{
    // Noted before the lists are emptied, so that strokesChanged is emitted only if something was
    // there.
    const bool had = !m_strokes.isEmpty() || m_fading;
    m_strokes.clear();
    m_fading.reset();
    resetProgress();
    // The finger may still be down: it draws again only after a new press.
    setIsdown(false);
    // With the id forgotten, further moves and the lift of that finger match nothing in
    // touchEvent(), so the erased stroke is never judged.
    m_touchId = -1;
    if (had)
        emit strokesChanged();
    update();
}

// A QQuickItem takes no mouse buttons or touches by default, so the constructor has to call this.
void HandWriteUi::_play()
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void HandWriteUi::_stop()
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
    // A stroke under way is finished and judged as if the finger had been lifted.
    release();
}

void HandWriteUi::press(const QPointF &at)
{
    // The child takes over from the demonstration at once; a mere tap that stops it is not a try.
    m_demoWanted = false;
    // Must be read before stopDemo(), which clears m_demoRunning.
    m_stoppedDemo = m_demoRunning;
    stopDemo();
    if (m_hint) {
        m_hint = false;
        emit progressChanged();
    }
    m_strokes.append({QPolygonF{at}, pensize()});
    setIsdown(true);
    // No repaint is asked for on account of the new stroke, because a single point paints nothing
    // until a move adds a second.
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

// Reached from lifts, cancelled touches, lost grabs and _stop(), sometimes twice for one stroke.
// m_isdown is read before it is cleared, so a second call finds it false and judges nothing.
void HandWriteUi::release()
{
    const bool ended = m_isdown;
    m_touchId = -1;
    setIsdown(false);
    if (!ended || m_strokes.isEmpty())
        return;
    // Reads and clears the flag in one go. A tap during a demonstration is therefore dropped
    // without counting as a wrong try, while the same tap with none running is judged like any
    // other stroke.
    const bool stoppedDemo = std::exchange(m_stoppedDemo, false);
    if (stoppedDemo && m_guide && !traced() && StrokeCheck::isTap(toUnitsPath(m_strokes.last().points))) {
        m_strokes.removeLast();
        emit strokesChanged();
        return;
    }
    // A guided stroke is judged as it ends; free strokes stay as drawn.
    if (m_guide && !traced())
        check(m_strokes.takeLast());
}

void HandWriteUi::paint(QPainter *painter)
{
    // The backing always covers the whole canvas at its current size.
    painter->fillRect(boundingRect(), QColor(255, 255, 255, BACKING_ALPHA));
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Stroke &stroke : std::as_const(m_strokes))
        paintStroke(painter, stroke, stroke.right ? m_rightColor : pencolor());
    if (m_fading) {
        painter->setOpacity(m_fadeOpacity);
        paintStroke(painter, *m_fading, pencolor());
        painter->setOpacity(1);
    }
    if (!m_demoRunning || !m_guide || m_demoAt.stroke < 0)
        return;
    // The demonstration's trail: the strokes shown so far, and the current one as far as the
    // pencil has come.
    painter->setOpacity(m_demoFade);
    // If the demonstration began at stroke 0 and is 0.4 into stroke 1, stroke 0 is drawn whole and
    // stroke 1 up to 0.4. A stroke not yet begun has fraction 0 and is skipped.
    for (int k = m_demo.first(); k <= m_demoAt.stroke; ++k) {
        const GuideStroke &stroke = m_guide->strokes[k];
        const qreal fraction = k < m_demoAt.stroke ? 1 : m_demoAt.fraction;
        if (fraction <= 0)
            continue;
        Stroke trail{onCanvas(TraceDemo::partOf(stroke, fraction)), pensize(), true, stroke.dot};
        paintStroke(painter, trail, m_trailColor);
    }
    painter->setOpacity(1);
}

void HandWriteUi::paintStroke(QPainter *painter, const Stroke &stroke, const QColor &color) const
{
    // A dot is drawn as a filled circle of radius 0.75 pen widths: a pen of 16 gives a circle 24
    // across, so it stands out from the line.
    if (stroke.dot && !stroke.points.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(stroke.points.first(), stroke.width * 0.75, stroke.width * 0.75);
        painter->setBrush(Qt::NoBrush);
        return;
    }
    if (stroke.points.size() < 2)
        return;
    painter->setPen(QPen(color, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(stroke.points);
}

void HandWriteUi::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Turns true at the first non-empty size and stays so, even if the canvas later shrinks to
    // nothing.
    if (!m_hasDraw && !newGeometry.isEmpty()) {
        m_hasDraw = true;
        emit hasDrawChanged();
    }
    // Canvas positions of badges, hint and pencil depend on the size only, so a mere move of the
    // item announces nothing.
    if (newGeometry.size() != oldGeometry.size()) {
        emit guideMoved();
        emit demoMoved();
        startWantedDemo();
    }
}

void HandWriteUi::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged)
        return;
    // Hidden, the demonstration stops; one still to come starts when the canvas is shown.
    if (!value.boolValue)
        stopDemo();
    else
        startWantedDemo();
}

// The mouse draws; a finger arrives as touch (below), never as a mouse made from it.
void HandWriteUi::mousePressEvent(QMouseEvent *event)
{
    // m_isdown is also true while a finger draws, so the mouse cannot open a second stroke over
    // it.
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

// Qt calls this when the mouse grab is lost, for instance to another item; without it the stroke
// would stay open with no release to come.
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
            // A further finger, or one landing while the mouse draws, fails this test and is
            // passed over until it is lifted and pressed anew.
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
    // Accepted for passed-over fingers too, so that Qt does not go on to make mouse events from
    // the touch.
    event->accept();
}

void HandWriteUi::touchUngrabEvent()
{
    // A finger lifted in the normal way has already set the id to -1, and a mouse stroke never
    // sets it, so neither is ended here.
    if (m_touchId >= 0)
        release();
}
