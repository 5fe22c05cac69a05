// The checking rules and the demonstration's timeline on strokes made for the purpose, in the
// stroke table's units: where each rule draws its line.
#include <QTest>
#include <cmath>

#include "strokecheck.h"
#include "tracedemo.h"

namespace {
using Verdict = StrokeCheck::Verdict;

// Points run from one end to the other with both ends included, since i / (points - 1) goes from 0
// to 1. It needs at least two points: with one, the share would be 0 / 0. The default 51 over two
// units puts a point every 0.04.
GuideStroke line(QPointF from, QPointF to, int points = 51)
{
    GuideStroke s;
    for (int i = 0; i < points; ++i)
        s.points << from + (to - from) * (qreal(i) / (points - 1));
    s.length = QLineF(from, to).length();
    return s;
}

// A circle from its top, anticlockwise on the page (leftwards first), as an O is written.
GuideStroke circle(qreal r = 0.5, QPointF centre = {1, 1})
{
    GuideStroke s;
    for (int i = 0; i <= 120; ++i) {
        // The minus on the sine is there because y grows down the page. Step 0 is the top, step 30
        // (a = pi) the leftmost point, and step 120 comes back onto step 0, so the path is closed
        // to within rounding.
        const qreal a = M_PI / 2 + 2 * M_PI * i / 120;
        s.points << centre + QPointF(r * std::cos(a), -r * std::sin(a));
    }
    // Sums the chords, so the length belongs to the polygon itself and comes out slightly under 2
    // * pi * r.
    for (qsizetype i = 1; i < s.points.size(); ++i)
        s.length += QLineF(s.points[i - 1], s.points[i]).length();
    return s;
}

GuideStroke dot(QPointF at)
{
    GuideStroke s;
    s.points << at;
    s.dot = true;
    return s;
}

QPolygonF shifted(const GuideStroke &s, QPointF by)
{
    return s.points.translated(by);
}

// The stroke's first share of its length.
QPolygonF firstPart(const GuideStroke &s, qreal share)
{
    // Uses the demonstration's own cutting, so the Short and tiny mark rows below also depend on
    // partOf; demonstrationTimeline checks that one directly.
    return TraceDemo::partOf(s, share);
}

QPolygonF reversed(const GuideStroke &s)
{
    return QPolygonF(QList<QPointF>(s.points.rbegin(), s.points.rend()));
}

// The stroke with the points from..to (shares of the path's points) pushed sideways.
QPolygonF slipped(const GuideStroke &s, qreal from, qreal to, QPointF by)
{
    QPolygonF out = s.points;
    // The indices are truncated and the end is exclusive. With 51 points, 0.5 to 0.55 moves points
    // 25, 26 and 27, while a share of 1 reaches the last point.
    for (qsizetype i = qsizetype(from * out.size()); i < qsizetype(to * out.size()); ++i)
        out[i] += by;
    return out;
}
} // namespace

// Test data columns and QFETCH carry their values as meta types, so GuideStroke has to be declared
// as one.
Q_DECLARE_METATYPE(GuideStroke)

class TestStrokeCheck : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data()
    {
        QTest::addColumn<GuideStroke>("expected");
        QTest::addColumn<QPolygonF>("drawn");
        QTest::addColumn<Verdict>("verdict");
        const GuideStroke down = line({0, 0}, {0, 2});
        const qreal c = StrokeCheck::CORRIDOR;
        QTest::newRow("exact") << down << down.points << Verdict::Right;
        // Offsets are multiples of the checker's own limits, so these rows follow when a limit is
        // tuned. The next row also needs 1.1 * CORRIDOR to stay within START, or the verdict would
        // become StartFar.
        QTest::newRow("just inside the corridor") << down << shifted(down, {0.95 * c, 0}) << Verdict::Right;
        QTest::newRow("beside the corridor") << down << shifted(down, {1.1 * c, 0}) << Verdict::OffCorridor;
        QTest::newRow("set down beside")
            << down << shifted(down, {1.1 * StrokeCheck::START, 0}) << Verdict::StartFar;
        QTest::newRow("set down too high")
            << down << shifted(down, {0, -1.1 * StrokeCheck::START}) << Verdict::StartFar;
        QTest::newRow("reversed") << down << reversed(down) << Verdict::StartFar;
        QTest::newRow("drifts out") << down << slipped(down, 0.4, 1, {1.5 * c, 0}) << Verdict::OffCorridor;
        // Three of the 51 points leave the corridor and are forgiven. The next row moves the same
        // three points past OUTER, where even a brief slip fails.
        QTest::newRow("a short slip") << down << slipped(down, 0.5, 0.55, {1.3 * c, 0}) << Verdict::Right;
        QTest::newRow("a slip too far")
            << down << slipped(down, 0.5, 0.55, {1.1 * StrokeCheck::OUTER, 0}) << Verdict::OffCorridor;
        QTest::newRow("stops at 70%") << down << firstPart(down, 0.7) << Verdict::Short;
        QTest::newRow("stops at 90%") << down << firstPart(down, 0.9) << Verdict::Right;
        QTest::newRow("a tap") << down << QPolygonF{QPointF(0, 0)} << Verdict::Tap;
        QTest::newRow("a tiny mark") << down << firstPart(down, 0.05) << Verdict::Tap;
        QTest::newRow("nothing") << down << QPolygonF() << Verdict::Tap;
        // Down and back up again: it starts right but turns against the stroke.
        QPolygonF there = firstPart(down, 0.5);
        QPolygonF back = there;
        // The loop repeats the turning point and climbs to the start. One unit down and one up
        // make two, the full length of the stroke, so drawn length alone could not tell this from
        // a finished stroke.
        for (qsizetype i = there.size() - 1; i >= 0; --i)
            back << there[i];
        QTest::newRow("back the way it came") << down << back << Verdict::WrongWay;

        const GuideStroke o = circle();
        QTest::newRow("O") << o << o.points << Verdict::Right;
        // Reversing a closed circle leaves its start at the top, so the start rule cannot catch it
        // as it does for the straight line; the direction has to.
        QTest::newRow("O the other way round") << o << reversed(o) << Verdict::WrongWay;
        QTest::newRow("O half way") << o << firstPart(o, 0.5) << Verdict::Short;
        // The smaller radius and the upward shift cancel at the top: 1 - 1.2c - (0.5 - 1.2c) =
        // 0.5, the O's own start. From there the loop falls away from the O, to a gap of 2.4c at
        // the bottom, so it closes without having gone round.
        QTest::newRow("a small loop at the O's start")
            << o << circle(0.5 - 1.2 * c).points.translated(0, -1.2 * c) << Verdict::Short;

        const GuideStroke d = dot({0.5, 0.5});
        QTest::newRow("dot tapped") << d << QPolygonF{QPointF(0.5, 0.5)} << Verdict::Right;
        QTest::newRow("dot tapped nearby")
            << d << QPolygonF{QPointF(0.5 + 0.9 * StrokeCheck::DOT, 0.5)} << Verdict::Right;
        // A dab about 0.16 long still counts as a dot, while the one-unit line below fails
        // although it starts exactly on the dot.
        QTest::newRow("dot dabbed") << d << QPolygonF{QPointF(0.45, 0.5), QPointF(0.6, 0.55)}
                                    << Verdict::Right;
        QTest::newRow("dot missed") << d << QPolygonF{QPointF(0.5, 0.5 + 1.1 * StrokeCheck::DOT)}
                                    << Verdict::NotOnDot;
        QTest::newRow("a line for a dot") << d << line({0.5, 0.5}, {0.5, 1.5}).points << Verdict::NotOnDot;
        QTest::newRow("no dot") << d << QPolygonF() << Verdict::NotOnDot;
    }
    void verdicts()
    {
        QFETCH(GuideStroke, expected);
        QFETCH(QPolygonF, drawn);
        QFETCH(Verdict, verdict);
        const Verdict got = StrokeCheck::judge(expected, drawn);
        // The message gives the verdict that judge returned, which a bare comparison would not
        // show.
        QVERIFY2(got == verdict, StrokeCheck::name(got));
    }

    // Sparse or dense finger samples give the same verdict.
    void samplingDoesNotMatter()
    {
        // With two guide points, the middle of the drawn line is about one unit from either of
        // them, so distances must be taken to the path between points. The 0.1 offset stays inside
        // the corridor, and ending at 1.2 of 2 is 60%, which is Short.
        for (int points : {2, 5, 400}) {
            const GuideStroke down = line({0, 0}, {0, 2}, points);
            QCOMPARE(StrokeCheck::judge(down, line({0.1, 0}, {0.1, 2}, 3).points), Verdict::Right);
            QCOMPARE(StrokeCheck::judge(down, line({0.1, 0}, {0.1, 2}, 900).points), Verdict::Right);
            QCOMPARE(StrokeCheck::judge(down, line({0.1, 0}, {0.1, 1.2}, 900).points), Verdict::Short);
        }
    }

    // The demonstration: each stroke waits, is drawn at the child's pace and lifts; then a hold.
    void demonstrationTimeline()
    {
        LetterGuide guide;
        guide.strokes = {line({0, 0}, {0, 2}), dot({1, 1}), line({0, 1}, {1.4, 1})};
        const TraceDemo all(&guide, 0, 2);
        const int first = TraceDemo::drawMs(guide.strokes[0]);
        QCOMPARE(first, int(std::lround(1000 * 2 / TraceDemo::SPEED)));
        QCOMPARE(TraceDemo::drawMs(guide.strokes[1]), TraceDemo::DOT_MS);
        // Every stroke, the dot included, has its own lead and gap; the hold is added once, at the
        // end.
        QCOMPARE(all.spanMs(), 3 * (TraceDemo::LEAD_MS + TraceDemo::GAP_MS) + first + TraceDemo::DOT_MS +
                                   TraceDemo::drawMs(guide.strokes[2]) + TraceDemo::HOLD_MS);

        TraceDemo::At at = all.at(0);
        QCOMPARE(at.stroke, 0);
        QVERIFY(!at.penDown);
        QCOMPARE(at.tip, QPointF(0, 0));
        // Dividing by 2.0 keeps the half millisecond when first is odd; an integer division would
        // miss the 1e-9 tolerance.
        at = all.at(TraceDemo::LEAD_MS + first / 2.0);
        QVERIFY(at.penDown);
        QVERIFY(qAbs(at.fraction - 0.5) < 1e-9);
        QVERIFY(QLineF(at.tip, QPointF(0, 1)).length() < 1e-9);
        // In the gap the finished stroke stays current with the pen up; the number moves on when
        // the gap is over, and the tip then waits at the next start.
        at = all.at(TraceDemo::LEAD_MS + first + 1);
        QCOMPARE(at.stroke, 0);
        QVERIFY(!at.penDown);
        QCOMPARE(at.fraction, 1.0);
        at = all.at(TraceDemo::LEAD_MS + first + TraceDemo::GAP_MS + 1);
        QCOMPARE(at.stroke, 1);
        QCOMPARE(at.tip, QPointF(1, 1));
        // Past the end the last state is held; the timeline does not wrap round to the first
        // stroke.
        at = all.at(all.spanMs() + 1000);
        QCOMPARE(at.stroke, 2);
        QCOMPARE(at.fraction, 1.0);
        QCOMPARE(at.tip, QPointF(1.4, 1));

        // One stroke again, alone.
        const TraceDemo again(&guide, 2, 2);
        // Stroke numbers stay those of the guide, not counted from the start of the range. Below,
        // a last stroke of 9 is cut back to 2, the guide's final index.
        QCOMPARE(again.at(0).stroke, 2);
        QCOMPARE(again.spanMs(), TraceDemo::LEAD_MS + TraceDemo::drawMs(guide.strokes[2]) +
                                     TraceDemo::GAP_MS + TraceDemo::HOLD_MS);
        QVERIFY(!TraceDemo(nullptr, 0, 0).isValid());
        QCOMPARE(TraceDemo(&guide, 0, 9).last(), 2);

        // Part of a stroke: its start, as far along as asked.
        const QPolygonF half = TraceDemo::partOf(guide.strokes[0], 0.5);
        QCOMPARE(half.first(), QPointF(0, 0));
        QVERIFY(QLineF(half.last(), QPointF(0, 1)).length() < 1e-9);
        // A share of 0 still yields the starting point, so a caller can use first() and last() on
        // it.
        QCOMPARE(TraceDemo::partOf(guide.strokes[0], 0).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStrokeCheck)
#include "tst_strokecheck.moc"
