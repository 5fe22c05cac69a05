#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The class-over choices: previous lesson, replay, next lesson. A tap announces
// "endControlPlay" with the choice's name, in a new event each time. The neighbours are offered
// only while they exist (Config's hasPre / hasNext): dimmed and idle otherwise.
class EndControlButtonGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY neighboursChanged)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY neighboursChanged)
public:
    explicit EndControlButtonGroup(QQuickItem *parent = nullptr);

    bool previousEnabled() const;
    bool nextEnabled() const;

    // A tap on "previous", "replay" or "next".
    Q_INVOKABLE void tap(const QString &choice);

signals:
    void endControlPlay(views::As::CustomEvent *event);
    void neighboursChanged();
};
