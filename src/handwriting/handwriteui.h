#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "strokecheck.h"
#include "stroketable.h"
#include "tracedemo.h"

// The tracing canvas: a finger draws thick round-capped strokes over a faint white backing that
// lets the letter picture show through. One stroke per touch, straight segments to each reported
// position; strokes stay until clearAll(). Only the first finger draws.
//
// Given the letter form it lies over (and the stroke table has it), the canvas also guides: each
// finished stroke is checked against the stroke expected next. A right one snaps onto the guide
// in rightColor; a wrong one fades away (the look turns fadeOpacity) and the expected start is
// shown; three wrong tries in a row show that stroke again. When the letter opens, and on
// showMe(), a demonstration draws the strokes in order (the look turns demoClock); a press on
// the canvas stops it. The canvas lies exactly over the letter's picture.
class HandWriteUi : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor pencolor READ pencolor CONSTANT)
    // The width of the view the canvas is shown in, in the canvas's own units; the pen is 0.025
    // of it (16 on a 640-wide phone).
    Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY pensizeChanged)
    Q_PROPERTY(qreal pensize READ pensize NOTIFY pensizeChanged)
    // Between a press and its release (or a clearAll() that ends the stroke).
    Q_PROPERTY(bool isdown READ isdown NOTIFY isdownChanged)
    // The backing has been painted.
    Q_PROPERTY(bool hasDraw READ hasDraw NOTIFY hasDrawChanged)
    // Strokes on the canvas (a press without a move counts, and draws nothing; a fading stroke
    // counts until it has faded), and their points.
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY strokesChanged)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY strokesChanged)

    // The letter form traced ("A", "a", ...); empty: free strokes only.
    Q_PROPERTY(QString letter READ letter WRITE setLetter NOTIFY letterChanged)
    // The stroke table holds the letter: strokes are checked.
    Q_PROPERTY(bool guided READ guided NOTIFY letterChanged)
    Q_PROPERTY(int strokeTotal READ strokeTotal NOTIFY letterChanged)
    // The stroke expected next (0 first; strokeTotal once traced), and wrong tries in a row at it.
    Q_PROPERTY(int nextStroke READ nextStroke NOTIFY progressChanged)
    Q_PROPERTY(int wrongTries READ wrongTries NOTIFY progressChanged)
    // Every stroke traced right since the letter opened or was cleared.
    Q_PROPERTY(bool traced READ traced NOTIFY progressChanged)
    // After a wrong stroke: where the expected stroke starts, in canvas coordinates.
    Q_PROPERTY(bool hintVisible READ hintVisible NOTIFY progressChanged)
    Q_PROPERTY(QPointF hintPoint READ hintPoint NOTIFY guideMoved)
    // The numbered badges' centres in canvas coordinates, their radius, their colour.
    Q_PROPERTY(QVariantList badges READ badges NOTIFY guideMoved)
    Q_PROPERTY(qreal badgeRadius READ badgeRadius NOTIFY guideMoved)
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY letterChanged)

    // The demonstration: running, the stroke it shows (its number lit, -1 when none), whether
    // the pencil is on the paper and where, and its length in milliseconds.
    Q_PROPERTY(bool demoRunning READ demoRunning NOTIFY demoChanged)
    Q_PROPERTY(int demoStroke READ demoStroke NOTIFY demoMoved)
    Q_PROPERTY(bool demoPenDown READ demoPenDown NOTIFY demoMoved)
    Q_PROPERTY(QPointF demoTip READ demoTip NOTIFY demoMoved)
    Q_PROPERTY(int demoSpan READ demoSpan NOTIFY demoChanged)
    // Turned by the look's animation: milliseconds into the demonstration, and the trail's
    // opacity as it goes.
    Q_PROPERTY(qreal demoClock READ demoClock WRITE setDemoClock NOTIFY demoMoved)
    Q_PROPERTY(qreal demoFade READ demoFade WRITE setDemoFade NOTIFY demoMoved)
    // A wrong stroke fading away, and its opacity (turned by the look).
    Q_PROPERTY(bool fading READ fading NOTIFY strokesChanged)
    Q_PROPERTY(qreal fadeOpacity READ fadeOpacity WRITE setFadeOpacity NOTIFY fadeOpacityChanged)
    // The look's colours of a right stroke and of the demonstration's trail.
    Q_PROPERTY(QColor rightColor READ rightColor WRITE setRightColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor trailColor READ trailColor WRITE setTrailColor NOTIFY colorsChanged)
public:
    static constexpr QRgb PEN_COLOR = 0x4E73D1;
    static constexpr qreal PEN_SHARE = 0.025;
    // The backing: white at 20 % opacity.
    static constexpr int BACKING_ALPHA = 51;
    // Wrong tries in a row after which the stroke is shown again.
    static constexpr int SHOW_AGAIN_AFTER = 3;

    explicit HandWriteUi(QQuickItem *parent = nullptr);

    QColor pencolor() const { return QColor::fromRgb(PEN_COLOR); }
    qreal viewWidth() const { return m_viewWidth; }
    void setViewWidth(qreal width);
    qreal pensize() const { return PEN_SHARE * m_viewWidth; }
    bool isdown() const { return m_isdown; }
    bool hasDraw() const { return m_hasDraw; }
    int strokeCount() const { return int(m_strokes.size()) + (m_fading ? 1 : 0); }
    int pointCount() const;

    QString letter() const { return m_letter; }
    void setLetter(const QString &letter);
    bool guided() const { return m_guide != nullptr; }
    int strokeTotal() const { return m_guide ? int(m_guide->strokes.size()) : 0; }
    int nextStroke() const { return m_next; }
    int wrongTries() const { return m_wrongTries; }
    bool traced() const { return m_guide && m_next >= strokeTotal(); }
    bool hintVisible() const { return m_hint && !traced(); }
    QPointF hintPoint() const;
    QVariantList badges() const;
    qreal badgeRadius() const;
    QColor badgeColor() const { return m_guide ? m_guide->colour : QColor(); }

    bool demoRunning() const { return m_demoRunning; }
    int demoStroke() const { return m_demoRunning ? m_demoAt.stroke : -1; }
    bool demoPenDown() const { return m_demoRunning && m_demoAt.penDown; }
    QPointF demoTip() const { return toCanvas(m_demoAt.tip); }
    int demoSpan() const { return m_demo.spanMs(); }
    qreal demoClock() const { return m_demoClock; }
    void setDemoClock(qreal ms);
    qreal demoFade() const { return m_demoFade; }
    void setDemoFade(qreal opacity);
    bool fading() const { return m_fading.has_value(); }
    qreal fadeOpacity() const { return m_fadeOpacity; }
    void setFadeOpacity(qreal opacity);
    QColor rightColor() const { return m_rightColor; }
    void setRightColor(const QColor &color);
    QColor trailColor() const { return m_trailColor; }
    void setTrailColor(const QColor &color);

    // The stroke table's units and the canvas's coordinates (the canvas covers the picture).
    QPointF toCanvas(QPointF units) const;
    QPointF toUnits(QPointF canvas) const;
    const LetterGuide *guide() const { return m_guide; }
    // How a path drawn on the canvas would be judged as the next stroke.
    StrokeCheck::Verdict judgeNext(const QPolygonF &canvasPath) const;

    // Erases every stroke and starts the letter's checking over; a stroke under way ends, and
    // moves draw nothing until the next press. A demonstration goes on.
    Q_INVOKABLE void clearAll();
    // Pointer handling on (as it is from the start) or off.
    Q_INVOKABLE void _play();
    Q_INVOKABLE void _stop();
    // Shows every stroke of the letter in order.
    Q_INVOKABLE void showMe();
    // The look's demonstration has run to its end; a wrong stroke has faded.
    Q_INVOKABLE void demoEnded();
    Q_INVOKABLE void fadeEnded();

    void paint(QPainter *painter) override;

signals:
    void pensizeChanged();
    void isdownChanged();
    void hasDrawChanged();
    void strokesChanged();
    void letterChanged();
    void progressChanged();
    void guideMoved();
    void demoChanged();
    void demoMoved();
    void fadeOpacityChanged();
    void colorsChanged();
    // For the look: a demonstration to run from its start, or to stop now; a stroke to fade.
    void demoStarted();
    void demoStopped();
    void fadeStarted();
    // The verdicts, with the index of the stroke they were about.
    void strokeRight(int index);
    void strokeWrong(int index);
    // The last stroke traced right.
    void letterTraced();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    struct Stroke {
        QPolygonF points;
        qreal width = 0;
        // Snapped onto the guide: a right stroke.
        bool right = false;
        bool dot = false;
    };
    void press(const QPointF &at);
    void moveTo(const QPointF &at);
    void release();
    void setIsdown(bool down);
    void check(Stroke stroke);
    void resetProgress();
    void startDemo(int first, int last);
    void stopDemo();
    void startWantedDemo();
    QPolygonF onCanvas(const QPolygonF &units) const;
    QPolygonF toUnitsPath(const QPolygonF &canvasPath) const;
    void paintStroke(QPainter *painter, const Stroke &stroke, const QColor &color) const;

    QList<Stroke> m_strokes;
    qreal m_viewWidth = 0;
    bool m_isdown = false;
    bool m_hasDraw = false;
    // The touch point that draws; -1 when the mouse draws or nothing does.
    int m_touchId = -1;

    QString m_letter;
    const LetterGuide *m_guide = nullptr;
    int m_next = 0;
    int m_wrongTries = 0;
    bool m_hint = false;
    std::optional<Stroke> m_fading;
    qreal m_fadeOpacity = 1;

    TraceDemo m_demo;
    TraceDemo::At m_demoAt;
    bool m_demoRunning = false;
    // A demonstration waits for the canvas to be shown and laid out.
    bool m_demoWanted = false;
    // The stroke under way began by stopping the demonstration.
    bool m_stoppedDemo = false;
    qreal m_demoClock = 0;
    qreal m_demoFade = 1;

    QColor m_rightColor = QColor(0x21, 0xB5, 0x57);
    QColor m_trailColor = QColor(0xFF, 0x9F, 0x1C);
};
