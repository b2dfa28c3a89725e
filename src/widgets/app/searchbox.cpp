/*
 * Runs a search from the current row when Return is pressed in the field, then selects the hit or
 * reports a miss. The object is a child of the field and is deleted with it.
 */
#include "searchbox.h"

#include "document/subtitledocument.h"
#include "rules/linesearch.h"
#include "session/documentsession.h"

#include <QLineEdit>

SearchBox::SearchBox(DocumentSession *session, QLineEdit *field)
    : QObject(field), m_session(session)
{
    connect(field, &QLineEdit::returnPressed, this, [this, field] { findNext(field); });
}

void SearchBox::findNext(QLineEdit *field)
{
    const QString text = field->text();
    if (text.isEmpty())
        return;
    const std::optional<LineMatch> match =
        findNextLine(m_session->document()->array(), text, m_session->currentRow());
    if (!match) {
        emit statusMessage(QStringLiteral("未找到“%1”").arg(text), 0);
        return;
    }
    // Reached only with a match, so a miss leaves the selection as it was. Without a wrap, the
    // empty text below clears an earlier message.
    m_session->selectRow(match->row);
    emit statusMessage(match->wrapped ? QStringLiteral("已到末尾，从开头继续查找") : QString(),
                       5000);
}
