#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The bar at the top of both screens: a caption and three buttons, each of which only reports
// its touch to the screen that holds the bar.
class TopNavigatorGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool backVisible READ backVisible WRITE setBackVisible NOTIFY backVisibleChanged)
    Q_PROPERTY(bool keyVisible READ keyVisible WRITE setKeyVisible NOTIFY keyVisibleChanged)
    Q_PROPERTY(QColor topColor READ topColor WRITE setTopColor NOTIFY topColorChanged)
public:
    explicit TopNavigatorGroup(QQuickItem *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool backVisible() const { return m_backVisible; }
    void setBackVisible(bool visible);
    bool keyVisible() const { return m_keyVisible; }
    void setKeyVisible(bool visible);
    QColor topColor() const { return m_topColor; }
    void setTopColor(const QColor &color);

    // The look's touches: a tap on the back or the key button, a press on the side-bar button.
    Q_INVOKABLE void backTap();
    Q_INVOKABLE void keyTap();
    Q_INVOKABLE void sideBarPress();

signals:
    void backEvent();
    void keyShowEvent();
    void callOutEvent();
    void titleChanged();
    void backVisibleChanged();
    void keyVisibleChanged();
    void topColorChanged();

private:
    QString m_title;
    bool m_backVisible = false;
    bool m_keyVisible = true;
    QColor m_topColor{0x1F, 0x96, 0xD8};
};
