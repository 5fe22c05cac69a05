// The packaged stroke table as the app reads it: every letter form, its strokes in writing
// order on the four writing lines, and its tracing picture drawing them where the table says;
// a damaged table reads as empty, with the reason.
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <functional>

#include "assets.h"
#include "stroketable.h"

namespace {
QStringList stripOrder()
{
    QStringList forms;
    // Gives A, a, B, b and so on to Z, z: 52 forms. The table must list its forms in exactly this
    // order, as forms() is compared with it whole.
    for (char c = 'A'; c <= 'Z'; ++c)
        forms << QString(QChar(c)) << QString(QChar(c + ('a' - 'A')));
    return forms;
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    // Each channel is compared separately, with the tolerance itself still counting as near; alpha
    // is ignored.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QJsonObject packagedJson()
{
    QFile file(platform::Assets::path(QString::fromLatin1(StrokeTable::PACKAGED_PATH)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The packaged document with one change made to it.
QByteArray changed(const std::function<void(QJsonObject &)> &change)
{
    // The file is read afresh on every call, so one row's damage cannot carry over into another.
    QJsonObject root = packagedJson();
    change(root);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The first stroke of the first form, changed.
QByteArray firstStrokeChanged(const std::function<void(QJsonObject &)> &change)
{
    return changed([&](QJsonObject &root) {
        // toArray() and toObject() return copies, so each level has to be stored back into its
        // parent, from the stroke outwards. Leave out one step and the document would stay
        // undamaged.
        QJsonArray forms = root[QLatin1String("forms")].toArray();
        QJsonObject form = forms[0].toObject();
        QJsonArray strokes = form[QLatin1String("strokes")].toArray();
        QJsonObject stroke = strokes[0].toObject();
        change(stroke);
        strokes[0] = stroke;
        form[QLatin1String("strokes")] = strokes;
        forms[0] = form;
        root[QLatin1String("forms")] = forms;
    });
}
} // namespace

class TestStrokeTable : public QObject {
    Q_OBJECT

private slots:
    void packagedTableHoldsEveryFormInWritingOrder()
    {
        const StrokeTable &table = StrokeTable::packaged();
        QVERIFY2(!table.isEmpty(), qPrintable(table.error()));
        QCOMPARE(table.forms(), stripOrder());
        QCOMPARE(table.sheetSize(), QSizeF(800, 600));
        // The scale is in picture pixels per table unit: the A below, two units high, takes 264
        // pixels.
        QCOMPARE(table.sheetScale(), 132.0);

        // A: down-left from the apex, down-right from the apex, then the bar left to right.
        const LetterGuide *a = table.guide(QStringLiteral("A"));
        QVERIFY(a);
        QCOMPARE(a->picture, QStringLiteral("Asset/ABC/A.png"));
        QCOMPARE(a->strokes.size(), 3);
        QCOMPARE(a->strokes[0].points.first(), QPointF(0.7, 0));
        QCOMPARE(a->strokes[0].points.last(), QPointF(0, 2));
        QCOMPARE(a->strokes[1].points.last(), QPointF(1.4, 2));
        QVERIFY(a->strokes[2].points.first().x() < a->strokes[2].points.last().x());
        // For the A's first stroke the straight distance is sqrt(0.49 + 4), about 2.119; the
        // tolerance leaves room for rounding along the path.
        QVERIFY(qAbs(a->strokes[0].length - std::hypot(0.7, 2.0)) < 1e-3);
        // i: its stem, then its dot; O: one stroke that comes round to its start.
        const LetterGuide *i = table.guide(QStringLiteral("i"));
        // A failed QVERIFY returns from the test, so the null and size checks guard the indexing
        // that follows.
        QVERIFY(i && i->strokes.size() == 2);
        QVERIFY(!i->strokes[0].dot && i->strokes[1].dot);
        QCOMPARE(i->strokes[1].points.size(), 1);
        // The picture's name comes from the table and cannot be derived from the form: i uses
        // 0I.png while A uses A.png.
        QCOMPARE(i->picture, QStringLiteral("Asset/ABC/0I.png"));
        const LetterGuide *o = table.guide(QStringLiteral("O"));
        QVERIFY(o && o->strokes.size() == 1);
        QVERIFY(QLineF(o->strokes[0].points.first(), o->strokes[0].points.last()).length() < 1e-3);
        // An unknown or empty form gives a null pointer, so callers must test the result before
        // using it.
        QVERIFY(!table.guide(QStringLiteral("1")));
        QVERIFY(!table.guide(QString()));

        for (const LetterGuide *g : {a, i, o}) {
            for (const GuideStroke &s : g->strokes) {
                for (QPointF p : s.points)
                    QVERIFY(p.y() >= 0 && p.y() <= 3);
            }
        }
    }

    // On every tracing picture, each stroke's start has its badge's colour (the dot at the end
    // of the badge's tail) and the badge itself stands where the table says, clear of the others.
    void picturesDrawTheBadgesOnTheStarts()
    {
        const StrokeTable &table = StrokeTable::packaged();
        // The badge radius is stored in table units; multiplying by the scale turns it into pixels
        // for sampling the picture.
        const qreal r = table.badgeRadius() * table.sheetScale();
        for (const QString &form : table.forms()) {
            const LetterGuide *g = table.guide(form);
            const QImage picture(platform::Assets::path(g->picture));
            QVERIFY2(!picture.isNull(), qPrintable(g->picture));
            // onPicture gives positions on a sheet of this size, so a picture of another size
            // would be sampled in the wrong places.
            QCOMPARE(QSizeF(picture.size()), table.sheetSize());
            for (qsizetype k = 0; k < g->strokes.size(); ++k) {
                const GuideStroke &s = g->strokes[k];
                const QString what = QStringLiteral("%1 stroke %2").arg(form).arg(k + 1);
                const QPoint start = table.onPicture(*g, s.points.first()).toPoint();
                QVERIFY2(near(picture.pixelColor(start), g->colour, 24), qPrintable(what));
                // The badge's disc: its colour around the number.
                const QPointF centre = table.onPicture(*g, s.badge);
                int coloured = 0;
                // Twelve samples, one every 30 degrees, lie on a ring at 0.8 of the radius,
                // outside the number and inside the rim. Ten must match, so two may land on
                // something else drawn there.
                for (int deg = 0; deg < 360; deg += 30) {
                    const QPointF at =
                        centre +
                        0.8 * r * QPointF(qCos(qDegreesToRadians(deg)), qSin(qDegreesToRadians(deg)));
                    coloured += near(picture.pixelColor(at.toPoint()), g->colour, 24) ? 1 : 0;
                }
                QVERIFY2(coloured >= 10, qPrintable(what + QStringLiteral(": %1").arg(coloured)));
                // Looking back at earlier strokes tests each pair once. Centres two radii apart
                // mean discs that at most touch; both sides are in table units, so no scale is
                // needed.
                for (qsizetype j = 0; j < k; ++j)
                    QVERIFY2(QLineF(g->strokes[j].badge, s.badge).length() >= 2 * table.badgeRadius(),
                             qPrintable(what));
            }
        }
    }

    void damagedTablesReadAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Each reason is a fragment expected somewhere in the error text. Apart from the first,
        // every row starts from the packaged document and breaks one thing, so the error can come
        // from that change alone.
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{\"schema\": ") << "not JSON";
        QTest::newRow("other schema")
            << changed([](QJsonObject &r) { r[QLatin1String("schema")] = QStringLiteral("fonts"); })
            << "not a stroke table";
        // A later version is refused with the same message as a foreign schema; the reader does
        // not try to make sense of it.
        QTest::newRow("newer version")
            << changed([](QJsonObject &r) { r[QLatin1String("version")] = 2; }) << "not a stroke table";
        QTest::newRow("no scale") << changed([](QJsonObject &r) {
            QJsonObject sheet = r[QLatin1String("sheet")].toObject();
            sheet.remove(QLatin1String("scale"));
            r[QLatin1String("sheet")] = sheet;
        }) << "must be positive";
        QTest::newRow("no forms") << changed([](QJsonObject &r) { r[QLatin1String("forms")] = QJsonArray(); })
                                  << "no forms";
        QTest::newRow("a form twice") << changed([](QJsonObject &r) {
            QJsonArray forms = r[QLatin1String("forms")].toArray();
            // Appends a copy of the first form, A, so both entries are valid on their own and the
            // repetition is what gets refused.
            forms.append(forms[0]);
            r[QLatin1String("forms")] = forms;
        }) << "form A: twice";
        // One message covers both mismatches: a line with a single point here, and a dot with many
        // in the next row. It counts strokes from 1, though the helper changed index 0.
        QTest::newRow("line of one point") << firstStrokeChanged([](QJsonObject &s) {
            s[QLatin1String("points")] = QJsonArray{QJsonArray{0.5, 0.5}};
        }) << "stroke 1: a dot has one point";
        QTest::newRow("dot of many points")
            << firstStrokeChanged([](QJsonObject &s) { s[QLatin1String("kind")] = QStringLiteral("dot"); })
            << "stroke 1: a dot has one point";
        QTest::newRow("text for a number") << firstStrokeChanged([](QJsonObject &s) {
            QJsonArray points = s[QLatin1String("points")].toArray();
            // The text would convert cleanly to 0.5, yet it is refused: a coordinate has to be a
            // JSON number.
            points[1] = QJsonArray{QStringLiteral("0.5"), 1};
            s[QLatin1String("points")] = points;
        }) << "not [x, y]";
        QTest::newRow("no badge") << firstStrokeChanged([](QJsonObject &s) {
            s.remove(QLatin1String("badge"));
        }) << "badge";
        QTest::newRow("line of no length") << firstStrokeChanged([](QJsonObject &s) {
            // Two equal points satisfy the point count for a line, so this row gets past that rule
            // and reaches the one about length.
            s[QLatin1String("points")] = QJsonArray{QJsonArray{0.5, 0.5}, QJsonArray{0.5, 0.5}};
        }) << "no length";
    }
    void damagedTablesReadAsEmpty()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        const StrokeTable table = StrokeTable::fromJson(json);
        QVERIFY(table.isEmpty());
        // One bad stroke discards the whole table. The lookup for A returns null even in rows
        // where the rest of the document is intact.
        QVERIFY(!table.guide(QStringLiteral("A")));
        QVERIFY2(table.error().contains(reason), qPrintable(table.error()));
    }

    void missingFileReadsAsEmpty()
    {
        const StrokeTable table = StrokeTable::fromFile(QStringLiteral("/nonexistent/strokes.json"));
        QVERIFY(table.isEmpty());
        // The error names the path that was tried, so a failed load can be traced to its file.
        QVERIFY(table.error().contains(QLatin1String("/nonexistent/strokes.json")));
        // The packaged document, read as a file, is the packaged table.
        const StrokeTable again =
            StrokeTable::fromFile(platform::Assets::path(QString::fromLatin1(StrokeTable::PACKAGED_PATH)));
        QCOMPARE(again.forms(), stripOrder());
    }
};

// No GUI application is created: QImage and QColor work without one, so the test runs with no
// display.
QTEST_GUILESS_MAIN(TestStrokeTable)
#include "tst_stroketable.moc"
