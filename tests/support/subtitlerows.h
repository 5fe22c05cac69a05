#pragma once
// The rows a lesson's subtitle list shows, found in its item tree.

#include <QList>
#include <QQuickItem>
#include <algorithm>

#include "subitemrender.h"

namespace subtitlerows {

inline void collectRows(QQuickItem *item, QList<subItemRender *> &rows)
{
    if (auto *row = qobject_cast<subItemRender *>(item)) {
        if (row->isVisible() && row->itemIndex() >= 0)
            rows << row;
        return;
    }
    for (QQuickItem *child : item->childItems())
        collectRows(child, rows);
}

// The rows a subtitle list shows, by index.
inline QList<subItemRender *> rowsOf(QQuickItem *list)
{
    QList<subItemRender *> rows;
    if (list)
        collectRows(list, rows);
    std::sort(rows.begin(), rows.end(), [](auto *a, auto *b) { return a->itemIndex() < b->itemIndex(); });
    return rows;
}

inline subItemRender *rowOf(QQuickItem *list, int index)
{
    for (subItemRender *row : rowsOf(list))
        if (row->itemIndex() == index)
            return row;
    return nullptr;
}

} // namespace subtitlerows
