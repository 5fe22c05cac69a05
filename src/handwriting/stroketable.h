#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// One stroke of a letter form, in the stroke table's units: the four writing lines lie at
// y = 0, 1, 2, 3 (y downwards), x to the right, one unit is one line spacing.
struct GuideStroke {
    // Start to end, points about the table's step apart; a dot has one point.
    QPolygonF points;
    bool dot = false;
    // The path's length (0 for a dot).
    qreal length = 0;
    // Centre of the stroke's numbered badge on the picture; its tail ends on points.first().
    QPointF badge;
};

// A letter form's strokes in writing order, and where its tracing picture draws them.
struct LetterGuide {
    QString form;
    // The packaged tracing picture ("Asset/ABC/A.png").
    QString picture;
    // The picture's badge colour.
    QColor colour;
    // The picture's pixel at units (0, 0); a unit is the table's sheetScale() pixels.
    QPointF origin;
    QList<GuideStroke> strokes;
};

// The packaged stroke table (Asset/ABC/strokes.json), written by the content generator from the
// same table that draws the tracing pictures; its schema is documented in
// tools/contentkit/strokedata.py. An unusable file reads as an empty table, so tracing falls
// back to free strokes.
class StrokeTable {
public:
    static constexpr const char *PACKAGED_PATH = "Asset/ABC/strokes.json";
    static constexpr const char *SCHEMA = "murrin.strokes";
    static constexpr int VERSION = 1;

    // The packaged table, read on first use.
    static const StrokeTable &packaged();
    static StrokeTable fromFile(const QString &path);
    // Empty, with error() saying why, unless the text is a whole table of this version.
    static StrokeTable fromJson(const QByteArray &json);

    bool isEmpty() const { return m_forms.isEmpty(); }
    QString error() const { return m_error; }
    QStringList forms() const;
    // Null when the table lacks the form.
    const LetterGuide *guide(const QString &form) const;

    // The tracing pictures' size, and their pixels per unit.
    QSizeF sheetSize() const { return m_sheetSize; }
    qreal sheetScale() const { return m_sheetScale; }
    // The guide's width on the pictures, the badge's radius and its start dot's, in units.
    qreal ink() const { return m_ink; }
    qreal badgeRadius() const { return m_badgeRadius; }
    qreal badgeTip() const { return m_badgeTip; }

    // A point of a form in units, on its picture in pixels.
    QPointF onPicture(const LetterGuide &guide, QPointF units) const
    {
        return guide.origin + units * m_sheetScale;
    }

private:
    static StrokeTable failed(const QString &why);

    QList<LetterGuide> m_forms;
    QString m_error;
    QSizeF m_sheetSize;
    qreal m_sheetScale = 0;
    qreal m_ink = 0;
    qreal m_badgeRadius = 0;
    qreal m_badgeTip = 0;
};
