#include "strokecheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {
// Paths longer than this many steps are compared at a coarser step.
constexpr int MAX_POINTS = 400;

qreal distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

qreal squared(QPointF a, QPointF b)
{
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

qreal lengthOf(const QPolygonF &path)
{
    qreal length = 0;
    for (qsizetype i = 1; i < path.size(); ++i)
        length += distance(path[i - 1], path[i]);
    return length;
}

// The path as points evenly spaced along it, about step apart, both ends kept.
QPolygonF resample(const QPolygonF &path, qreal length, qreal step)
{
    const int n = std::max(1, int(std::ceil(length / std::max(step, length / (MAX_POINTS - 1)))));
    const qreal spacing = length / n;
    QPolygonF out;
    out.reserve(n + 1);
    out.append(path.first());
    qreal along = 0; // of the current segment's start
    qsizetype seg = 1;
    for (int k = 1; k < n; ++k) {
        const qreal target = k * spacing;
        while (seg < path.size()) {
            const qreal d = distance(path[seg - 1], path[seg]);
            if (along + d >= target && d > 0) {
                const qreal t = (target - along) / d;
                out.append(path[seg - 1] + (path[seg] - path[seg - 1]) * t);
                break;
            }
            along += d;
            ++seg;
        }
    }
    out.append(path.last());
    return out;
}

qreal toPath(QPointF p, const QPolygonF &path)
{
    qreal best = distance(p, path.first());
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QPointF a = path[i - 1], d = path[i] - a;
        const qreal d2 = d.x() * d.x() + d.y() * d.y();
        const qreal t =
            d2 > 0 ? std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / d2, 0.0, 1.0) : 0.0;
        best = std::min(best, distance(p, a + d * t));
    }
    return best;
}

// Whether distances keep to the corridor: a few strays allowed, none far out.
bool keepsToCorridor(const std::vector<qreal> &distances)
{
    qsizetype strays = 0;
    for (qreal d : distances) {
        if (d > StrokeCheck::OUTER)
            return false;
        if (d > StrokeCheck::CORRIDOR)
            ++strays;
    }
    return strays <= StrokeCheck::STRAY_SHARE * qreal(distances.size());
}

struct Pairing {
    // Per drawn point, how far it is from its point of the stroke.
    std::vector<qreal> distances;
    // The stroke's point the last drawn point is paired with.
    qsizetype reached = 0;
};

// Each drawn point paired with a point of the stroke, the pairs moving only forward along the
// stroke (the first within the stroke's start), as close as such pairs can be.
Pairing forwardPairing(const QPolygonF &drawn, const QPolygonF &stroke, qreal spacing)
{
    const qsizetype m = drawn.size(), n = stroke.size();
    constexpr qreal NONE = std::numeric_limits<qreal>::infinity();
    const qsizetype startLimit = std::min<qsizetype>(n - 1, qsizetype(StrokeCheck::START / spacing));
    std::vector<qreal> prev(static_cast<size_t>(n), NONE), cur(static_cast<size_t>(n));
    std::vector<quint16> back(size_t(m * n));
    for (qsizetype j = 0; j <= startLimit; ++j)
        prev[size_t(j)] = squared(drawn[0], stroke[j]);
    for (qsizetype i = 1; i < m; ++i) {
        qreal best = NONE;
        quint16 from = 0;
        for (qsizetype j = 0; j < n; ++j) {
            if (prev[size_t(j)] < best) {
                best = prev[size_t(j)];
                from = quint16(j);
            }
            cur[size_t(j)] = best + squared(drawn[i], stroke[j]);
            back[size_t(i * n + j)] = from;
        }
        std::swap(prev, cur);
    }
    qsizetype j = std::min_element(prev.begin(), prev.end()) - prev.begin();
    Pairing pairing;
    pairing.reached = j;
    pairing.distances.resize(size_t(m));
    for (qsizetype i = m - 1; i >= 0; --i) {
        pairing.distances[size_t(i)] = distance(drawn[i], stroke[j]);
        if (i > 0)
            j = back[size_t(i * n + j)];
    }
    return pairing;
}
} // namespace

StrokeCheck::Verdict StrokeCheck::judge(const GuideStroke &expected, const QPolygonF &drawn)
{
    if (expected.points.isEmpty())
        return Verdict::OffCorridor;
    if (expected.dot) {
        const QPointF dot = expected.points.first();
        const bool near = !drawn.isEmpty() && std::all_of(drawn.begin(), drawn.end(),
                                                          [&](QPointF p) { return distance(p, dot) <= DOT; });
        return near ? Verdict::Right : Verdict::NotOnDot;
    }
    if (isTap(drawn))
        return Verdict::Tap;
    const qreal drawnLength = lengthOf(drawn);
    if (distance(drawn.first(), expected.points.first()) > START)
        return Verdict::StartFar;
    const qreal strokeLength = lengthOf(expected.points);
    const QPolygonF stroke = resample(expected.points, strokeLength, STEP);
    const QPolygonF path = resample(drawn, drawnLength, STEP);
    const Pairing paired = forwardPairing(path, stroke, strokeLength / qreal(stroke.size() - 1));
    if (!keepsToCorridor(paired.distances)) {
        // Near the stroke all along, only not in its order: it ran the wrong way.
        std::vector<qreal> nearest;
        nearest.reserve(size_t(path.size()));
        for (QPointF p : path)
            nearest.push_back(toPath(p, expected.points));
        return keepsToCorridor(nearest) ? Verdict::WrongWay : Verdict::OffCorridor;
    }
    // Most of the stroke passed along: the drawn path came that far in the stroke's order (on a
    // short stroke, up to SHORT_OF_END from its end), and went near that much of it (a small loop
    // at the start of an O comes round to its end).
    const qreal reached = strokeLength * qreal(paired.reached) / qreal(stroke.size() - 1);
    if (reached < strokeLength - std::max((1 - COVER) * strokeLength, SHORT_OF_END))
        return Verdict::Short;
    qsizetype near = 0;
    for (QPointF p : stroke) {
        if (std::any_of(path.begin(), path.end(),
                        [&](QPointF q) { return squared(p, q) <= CORRIDOR * CORRIDOR; }))
            ++near;
    }
    return qreal(near) >= COVER * qreal(stroke.size()) ? Verdict::Right : Verdict::Short;
}

bool StrokeCheck::isTap(const QPolygonF &drawn)
{
    return drawn.isEmpty() || lengthOf(drawn) < TAP;
}

const char *StrokeCheck::name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return "right";
    case Verdict::Tap:
        return "tap";
    case Verdict::StartFar:
        return "start far";
    case Verdict::OffCorridor:
        return "off the corridor";
    case Verdict::WrongWay:
        return "wrong way";
    case Verdict::Short:
        return "short";
    case Verdict::NotOnDot:
        return "not on the dot";
    }
    return "?";
}
