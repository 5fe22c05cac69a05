#pragma once

#include <QPolygonF>

#include "stroketable.h"

// Whether a stroke a child drew is the stroke expected next. A line must start near the
// stroke's start, stay inside a corridor around it, run in its direction and cover most of it; a
// dot is a tap (or a small dab) near the dot. Everything is in the stroke table's units (one unit
// is one line spacing), so the rules mean the same on every screen. Wide enough for a young
// child's wobbly but honest trace, narrow enough that a scribble, a reversed stroke or the
// wrong stroke does not pass.
class StrokeCheck {
public:
    enum class Verdict {
        Right,
        // A tap or a tiny mark where a line is expected.
        Tap,
        // Set down too far from the stroke's start.
        StartFar,
        // Leaves the corridor around the stroke.
        OffCorridor,
        // Stays near the stroke but runs against its direction.
        WrongWay,
        // Right so far, but stops before covering most of the stroke.
        Short,
        // Not near the dot (or a line where a dot is expected).
        NotOnDot,
    };

    // Half the corridor's width, and how far from the start a stroke may set down.
    static constexpr qreal CORRIDOR = 0.35;
    static constexpr qreal START = 0.4;
    // A share of the drawn path may stray out of the corridor (a slip of the finger), but never
    // further than OUTER.
    static constexpr qreal STRAY_SHARE = 0.12;
    static constexpr qreal OUTER = 0.6;
    // The share of the stroke's length the drawn path must pass along; on a short stroke it may
    // stop as far from the end as the corridor is wide.
    static constexpr qreal COVER = 0.8;
    static constexpr qreal SHORT_OF_END = CORRIDOR;
    // Shorter than this, a drawn path is a tap.
    static constexpr qreal TAP = 0.2;
    // A dot: every point of the mark this near the dot.
    static constexpr qreal DOT = 0.4;
    // Both paths are compared as points this far apart.
    static constexpr qreal STEP = 0.05;

    static Verdict judge(const GuideStroke &expected, const QPolygonF &drawn);
    // Too short to be a line.
    static bool isTap(const QPolygonF &drawn);
    static const char *name(Verdict verdict);
};
