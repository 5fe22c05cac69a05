#pragma once

#include "payloadevent.h"

namespace views::event {

// The handwriting screen's event: a type text plus one payload field per type.
class CustomEvent : public PayloadEvent {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(quint32 subLikeNum MEMBER subLikeNum)
    Q_PROPERTY(QString abcItemWord MEMBER abcItemWord)
public:
    static inline const QString PLAY_SUB_LIKE = QStringLiteral("playSubLike");
    static inline const QString SELECT_ABC = QStringLiteral("selectABC");

    explicit CustomEvent(const QString &type, bool bubbles = false, bool cancelable = false,
                         QObject *parent = nullptr)
        : PayloadEvent(type, bubbles, cancelable, parent)
    {
    }

    // A new event with the same type, flags and every payload field, used or not.
    Q_INVOKABLE views::event::CustomEvent *clone(QObject *parent = nullptr) const
    {
        auto *copy = new CustomEvent(type(), bubbles(), cancelable(), parent);
        copyPayloadTo(copy);
        copy->subLikeNum = subLikeNum;
        copy->abcItemWord = abcItemWord;
        return copy;
    }

    quint32 subLikeNum = 0;
    QString abcItemWord;
};

} // namespace views::event
