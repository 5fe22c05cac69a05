/*
 * Holds a download rate and announces when it, or the bar length derived from it, changes.
 */
#include "popupgroup.h"

#include <cmath>

PopUpGroup::PopUpGroup(QQuickItem *parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, &PopUpGroup::progressLengthChanged);
}

void PopUpGroup::setProgressLength(double rate)
{
    const qreal held = std::isfinite(rate) ? qBound(0.0, rate, 1.0) : 0.0;
    // qFuzzyCompare() is no use against zero, hence the added 1.
    if (qFuzzyCompare(held + 1, m_rate + 1))
        return;
    m_rate = held;
    emit progressLengthChanged();
}
