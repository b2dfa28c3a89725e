// Which lines are selected and which one is current: the current line, the one the
// text box and the time fields show, is always one of the selected lines.
#include "document.h"

#include "session/documentsession.h"
#include "table/subtitletablemodel.h"

RowRanges Document::selectedRanges() const
{
    return m_session->selectedRanges();
}

std::vector<int> Document::selectedRows() const
{
    return m_session->selectedRows();
}

int Document::currentRow() const
{
    return m_session->currentRow();
}

void Document::selectRow(int row)
{
    m_session->selectRow(row);
    if (row >= 0 && row < m_subtitles->lineCount())
        tableView()->scrollTo(m_tableModel->index(row, 0));
}
