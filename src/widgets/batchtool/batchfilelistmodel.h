#pragma once

#include "batch/keyvaluetools.h"

#include <QAbstractTableModel>
#include <QList>

// The batch tool's file list as the table shows it: one row per entry, in the
// order the entries were added. The model owns the list; the operations read it
// through array().
class BatchFileListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, SuffixColumn, FolderColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    const QList<KeyValueTools> &array() const { return m_array; }

    // Adds |entries| at the end, in their order.
    void append(const QList<KeyValueTools> &entries);
    // Replaces the entries by |entries| when it has as many (a list that changed
    // length meanwhile is left as it is); rows that changed are shown anew.
    void update(const QList<KeyValueTools> &entries);
    // Removes the entries at |rows| (any order; repeats and rows past the end are
    // ignored).
    void removeEntries(QList<int> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<KeyValueTools> m_array;
};
