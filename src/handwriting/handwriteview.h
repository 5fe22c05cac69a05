#pragma once

#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The drawing area of the handwriting screen: the selected letter's picture, the tracing canvas
// over it, the clear and show-me buttons. The look wires the canvas to cleared().
class HandWriteView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The picture shown: its packaged path ("Asset/ABC/B.png") and the address the look opens.
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY imgChanged)
    Q_PROPERTY(QUrl img READ img NOTIFY imgChanged)
public:
    explicit HandWriteView(QQuickItem *parent = nullptr);

    QString imgUrl() const { return m_imgUrl; }
    QUrl img() const;

    // Wipes the canvas and shows the picture at the packaged path.
    Q_INVOKABLE void startView(const QString &imgUrl);
    // The clear button: wipes the canvas, the picture stays.
    Q_INVOKABLE void clear();

signals:
    void imgChanged();
    // The canvas is to be wiped (clearAll).
    void cleared();

private:
    QString m_imgUrl;
};
