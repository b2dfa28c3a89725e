/*
 * Looks up the field's text from the current line onwards, selects the line found and reports the
 * outcome in the status bar.
 */
#include "searchbox.h"

#include "document.h"
#include "ui_Document.h"

#include "rules/linesearch.h"

#include <QStatusBar>

SearchBox::SearchBox(Document *window) : m_window(window)
{
    connect(window->ui()->searchField, &QLineEdit::returnPressed, this,
            [this] { m_window->doSearchSubtitle(); });
}

void SearchBox::findNext(QLineEdit *field)
{
    const QString text = field->text();
    if (text.isEmpty())
        return;
    const std::optional<LineMatch> match =
        findNextLine(m_window->subtitles()->array(), text, m_window->currentRow());
    QStatusBar *status = m_window->statusBar();
    if (!match) {
        // Without a timeout this message stays until another replaces it or a plain match clears
        // it; the one for wrapping goes after 5 seconds.
        status->showMessage(QStringLiteral("未找到“%1”").arg(text));
        return;
    }
    m_window->selectRow(match->row);
    if (match->wrapped)
        status->showMessage(QStringLiteral("已到末尾，从开头继续查找"), 5000);
    else
        status->clearMessage();
}
