#pragma once

#include "payloadevent.h"

namespace views::As {

// The lesson player's and record tab's event: a type text plus one payload field per type.
class CustomEvent : public PayloadEvent {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString videoUrl MEMBER videoUrl)
    Q_PROPERTY(QVariant videoData MEMBER videoData)
public:
    static inline const QString PLAY_VIDEO = QStringLiteral("playVideo");

    explicit CustomEvent(const QString &type, bool bubbles = false, bool cancelable = false,
                         QObject *parent = nullptr)
        : PayloadEvent(type, bubbles, cancelable, parent)
    {
    }

    // A new event with the same type, flags and every payload field, used or not.
    Q_INVOKABLE views::As::CustomEvent *clone(QObject *parent = nullptr) const
    {
        auto *copy = new CustomEvent(type(), bubbles(), cancelable(), parent);
        copyPayloadTo(copy);
        copy->videoUrl = videoUrl;
        copy->videoData = videoData;
        return copy;
    }

    QString videoUrl;
    QVariant videoData;
};

} // namespace views::As
