/*
 * Keeps a fraction from 0 to 1 and announces it again when the item's width changes, since the
 * bar's width derives from both.
 */
#include "progressgroup.h"

#include <algorithm>
#include <cmath>

ProgressGroup::ProgressGroup(QQuickItem *parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, &ProgressGroup::progressChanged);
}

void ProgressGroup::setProgress(double fraction)
{
    // NaN would pass through clamp, so it and infinities become 0.
    const double f = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    if (m_progress == f)
        return;
    m_progress = f;
    emit progressChanged();
}
