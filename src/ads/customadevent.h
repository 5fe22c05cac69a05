/*
 * Carries an ad event to listeners of CustomAdvertise, whose adFail signal passes one that lives
 * on the stack: a listener that needs it after the signal returns takes a clone().
 */
#pragma once

#include "plainevent.h"

// The ad controller's payload event: a type and a banner height.
class CustomAdEvent : public views::PlainEvent {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double adHeight MEMBER adHeight)
public:
    static inline const QString AD_FAIL = QStringLiteral("adFail");

    explicit CustomAdEvent(const QString &type, QObject *parent = nullptr)
        : PlainEvent(type, false, false, parent)
    {
    }

    Q_INVOKABLE CustomAdEvent *clone(QObject *parent = nullptr) const
    {
        auto *copy = new CustomAdEvent(type(), parent);
        // The constructor takes only the type, so the height has to be copied by hand.
        copy->adHeight = adHeight;
        return copy;
    }

    double adHeight = 0;
};
