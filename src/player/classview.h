#pragma once

#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "ibackclean.h"

// The lesson screen, pushed by the home screen when a lesson is ready and created anew for
// every lesson, given the lesson's lists and class number. For now it shows the lesson's first
// picture and its key text; the back key (or its back button) pops it.
class ClassView : public QQuickItem, public IBackClean, public ICleanAll {
    Q_OBJECT
    Q_INTERFACES(IBackClean ICleanAll)
    QML_ELEMENT
    // The lesson, as the downloader holds it when the screen is pushed.
    Q_PROPERTY(QVariantList imageUrlArray READ imageUrlArray WRITE setImageUrlArray NOTIFY lessonChanged)
    Q_PROPERTY(QVariantList mp3UrlArray READ mp3UrlArray WRITE setMp3UrlArray NOTIFY lessonChanged)
    // The lesson's class number, "01" to "26".
    Q_PROPERTY(QString classStr READ classStr WRITE setClassStr NOTIFY lessonChanged)
    Q_PROPERTY(QUrl firstPicture READ firstPicture NOTIFY lessonChanged)
    Q_PROPERTY(QString title READ title NOTIFY lessonChanged)
    Q_PROPERTY(QString keyText READ keyText NOTIFY lessonChanged)
public:
    explicit ClassView(QQuickItem *parent = nullptr);

    // Also the back button's action.
    Q_INVOKABLE void backClean() override;
    // Releases nothing at screen level.
    void cleanAll() override {}

    QVariantList imageUrlArray() const { return m_imageUrlArray; }
    void setImageUrlArray(const QVariantList &pictures);
    QVariantList mp3UrlArray() const { return m_mp3UrlArray; }
    void setMp3UrlArray(const QVariantList &lines);
    QString classStr() const { return m_classStr; }
    void setClassStr(const QString &classStr);
    QUrl firstPicture() const;
    QString title() const { return titleOf(m_classStr); }
    QString keyText() const;

    // "03" -> "字母 Cc"; a class number outside 01..26 gives a plain caption.
    static QString titleOf(const QString &classNumber);

signals:
    // The screen leaves: the look pops it off the stack.
    void leave();
    void lessonChanged();

private:
    QVariantList m_imageUrlArray;
    QVariantList m_mp3UrlArray;
    QString m_classStr;
};
