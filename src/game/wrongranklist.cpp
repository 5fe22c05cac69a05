/*
 * Shows the pairs answered wrongly, most errors first, or a hint when there are none. Each showing
 * runs rebuild(), which takes the pairs from m_source or else from ControlGame's localAc and turns
 * them into maps for the look.
 */
#include "wrongranklist.h"

#include <algorithm>

#include "controlgame.h"

WrongRankList::WrongRankList(QQuickItem *parent) : QQuickItem(parent)
{
}

void WrongRankList::rebuild()
{
    GamePairList sorted = m_source ? *m_source : ControlGame::getInstance()->localAc;
    // Sorts a copy, so the source keeps its order. Counts 0, 3, 1, 3 become 3, 3, 1, 0, with equal
    // ones in source order; null pairs count as 0.
    std::stable_sort(sorted.begin(), sorted.end(), [](const GamePairPtr &a, const GamePairPtr &b) {
        return (a ? a->wrong.value_or(0) : 0) > (b ? b->wrong.value_or(0) : 0);
    });
    QVariantList shown;
    for (const GamePairPtr &pair : std::as_const(sorted)) {
        if (!pair || pair->wrong.value_or(0) == 0)
            continue;
        const QStringList halves = pair->practiseTxt.split(QLatin1Char('*'));
        // value() gives an empty string instead of failing when the text has no "*".
        shown << QVariantMap{{QStringLiteral("practiseTxt"), pair->practiseTxt},
                             {QStringLiteral("capital"), halves.value(0)},
                             {QStringLiteral("small"), halves.value(1)},
                             {QStringLiteral("wrong"), *pair->wrong}};
    }
    m_ac = shown;
    emit acChanged();
    const bool tip = m_ac.isEmpty();
    if (m_tipVisible != tip) {
        m_tipVisible = tip;
        emit tipVisibleChanged();
    }
}

void WrongRankList::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemVisibleHasChanged)
        return;
    if (value.boolValue) {
        rebuild();
    } else if (m_tipVisible) {
        m_tipVisible = false;
        emit tipVisibleChanged();
    }
}

void WrongRankList::closeTap()
{
    setVisible(false);
}
