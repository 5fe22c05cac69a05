/*
 * Keeps the chart's rows as variant maps beside a parallel list of their encoded bytes, and serves
 * them to a list view and to storage. Changing a row drops its bytes and emits changedInPlace; the
 * next encoding rebuilds only what was dropped. Views learn of a changed value separately, through
 * a row refresh.
 */
#include "chartlist.h"

#include <QCborArray>

#include "chartslots.h"

ChartList::ChartList(QObject *parent) : LiveValue(parent)
{
}

// Starts with one empty byte entry per row, because encoded() indexes both lists together.
ChartList::ChartList(const QVariantList &rows, QObject *parent)
    : LiveValue(parent), m_rows(rows), m_rowBytes(rows.size())
{
}

void ChartList::append(const QVariantMap &row)
{
    m_rows.append(row);
    m_rowBytes.append(QByteArray());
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
    // Without this, encoded() would go on returning the row's old value.
    m_rowBytes[index].clear();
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

qint64 ChartList::lessonOfClass(const QString &classStr) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariantMap r = row(i);
        for (const chart::Slot &slot : chart::kSlots) {
            const QString prefix = QLatin1String(slot.prefix);
            if (r.value(chart::classNumberKey(prefix)).toString() == classStr) {
                bool ok = false;
                const double id = r.value(chart::classKey(prefix)).toDouble(&ok);
                // The first cell with this class number decides: a missing, non-numeric or
                // non-positive id gives 0 and ends the search.
                return ok && id > 0 ? qint64(id) : 0;
            }
        }
    }
    return 0;
}

// Without refresh the mark is still stored and changedInPlace emitted, but views get no
// dataChanged.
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

QByteArray ChartList::encoded() const
{
    // A CBOR array of definite length: its head, then its items one after the other.
    const quint64 n = quint64(m_rows.size());
    QByteArray bytes;
    if (n < 24) {
        // A count below 24 fits in the head byte: 5 rows give 0x85, none 0x80.
        bytes.append(char(0x80 | n));
    } else {
        const int width = n <= 0xff ? 1 : n <= 0xffff ? 2 : 4;
        // Here the head byte tells the count's width and the count follows, high byte first: 300
        // rows give 0x99 0x01 0x2c.
        bytes.append(char(width == 1 ? 0x98 : width == 2 ? 0x99 : 0x9a));
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            bytes.append(char((n >> shift) & 0xff));
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        QByteArray &row = m_rowBytes[i];
        // An encoded value has at least one byte, so empty can only mean not yet made.
        if (row.isEmpty())
            row = QCborValue::fromVariant(m_rows.at(i)).toCbor();
        bytes.append(row);
    }
    return bytes;
}

int ChartList::Model::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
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
