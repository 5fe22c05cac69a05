#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "ibackclean.h"

// The lesson screen, pushed by the home screen when a lesson is ready and created anew for
// every lesson. For now it shows the lesson's first picture and its key text; the back key
// (or its back button) pops it.
class ClassView : public QQuickItem, public IBackClean, public ICleanAll {
    Q_OBJECT
    Q_INTERFACES(IBackClean ICleanAll)
    QML_ELEMENT
    Q_PROPERTY(QVariantList imageUrlArray READ imageUrlArray CONSTANT)
    Q_PROPERTY(QUrl firstPicture READ firstPicture CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString keyText READ keyText CONSTANT)
public:
    explicit ClassView(QQuickItem *parent = nullptr);

    // Also the back button's action.
    Q_INVOKABLE void backClean() override;
    // Releases nothing at screen level.
    void cleanAll() override {}

    QVariantList imageUrlArray() const { return m_imageUrlArray; }
    QUrl firstPicture() const;
    QString title() const { return m_title; }
    QString keyText() const;

    // "03" -> "字母 Cc"; a class number outside 01..26 gives a plain caption.
    static QString titleOf(const QString &classNumber);

signals:
    // The screen leaves: the look pops it off the stack.
    void leave();

private:
    QVariantList m_imageUrlArray;
    QString m_title;
};
