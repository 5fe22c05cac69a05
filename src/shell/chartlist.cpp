/*
 * Holds the chart as a list of variant maps and serves it to views through an inner model that
 * reads its rows straight from the list. An edit changes m_rows and emits changedInPlace, while
 * the redraw is a separate model signal, so several keys can change before one refresh. A mark is
 * set in two steps: find the lesson's cell, then write under the key built from its prefix.
 */
#include "chartlist.h"

#include <QCborArray>

#include "chartslots.h"

ChartList::ChartList(QObject *parent) : LiveValue(parent)
{
}

ChartList::ChartList(const QVariantList &rows, QObject *parent) : LiveValue(parent), m_rows(rows)
{
}

void ChartList::append(const QVariantMap &row)
{
    m_rows.append(row);
    // The row is already in m_rows, so its index is the size less one: a fourth row is announced
    // at 3.
    m_model.insertAt(int(m_rows.size()) - 1);
    emit countChanged();
    emit changedInPlace();
}

void ChartList::setRowValue(int index, const QString &key, const QVariant &value)
{
    if (index < 0 || index >= m_rows.size())
        return;
    // toMap gives a copy, so the edited map has to be put back into m_rows.
    QVariantMap row = m_rows.at(index).toMap();
    row.insert(key, value);
    m_rows[index] = row;
    emit changedInPlace();
}

void ChartList::refreshRow(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_model.refresh(index);
}

ChartList::Cell ChartList::cellOfLesson(qint64 lessonId) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariantMap r = row(i);
        for (const chart::Slot &slot : chart::kSlots) {
            const QString prefix = QLatin1String(slot.prefix);
            bool ok = false;
            const QVariant id = r.value(chart::classKey(prefix));
            // Stored ids come back as integers or doubles; both name the same lesson.
            if (id.isValid() && qint64(id.toDouble(&ok)) == lessonId && ok)
                return {i, prefix};
        }
    }
    return {};
}

void ChartList::setMark(const Cell &cell, double alpha, bool refresh)
{
    if (!cell.isValid())
        return;
    setRowValue(cell.row, chart::alphaKey(cell.prefix), alpha);
    if (refresh)
        refreshRow(cell.row);
}

QCborValue ChartList::toCbor() const
{
    return QCborArray::fromVariantList(m_rows);
}

int ChartList::Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list->count();
}

QVariant ChartList::Model::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole || !index.isValid())
        return {};
    return m_list->row(index.row());
}

QHash<int, QByteArray> ChartList::Model::roleNames() const
{
    return {{Qt::UserRole, "record"}};
}
