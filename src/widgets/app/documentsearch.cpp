/*
 * Looks up the search field's text from the current row on, selects the line found, and tells in
 * the status bar of a miss or a wrap to the start.
 */
#include "document.h"

#include "ui_Document.h"

#include "rules/linesearch.h"

#include <QStatusBar>

void Document::doSearchSubtitle(QLineEdit *field)
{
    const QString text = (field ? field : m_ui->searchField)->text();
    if (text.isEmpty())
        return;
    const std::optional<LineMatch> match = findNextLine(m_subtitles->array(), text, currentRow());
    if (!match) {
        statusBar()->showMessage(QStringLiteral("未找到“%1”").arg(text));
        return;
    }
    selectRow(match->row);
    if (match->wrapped)
        statusBar()->showMessage(QStringLiteral("已到末尾，从开头继续查找"), 5000);
    else
        statusBar()->clearMessage();
}
