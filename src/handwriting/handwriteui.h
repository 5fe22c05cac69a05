#pragma once

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The tracing canvas: a finger draws thick round-capped strokes over a faint white backing that
// lets the letter picture show through. One stroke per touch, straight segments to each reported
// position; strokes stay until clearAll(). Only the first finger draws.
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
    // Strokes since the last clear (a press without a move counts, and draws nothing), and their
    // points.
    Q_PROPERTY(int strokeCount READ strokeCount NOTIFY strokesChanged)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY strokesChanged)
public:
    static constexpr QRgb PEN_COLOR = 0x4E73D1;
    static constexpr qreal PEN_SHARE = 0.025;
    // The backing: white at 20 % opacity.
    static constexpr int BACKING_ALPHA = 51;

    explicit HandWriteUi(QQuickItem *parent = nullptr);

    QColor pencolor() const { return QColor::fromRgb(PEN_COLOR); }
    qreal viewWidth() const { return m_viewWidth; }
    void setViewWidth(qreal width);
    qreal pensize() const { return PEN_SHARE * m_viewWidth; }
    bool isdown() const { return m_isdown; }
    bool hasDraw() const { return m_hasDraw; }
    int strokeCount() const { return int(m_strokes.size()); }
    int pointCount() const;

    // Erases every stroke; a stroke under way ends, and moves draw nothing until the next press.
    Q_INVOKABLE void clearAll();
    // Pointer handling on (as it is from the start) or off.
    Q_INVOKABLE void _play();
    Q_INVOKABLE void _stop();

    void paint(QPainter *painter) override;

signals:
    void pensizeChanged();
    void isdownChanged();
    void hasDrawChanged();
    void strokesChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Stroke {
        QPolygonF points;
        qreal width = 0;
    };
    void press(const QPointF &at);
    void moveTo(const QPointF &at);
    void release();
    void setIsdown(bool down);

    QList<Stroke> m_strokes;
    qreal m_viewWidth = 0;
    bool m_isdown = false;
    bool m_hasDraw = false;
    // The touch point that draws; -1 when the mouse draws or nothing does.
    int m_touchId = -1;
};
