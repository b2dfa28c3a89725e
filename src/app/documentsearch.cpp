/*
 * Searches the lines for the field's text and selects the row found, if any.
 */
#include "document.h"

#include "ui_Document.h"

void Document::doSearchSubtitle(QLineEdit *field)
{
    const QString text = (field ? field : m_ui->searchField)->text();
    if (const std::optional<int> row =
            m_searchStepping.doSearchSubtitle(text, m_subtitles->array()))
        selectRow(*row);
}
