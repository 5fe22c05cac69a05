#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A lesson ready to play, as the downloader hands it to its listener on "loadFinish": its picture
// records, per picture its line records (lessonrecords.h), and its class number ("01" to "26").
// The names are those of the lesson screen's properties that take it.
struct ReadyLesson {
    Q_GADGET
    QML_VALUE_TYPE(readyLesson)
    Q_PROPERTY(QVariantList imageUrlArray MEMBER imageUrlArray)
    Q_PROPERTY(QVariantList mp3UrlArray MEMBER mp3UrlArray)
    Q_PROPERTY(QString classStr MEMBER classStr)
public:
    QVariantList imageUrlArray;
    QVariantList mp3UrlArray;
    QString classStr;

    friend bool operator==(const ReadyLesson &, const ReadyLesson &) = default;
};
