#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The start panel: a new board, the wrong-answer list and the best-times list. Its two-way
// choice stands on all letters; the other choice is disabled, since nothing reads it.
class GameStartGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allClass READ allClass CONSTANT)
    Q_PROPERTY(bool nowClass READ nowClass CONSTANT)
    Q_PROPERTY(bool nowClassEnabled READ nowClassEnabled CONSTANT)
public:
    explicit GameStartGroup(QQuickItem *parent = nullptr);

    bool allClass() const { return true; }
    bool nowClass() const { return false; }
    bool nowClassEnabled() const { return false; }

    // Each hides the panel first.
    Q_INVOKABLE void startTap();
    Q_INVOKABLE void wrongTap();
    Q_INVOKABLE void scoreTap();
    Q_INVOKABLE void closeTap();
};
