// Which lines are selected and which one is current: the current line, the one the
// text box and the time fields show, is always one of the selected lines.
#include "document.h"

#include "table/subtitletablemodel.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <utility>

// The table selects whole rows: a range of some columns only (made by a program,
// not a click) does not count its rows as selected.
RowRanges Document::selectedRanges() const
{
    const int lastColumn = m_tableModel->columnCount() - 1;
    std::vector<RowRanges::Run> runs;
    for (const QItemSelectionRange &range : tableView()->selectionModel()->selection()) {
        if (range.isValid() && range.left() == 0 && range.right() == lastColumn)
            runs.push_back({range.top(), range.bottom()});
    }
    return RowRanges::of(std::move(runs));
}

std::vector<int> Document::selectedRows() const
{
    return selectedRanges().rows();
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
    const RowRanges ranges = selectedRanges();
    if (ranges.isEmpty()) {
        if (current.isValid())
            selection->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        return;
    }
    // The selected line nearest to where the current line was.
    const int nearest = ranges.nearestTo(current.isValid() ? current.row() : 0);
    selection->setCurrentIndex(m_tableModel->index(nearest, std::max(0, current.column())),
                               QItemSelectionModel::NoUpdate);
}
