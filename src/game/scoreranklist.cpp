/*
 * Lists the best times and fills each row from the settings store. Showing the list, or giving it
 * new numbers while it is visible, runs rebuild(), which makes one small map per number. A row
 * given such a map through setRecord() looks up the stored result and turns it into a time text
 * and a star picture.
 */
#include "scoreranklist.h"

#include "config.h"
#include "gamepair.h"

ScoreRankList::ScoreRankList(QQuickItem *parent) : QQuickItem(parent)
{
}

void ScoreRankList::setNumbers(const QList<int> &numbers)
{
    if (m_numbers == numbers)
        return;
    m_numbers = numbers;
    emit numbersChanged();
    // A hidden list can wait, since itemChange() rebuilds it when shown.
    if (isVisible())
        rebuild();
}

void ScoreRankList::rebuild()
{
    // New row records each time, so every row reads the store again.
    static int opening = 0;
    // Makes the maps differ between rebuilds, such as num 1 with opening 1, then num 1 with
    // opening 2.
    ++opening;
    QVariantList rows;
    for (int num : std::as_const(m_numbers))
        rows << QVariantMap{{QStringLiteral("num"), num}, {QStringLiteral("opening"), opening}};
    m_rows = rows;
    emit rowsChanged();
}

void ScoreRankList::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue)
        rebuild();
}

void ScoreRankList::closeTap()
{
    setVisible(false);
}

ScoreItemRender::ScoreItemRender(QQuickItem *parent) : QQuickItem(parent)
{
}

QString ScoreItemRender::starPicture(quint64 wrong)
{
    const char *name = wrong == 0   ? "star"
                       : wrong <= 2 ? "starFour"
                       : wrong == 3 ? "starThree"
                       : wrong == 4 ? "starTwo"
                                    : "starOne";
    return QStringLiteral("views/Game/GamePicture/") + QLatin1String(name) + QStringLiteral(".png");
}

void ScoreItemRender::setRecord(const QVariantMap &record)
{
    m_record = record;
    emit recordChanged();
    bool ok = false;
    const int num = record.value(QStringLiteral("num")).toInt(&ok);
    // toInt() reports failure for a missing or non-numeric num; the time and picture then keep
    // their old values.
    if (!ok)
        return;
    const QVariant stored = Config::per()->get(gamerecord::keyOfRow(num));
    QString time = NOT_DONE;
    QString picture = EMPTY_STARS;
    // Anything but a map counts as no result and keeps the two defaults.
    if (stored.typeId() == QMetaType::QVariantMap) {
        const QVariantMap best = stored.toMap();
        time = best.value(gamerecord::TIME).toString();
        picture = starPicture(best.value(gamerecord::WRONG).toULongLong());
    }
    if (m_timeStr != time) {
        m_timeStr = time;
        emit timeStrChanged();
    }
    if (m_imgUrl != picture) {
        m_imgUrl = picture;
        emit imgUrlChanged();
    }
}
