#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The video bar's seek slider: value and maximum in seconds. Its look draws the track, the thumb
// at `position` and, while pressed, a value tip with `label`; it forwards the finger as a share of
// the track (0 at the left end, 1 at the right end).
class VideoSlider : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Held to 0 .. maximum.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    // value / maximum, 0 while the maximum is 0.
    Q_PROPERTY(double position READ position NOTIFY valueChanged)
    // The thumb's label: the value as a time text, given with every value assigned.
    Q_PROPERTY(QString label READ label NOTIFY valueChanged)
    // A finger is on the slider.
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
public:
    explicit VideoSlider(QQuickItem *parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum);
    double position() const { return m_maximum > 0 ? m_value / m_maximum : 0; }
    QString label() const { return m_label; }
    bool pressed() const { return m_pressed; }

    // The finger comes down at a share of the track: the value jumps there and the drag starts.
    Q_INVOKABLE void pressAt(double share);
    Q_INVOKABLE void moveTo(double share);
    Q_INVOKABLE void release();

signals:
    void valueChanged();
    void maximumChanged();
    void pressedChanged();
    // The drag's start, each value it passes, its end.
    void dragStarted();
    void dragMoved();
    void dragEnded();

private:
    void setPressed(bool on);

    double m_value = 0;
    double m_maximum = 0;
    QString m_label;
    bool m_pressed = false;
};
