/*
 * Keeps one root view height and signals heightChanged only when the stored value really changes.
 */
#include "rootview.h"

#include <cmath>

namespace platform {

RootView *RootView::instance()
{
    static RootView *view = new RootView;
    return view;
}

void RootView::setHeight(double height)
{
    // Folding NaN into -1 also matters for the comparison below, because NaN never equals itself.
    if (!std::isfinite(height) || height < 0)
        height = -1;
    if (height == m_height)
        return;
    m_height = height;
    emit heightChanged();
}

} // namespace platform
