#pragma once
// Traces of a stroke as a young child makes them, seeded so a failing try can be replayed: the
// path at an uneven pace, wandering off it smoothly by about a tenth of a line spacing, with a
// small tremor, ending a little short or a little past; a dot is a tap near it. In the stroke
// table's units.

#include <QLineF>
#include <QPolygonF>
#include <QRandomGenerator>
#include <cmath>

#include "stroketable.h"
#include "tracedemo.h"

namespace childtrace {

inline qreal gauss(QRandomGenerator &random)
{
    const qreal u = std::max(random.generateDouble(), 1e-12), v = random.generateDouble();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * M_PI * v);
}

// The point at a distance along the stroke; past its end, straight on.
inline QPointF along(const GuideStroke &stroke, qreal distance)
{
    if (distance <= stroke.length)
        return TraceDemo::pointAt(stroke, distance / stroke.length);
    const QPolygonF &p = stroke.points;
    const QLineF last(p[p.size() - 2], p.last());
    return p.last() + (last.p2() - last.p1()) / last.length() * (distance - stroke.length);
}

// wander: the wandering's size (its root mean square on each axis).
inline QPolygonF wobbly(const GuideStroke &stroke, QRandomGenerator &random, qreal wander = 0.1)
{
    if (stroke.dot) {
        const QPointF at = stroke.points.first() + QPointF(gauss(random), gauss(random)) * wander;
        if (random.bounded(2) == 0)
            return {at};
        return {at, at + QPointF(gauss(random), gauss(random)) * 0.03};
    }
    // Three slow waves on each axis along the path.
    struct Wave {
        qreal amplitude, perUnit, phase;
    };
    Wave waves[2][3];
    for (auto &axis : waves) {
        for (Wave &w : axis)
            w = {wander * std::sqrt(2.0 / 3) * (0.6 + 0.8 * random.generateDouble()),
                 0.3 + 0.9 * random.generateDouble(), 2 * M_PI * random.generateDouble()};
    }
    const auto off = [&](int axis, qreal s) {
        qreal v = 0;
        for (const Wave &w : waves[axis])
            v += w.amplitude * std::sin(2 * M_PI * w.perUnit * s + w.phase);
        return v;
    };
    // A little short of the end, or a little past it.
    const qreal end = stroke.length * (0.94 + 0.06 * random.generateDouble()) +
                      (random.bounded(2) ? 0.08 * random.generateDouble() : 0);
    // Finger samples a sixtieth of a second apart at about 1.5 units a second, the pace drifting
    // between 0.4 and 1.6 of that.
    QPolygonF path;
    qreal pace = 1;
    for (qreal s = 0;; s += 0.025 * pace) {
        const qreal at = std::min(s, end);
        path << along(stroke, at) +
                    QPointF(off(0, at) + 0.01 * gauss(random), off(1, at) + 0.01 * gauss(random));
        if (at >= end)
            break;
        pace = std::clamp(pace + 0.15 * gauss(random), 0.4, 1.6);
    }
    return path;
}

} // namespace childtrace
