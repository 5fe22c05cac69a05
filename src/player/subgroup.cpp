/*
 * Turns the line records of a picture into display rows and keeps one row selected. setAc()
 * rebuilds the rows from the subtitles and the mode; setPlay() and rowTapped() both check the
 * index and end in select(), which tells the look what is current and where to scroll.
 */
#include "subgroup.h"

#include <QStringList>

#include "lessonrecords.h"

SubGroup::SubGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

QString SubGroup::textOf(const QString &combined, quint32 mode)
{
    // "A\nB\nC" gives "B" in mode 0, "A\nB" in mode 1 and stays whole in mode 2.
    const QStringList lines = combined.split(u'\n');
    switch (mode) {
    case LOCAL_ONLY:
        // A line without a local-language subtitle keeps its study-language text.
        return lines.size() > 1 ? lines.at(1) : lines.value(0);
    case STUDY_AND_LOCAL:
        return lines.mid(0, 2).join(u'\n');
    default:
        return combined;
    }
}

void SubGroup::setAc(const QVariantList &lines, quint32 mode)
{
    const int selected = m_currentIndex;
    m_subNum = mode;
    m_subArray = lines;
    m_ac.clear();
    for (const QVariant &line : lines)
        m_ac.append(
            QVariantMap{{QStringLiteral("sub"),
                         textOf(lesson::shownText(line.toMap().value(lesson::C_SUB).toString()), mode)}});
    emit acChanged();
    // Dropping the index to -1 makes select() see a change, so currentIndexChanged is sent even
    // for the same row.
    if (selected >= 0 && selected < m_ac.size()) {
        // The look's list has been rebuilt: it takes the selection again.
        m_currentIndex = -1;
        select(selected);
    } else {
        m_currentIndex = -1;
        emit currentIndexChanged();
    }
}

void SubGroup::select(int index)
{
    if (m_currentIndex != index) {
        m_currentIndex = index;
        emit currentIndexChanged();
    }
    // Sent for an unchanged row too, which brings it back into view.
    emit scrollTo(index);
}

void SubGroup::setPlay(int index)
{
    if (index < 0 || index >= m_ac.size())
        return;
    select(index);
}

void SubGroup::clean()
{
    m_ac.clear();
    m_subArray.clear();
    m_currentIndex = -1;
    emit acChanged();
    emit currentIndexChanged();
}

void SubGroup::rowTapped(int index, views::As::CustomEvent *event)
{
    if (index < 0 || index >= m_ac.size())
        return;
    select(index);
    emit subItemClick(event);
}
