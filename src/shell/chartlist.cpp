#include "chartlist.h"

#include <QCborArray>

ChartList::ChartList(QObject *parent) : LiveValue(parent)
{
}

ChartList::ChartList(const QVariantList &rows, QObject *parent) : LiveValue(parent), m_rows(rows)
{
}

void ChartList::append(const QVariantMap &row)
{
    m_rows.append(row);
    m_model.insertAt(int(m_rows.size()) - 1);
    emit countChanged();
    emit changedInPlace();
}

void ChartList::setRowValue(int index, const QString &key, const QVariant &value)
{
    if (index < 0 || index >= m_rows.size())
        return;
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
