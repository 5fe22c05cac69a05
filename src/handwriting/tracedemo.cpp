/*
 * Maps a clock time to the pencil's place on a letter's strokes. at() walks the strokes from the
 * first, taking each one's lead, drawing time and gap off the clock until the rest falls inside a
 * phase. spanMs() adds up the same phases plus the final hold, so the two must change together.
 */
#include "tracedemo.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

// The guide is not owned and must outlive this object. A null guide leaves m_last at -1, below
// m_first, so isValid() is false.
TraceDemo::TraceDemo(const LetterGuide *guide, int first, int last)
    : m_guide(guide), m_first(std::max(first, 0)),
      m_last(guide ? std::min<int>(last, int(guide->strokes.size()) - 1) : -1)
{
}

int TraceDemo::drawMs(const GuideStroke &stroke)
{
    // A line of 2.8 units takes 2000 ms.
    return stroke.dot ? DOT_MS : int(std::lround(1000 * stroke.length / SPEED));
}

int TraceDemo::spanMs() const
{
    if (!isValid())
        return 0;
    int ms = HOLD_MS;
    for (int k = m_first; k <= m_last; ++k)
        ms += LEAD_MS + drawMs(m_guide->strokes[k]) + GAP_MS;
    return ms;
}

TraceDemo::At TraceDemo::at(qreal ms) const
{
    At at;
    if (!isValid())
        return at;
    qreal t = std::max<qreal>(ms, 0);
    for (int k = m_first; k <= m_last; ++k) {
        const GuideStroke &stroke = m_guide->strokes[k];
        const int draw = drawMs(stroke);
        at.stroke = k;
        if (t < LEAD_MS) {
            at.tip = stroke.points.first();
            return at;
        }
        t -= LEAD_MS;
        // A very short line can round to 0 ms; this test then fails, which also avoids dividing by
        // zero.
        if (t < draw) {
            at.fraction = t / draw;
            at.penDown = true;
            at.tip = pointAt(stroke, at.fraction);
            return at;
        }
        t -= draw;
        at.fraction = 1;
        at.tip = stroke.points.last();
        if (t < GAP_MS)
            return at;
        t -= GAP_MS;
    }
    return at;
}

QPolygonF TraceDemo::partOf(const GuideStroke &stroke, qreal fraction)
{
    const QPolygonF &points = stroke.points;
    if (stroke.dot || fraction >= 1)
        return points;
    // For points (0, 0), (1, 0), (1, 1) and fraction 0.75, want is 1.5: the first segment is kept
    // whole and the second cut at (1, 0.5).
    const qreal want = std::max<qreal>(fraction, 0) * stroke.length;
    QPolygonF out{points.first()};
    if (want <= 0)
        return out;
    qreal run = 0;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const qreal d = QLineF(points[i - 1], points[i]).length();
        if (run + d >= want) {
            if (d > 0)
                out.append(points[i - 1] + (points[i] - points[i - 1]) * ((want - run) / d));
            return out;
        }
        run += d;
        out.append(points[i]);
    }
    return out;
}

QPointF TraceDemo::pointAt(const GuideStroke &stroke, qreal fraction)
{
    return partOf(stroke, fraction).last();
}
