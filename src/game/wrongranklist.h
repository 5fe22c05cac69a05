#pragma once

#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "gamepair.h"

// The wrong-answer list: the pairs answered wrongly in this run, most-missed first, rebuilt from
// its source each time it opens.
class WrongRankList : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // One entry per pair shown: {"practiseTxt", "capital", "small", "wrong"}.
    Q_PROPERTY(QVariantList ac READ ac NOTIFY acChanged)
    // The small panel inside the list (shown when no pair was missed yet) and its text.
    Q_PROPERTY(bool tipVisible READ tipVisible NOTIFY tipVisibleChanged)
    Q_PROPERTY(QString tipLabel READ tipLabel CONSTANT)
public:
    explicit WrongRankList(QQuickItem *parent = nullptr);

    QVariantList ac() const { return m_ac; }
    bool tipVisible() const { return m_tipVisible; }
    QString tipLabel() const { return QStringLiteral("真棒！还没有找错过的字母"); }

    // The records the list shows; by default the game's pairs.
    void setSource(const GamePairList &source) { m_source = source; }
    void rebuild();

    Q_INVOKABLE void closeTap();

signals:
    void acChanged();
    void tipVisibleChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    std::optional<GamePairList> m_source;
    QVariantList m_ac;
    bool m_tipVisible = false;
};
