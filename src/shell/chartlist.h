#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "livevalue.h"

// The letter chart: one ChartRow record per row, shown by the home screen's list and kept live
// in the settings store, so marks changed in place are written by the next save.
class ChartList : public LiveValue {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QAbstractListModel *model READ model CONSTANT)
public:
    explicit ChartList(QObject *parent = nullptr);
    explicit ChartList(const QVariantList &rows, QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    Q_INVOKABLE QVariantMap row(int index) const { return m_rows.value(index).toMap(); }
    QVariantList rows() const { return m_rows; }

    void append(const QVariantMap &row);
    // Changes one key of a row in place; the list shows it when the row is refreshed.
    void setRowValue(int index, const QString &key, const QVariant &value);
    // Asks the list's views to redraw one row.
    Q_INVOKABLE void refreshRow(int index);

    // Where a lesson's cell stands: its row and its slot prefix ("frist", ...).
    struct Cell {
        int row = -1;
        QString prefix;
        bool isValid() const { return row >= 0; }
    };
    // The cell holding the lesson id, or an invalid cell.
    Cell cellOfLesson(qint64 lessonId) const;
    // The lesson id of the cell with the class number ("01"), or 0.
    qint64 lessonOfClass(const QString &classStr) const;
    // Sets a cell's download mark in place; refresh redraws its row at once.
    void setMark(const Cell &cell, double alpha, bool refresh);

    QAbstractListModel *model() { return &m_model; }
    QCborValue toCbor() const override;
    // The rows' stored bytes, each row encoded again only after it changed.
    QByteArray encoded() const override;

signals:
    void countChanged();

private:
    class Model : public QAbstractListModel {
    public:
        explicit Model(ChartList *list) : m_list(list) {}
        int rowCount(const QModelIndex &parent = {}) const override;
        QVariant data(const QModelIndex &index, int role) const override;
        QHash<int, QByteArray> roleNames() const override;
        void refresh(int row) { emit dataChanged(index(row), index(row)); }
        void insertAt(int row)
        {
            beginInsertRows({}, row, row);
            endInsertRows();
        }

    private:
        ChartList *m_list;
    };

    QVariantList m_rows;
    // Each row's stored bytes; empty while they are to be made.
    mutable QList<QByteArray> m_rowBytes;
    Model m_model{this};
};
