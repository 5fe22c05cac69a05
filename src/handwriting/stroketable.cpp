/*
 * Turns the stroke JSON into letter guides, all or nothing. fromFile() reads the bytes and
 * fromJson() checks the header, then the sheet and badge sizes, then each form and its strokes.
 * The first fault ends the reading through failed(), which returns a fresh table holding just the
 * reason, so forms already read are dropped and isEmpty() is enough to tell that a table is
 * unusable. packaged() keeps one such table for the whole run, and guide() hands out pointers into
 * it.
 */
#include "stroketable.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "assets.h"

namespace {
bool isNumber(const QJsonValue &v)
{
    // A missing key yields an undefined value, which is not a double, so an absent number is
    // refused here instead of being read as 0.
    return v.isDouble() && std::isfinite(v.toDouble());
}

// [x, y] with both numbers.
bool readPoint(const QJsonValue &v, QPointF *out)
{
    const QJsonArray pair = v.toArray();
    if (!v.isArray() || pair.size() != 2 || !isNumber(pair[0]) || !isNumber(pair[1]))
        return false;
    *out = QPointF(pair[0].toDouble(), pair[1].toDouble());
    return true;
}

bool positive(const QJsonValue &v)
{
    return isNumber(v) && v.toDouble() > 0;
}

// Returns an empty string on success, else the reason. The stroke passed in must be fresh, since
// points are appended and the length is added up; after a failure it may be half filled and has to
// be dropped.
QString readStroke(const QJsonObject &o, GuideStroke *stroke)
{
    const QString kind = o.value(QLatin1String("kind")).toString();
    if (kind != QLatin1String("line") && kind != QLatin1String("dot"))
        return QStringLiteral("kind must be line or dot");
    stroke->dot = kind == QLatin1String("dot");
    const QJsonArray points = o.value(QLatin1String("points")).toArray();
    // A missing or non-array "points" reads as an empty array, so it fails here for both kinds.
    // Past this check points.first() exists, which StrokeCheck and TraceDemo rely on.
    if (stroke->dot ? points.size() != 1 : points.size() < 2)
        return QStringLiteral("a dot has one point, a line two or more");
    stroke->points.reserve(points.size());
    for (const QJsonValue &v : points) {
        QPointF p;
        if (!readPoint(v, &p))
            return QStringLiteral("a point is not [x, y]");
        stroke->points.append(p);
    }
    if (!readPoint(o.value(QLatin1String("badge")), &stroke->badge))
        return QStringLiteral("the badge is not [x, y]");
    // The length as the points run, whatever the file says.
    for (qsizetype i = 1; i < stroke->points.size(); ++i) {
        const QPointF d = stroke->points[i] - stroke->points[i - 1];
        // Points (0, 0), (0, 1), (1, 1) give 1 + 1 = 2. A dot has no second point, so its length
        // stays 0.
        stroke->length += std::hypot(d.x(), d.y());
    }
    // Two or more points may all coincide. Such a line has no direction, and StrokeCheck::judge()
    // would divide by a point spacing of 0.
    if (!stroke->dot && stroke->length <= 0)
        return QStringLiteral("a line of no length");
    return {};
}
} // namespace

const StrokeTable &StrokeTable::packaged()
{
    // The static's initialiser runs once, on the first call, so the file is read and a warning
    // printed at most once per run. A failed read is kept too and not tried again.
    static const StrokeTable table = [] {
        StrokeTable t = fromFile(platform::Assets::path(QString::fromLatin1(PACKAGED_PATH)));
        if (t.isEmpty())
            qWarning().noquote() << "stroke table unusable, tracing draws free strokes:" << t.error();
        return t;
    }();
    return table;
}

StrokeTable StrokeTable::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("%1: %2").arg(path, file.errorString()));
    StrokeTable t = fromJson(file.readAll());
    // Parse errors don't know their source, so the path is put in front: "path: form B: stroke 2:
    // ...".
    if (!t.m_error.isEmpty())
        t.m_error = path + QStringLiteral(": ") + t.m_error;
    return t;
}

StrokeTable StrokeTable::failed(const QString &why)
{
    StrokeTable t;
    t.m_error = why;
    return t;
}

StrokeTable StrokeTable::fromJson(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failed(
            QStringLiteral("not JSON: %1 at %2").arg(parseError.errorString()).arg(parseError.offset));
    const QJsonObject root = doc.object();
    // A root that is not an object reads as an empty one and fails here. A version that is absent,
    // not a number or not whole becomes -1, which never matches.
    if (root.value(QLatin1String("schema")).toString() != QLatin1String(SCHEMA) ||
        root.value(QLatin1String("version")).toInt(-1) != VERSION)
        return failed(QStringLiteral("not a stroke table of version %1").arg(VERSION));
    const QJsonObject sheet = root.value(QLatin1String("sheet")).toObject();
    const QJsonObject badge = root.value(QLatin1String("badge")).toObject();
    for (const QJsonValue &v : {sheet.value(QLatin1String("width")), sheet.value(QLatin1String("height")),
                                sheet.value(QLatin1String("scale")), sheet.value(QLatin1String("ink")),
                                badge.value(QLatin1String("radius")), badge.value(QLatin1String("tip"))}) {
        if (!positive(v))
            return failed(
                QStringLiteral("the sheet's size and scale and the badge's radii must be positive"));
    }
    StrokeTable t;
    t.m_sheetSize = QSizeF(sheet.value(QLatin1String("width")).toDouble(),
                           sheet.value(QLatin1String("height")).toDouble());
    t.m_sheetScale = sheet.value(QLatin1String("scale")).toDouble();
    t.m_ink = sheet.value(QLatin1String("ink")).toDouble();
    t.m_badgeRadius = badge.value(QLatin1String("radius")).toDouble();
    t.m_badgeTip = badge.value(QLatin1String("tip")).toDouble();
    const QJsonArray forms = root.value(QLatin1String("forms")).toArray();
    for (const QJsonValue &fv : forms) {
        const QJsonObject f = fv.toObject();
        LetterGuide guide;
        guide.form = f.value(QLatin1String("form")).toString();
        guide.picture = f.value(QLatin1String("picture")).toString();
        guide.colour = QColor::fromString(f.value(QLatin1String("colour")).toString());
        const QString where = QStringLiteral("form %1: ").arg(guide.form);
        if (guide.form.size() != 1 || guide.picture.isEmpty() || !guide.colour.isValid())
            return failed(where + QStringLiteral("needs a one-letter form, a picture and a colour"));
        // guide() returns the first match, so a second entry for the same form could never be
        // reached. The comparison is case-sensitive: "A" and "a" are separate forms.
        if (t.guide(guide.form))
            return failed(where + QStringLiteral("twice"));
        if (!readPoint(f.value(QLatin1String("origin")), &guide.origin))
            return failed(where + QStringLiteral("the origin is not [x, y]"));
        const QJsonArray strokes = f.value(QLatin1String("strokes")).toArray();
        if (strokes.isEmpty())
            return failed(where + QStringLiteral("no strokes"));
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            GuideStroke stroke;
            const QString why = readStroke(strokes[i].toObject(), &stroke);
            // Strokes are counted from 1 in the message, so index 0 is reported as stroke 1.
            if (!why.isEmpty())
                return failed(where + QStringLiteral("stroke %1: ").arg(i + 1) + why);
            guide.strokes.append(std::move(stroke));
        }
        t.m_forms.append(std::move(guide));
    }
    if (t.m_forms.isEmpty())
        return failed(QStringLiteral("no forms"));
    return t;
}

QStringList StrokeTable::forms() const
{
    QStringList out;
    for (const LetterGuide &g : m_forms)
        out.append(g.form);
    return out;
}

// The pointer leads into m_forms and holds only while this table lives unchanged; one from
// packaged() lasts for the run.
const LetterGuide *StrokeTable::guide(const QString &form) const
{
    for (const LetterGuide &g : m_forms) {
        if (g.form == form)
            return &g;
    }
    return nullptr;
}
