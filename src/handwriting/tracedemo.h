#pragma once

#include <QPointF>
#include <QPolygonF>

#include "stroketable.h"

// The demonstration's timeline: a pencil goes along a letter's strokes (all of them, or one
// again) in writing order at a child's pace. Each stroke: the pencil waits at its start with the
// stroke's number lit, draws it, lifts; after the last the whole trail stays a moment. The clock
// (milliseconds from the start) is turned by the look's animation; this says what it shows.
class TraceDemo {
public:
    // Units (line spacings) per second: about a child's own pace on a phone.
    static constexpr qreal SPEED = 1.4;
    static constexpr int LEAD_MS = 350;
    static constexpr int DOT_MS = 450;
    static constexpr int GAP_MS = 300;
    static constexpr int HOLD_MS = 700;

    struct At {
        // The stroke being shown (its number lit), and how far along it the pencil is, 0 to 1.
        int stroke = -1;
        qreal fraction = 0;
        // The pencil is on the paper (else it waits at the start or has lifted).
        bool penDown = false;
        // The pencil in the table's units.
        QPointF tip;
    };

    TraceDemo() = default;
    // Strokes first to last of the guide.
    TraceDemo(const LetterGuide *guide, int first, int last);

    bool isValid() const { return m_guide && m_first <= m_last; }
    int first() const { return m_first; }
    int last() const { return m_last; }
    int spanMs() const;
    At at(qreal ms) const;

    // How long the pencil takes over a stroke.
    static int drawMs(const GuideStroke &stroke);
    // A stroke's path up to a share of its length, and the point there.
    static QPolygonF partOf(const GuideStroke &stroke, qreal fraction);
    static QPointF pointAt(const GuideStroke &stroke, qreal fraction);

private:
    const LetterGuide *m_guide = nullptr;
    int m_first = 0;
    int m_last = -1;
};
