#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The download progress pop-up: a caption, a bar and a close button. Its holder shows and hides
// it; the pop-up itself only draws the bar and reports the close button.
class PopUpGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The bar's width: 0.6 x the pop-up's width x the rate, so a full download fills 60 %.
    Q_PROPERTY(qreal progressLength READ progressLength NOTIFY progressLengthChanged)
    // The download's progress, 0 to 1; a holder may bind it instead of calling setProgressLength.
    Q_PROPERTY(qreal rate READ rate WRITE setProgressLength NOTIFY progressLengthChanged)
    Q_PROPERTY(qreal barShare READ barShare CONSTANT)
public:
    static constexpr qreal BAR_SHARE = 0.6;

    explicit PopUpGroup(QQuickItem *parent = nullptr);

    qreal progressLength() const { return BAR_SHARE * width() * m_rate; }
    qreal rate() const { return m_rate; }
    qreal barShare() const { return BAR_SHARE; }

    // rate: the download's overall progress, 0 to 1 (held to that range).
    Q_INVOKABLE void setProgressLength(double rate);

signals:
    // Sent by the close button, and by a screen's back key while the pop-up shows. Calling it
    // is the pop-up's close operation: it sends the notification and hides nothing.
    void closePopUp();
    void progressLengthChanged();

private:
    qreal m_rate = 0;
};
