// Which lines are selected and which one is current: the current line, the one the
// text box and the time fields show, is always one of the selected lines.
#include "document.h"

#include "table/subtitletablemodel.h"

#include <QItemSelectionModel>

#include <algorithm>

std::vector<int> Document::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : tableView()->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int Document::currentRow() const
{
    const QModelIndex current = tableView()->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void Document::selectRow(int row)
{
    if (row < 0 || row >= m_subtitles->lineCount()) {
        tableView()->selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_tableModel->index(row, 0);
    tableView()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    tableView()->scrollTo(index);
}

void Document::keepCurrentLineSelected()
{
    QItemSelectionModel *selection = tableView()->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row()))
        return;
    const std::vector<int> rows = selectedRows();
    if (rows.empty()) {
        if (current.isValid())
            selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    // The selected line nearest to where the current line was.
    const int from = current.isValid() ? current.row() : rows.front();
    const int nearest = *std::min_element(rows.begin(), rows.end(), [from](int a, int b) {
        return std::abs(a - from) < std::abs(b - from);
    });
    selection->setCurrentIndex(m_tableModel->index(nearest, std::max(0, current.column())),
                               QItemSelectionModel::NoUpdate);
}
