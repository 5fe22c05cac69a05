#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "handwriteui.h"

// The drawing area of the handwriting screen: the selected letter's picture, the tracing canvas
// over it and the clear button.
class HandWriteView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The canvas of the look.
    Q_PROPERTY(
        HandWriteUi *handWriteArea READ handWriteArea WRITE setHandWriteArea NOTIFY handWriteAreaChanged)
    // The picture shown: its packaged path ("Asset/ABC/B.png") and the address the look opens.
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY imgChanged)
    Q_PROPERTY(QUrl img READ img NOTIFY imgChanged)
public:
    explicit HandWriteView(QQuickItem *parent = nullptr);

    HandWriteUi *handWriteArea() const { return m_handWriteArea; }
    void setHandWriteArea(HandWriteUi *area);
    QString imgUrl() const { return m_imgUrl; }
    QUrl img() const;

    // Wipes the canvas and shows the picture at the packaged path.
    Q_INVOKABLE void startView(const QString &imgUrl);
    // The clear button: wipes the canvas, the picture stays.
    Q_INVOKABLE void clear();

signals:
    void handWriteAreaChanged();
    void imgChanged();

private:
    QPointer<HandWriteUi> m_handWriteArea;
    QString m_imgUrl;
};
