/*
 * Keeps the list of entries and tells attached views exactly which rows each change touches. Each
 * change to the list sits between the begin and end calls of its row range, or is followed by one
 * dataChanged, so selections and views stay in step with it. Reading goes through data(), which
 * maps a column to one field of the row's entry.
 */
#include "batchfilelistmodel.h"

#include <algorithm>

void BatchFileListModel::append(const QList<KeyValueTools> &entries)
{
    // Without this, last would come out below first, a range beginInsertRows does not take.
    if (entries.isEmpty())
        return;
    const int first = int(m_array.size());
    beginInsertRows({}, first, first + int(entries.size()) - 1);
    m_array.append(entries);
    endInsertRows();
}

void BatchFileListModel::update(const QList<KeyValueTools> &entries)
{
    if (entries.size() != m_array.size())
        return;
    // One signal covers the whole span: changes in rows 2 and 5 announce 2 to 5, with the
    // unchanged rows between.
    int first = -1;
    int last = -1;
    for (int row = 0; row < int(entries.size()); ++row) {
        if (entries.at(row) == m_array.at(row))
            continue;
        m_array[row] = entries.at(row);
        if (first < 0)
            first = row;
        last = row;
    }
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

void BatchFileListModel::removeEntries(QList<int> rows)
{
    const int count = int(m_array.size());
    rows.removeIf([count](int row) { return row < 0 || row >= count; });
    // Descending order serves both steps below: std::unique drops neighbouring repeats only, and
    // the runs are taken from the bottom.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // One removal per run of neighbouring rows, from the bottom up so that the
    // rows still to remove keep their numbers.
    for (qsizetype i = 0; i < rows.size();) {
        // Rows 7, 4, 3 give two removals: 7 to 7, then 3 to 4.
        const int last = rows.at(i);
        int first = last;
        while (++i < rows.size() && rows.at(i) == first - 1)
            first = rows.at(i);
        beginRemoveRows({}, first, last);
        m_array.remove(first, last - first + 1);
        endRemoveRows();
    }
}

int BatchFileListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(m_array.size());
}

int BatchFileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BatchFileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_array.size())
        return {};
    const KeyValueTools &entry = m_array.at(index.row());
    // The tooltip is the same in every column of the row.
    if (role == Qt::ToolTipRole)
        return entry.intURL;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return entry.names;
    case SuffixColumn:
        return entry.suffix;
    case FolderColumn:
        return entry.dic;
    default:
        return {};
    }
}

QVariant BatchFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return QStringLiteral("文件名");
    case SuffixColumn:
        return QStringLiteral("扩展名");
    case FolderColumn:
        return QStringLiteral("所在文件夹");
    default:
        return {};
    }
}
