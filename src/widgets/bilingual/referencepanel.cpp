/*
 * Keeps a copy of the reference lines and shows the text matched to the current line. Document
 * signals mark the match as stale, and showCurrent() renews it only when it is next needed, so
 * typing does not match all lines again at each change.
 */
#include "referencepanel.h"

#include "app/document.h"
#include "document/subtitledocument.h"

#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTableView>

ReferencePanel::ReferencePanel(Document *window, LineList reference)
    : QDockWidget(QStringLiteral("参考字幕"), window), m_window(window),
      m_reference(std::move(reference)), m_text(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("referencePanel"));
    // Closing the dock deletes it, and with it the reference and its connections, instead of just
    // hiding it.
    setAttribute(Qt::WA_DeleteOnClose);
    m_text->setObjectName(QStringLiteral("referenceText"));
    m_text->setReadOnly(true);
    setWidget(m_text);
    SubtitleDocument *document = window->subtitles();
    for (auto signal : {&SubtitleDocument::linesInserted, &SubtitleDocument::linesRemoved,
                        &SubtitleDocument::linesReset})
        connect(document, signal, this, [this] {
            m_stale = true;
            showCurrent();
        });
    // A changed time may move a line to other reference lines; typing changes only
    // texts, so the lines are matched again when another line becomes current.
    connect(document, &SubtitleDocument::linesChanged, this, [this] { m_stale = true; });
    connect(window->tableView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ReferencePanel::showCurrent);
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    // m_stale starts as true, so this first call also makes the first match.
    showCurrent();
}

void ReferencePanel::rematch()
{
    m_match = matchByOverlap(m_window->subtitles()->array(), m_reference);
}

void ReferencePanel::showCurrent()
{
    if (m_stale) {
        rematch();
        m_stale = false;
    }
    const int row = m_window->currentRow();
    // With no current line, or a row beyond the match, the panel is emptied instead of reading out
    // of range.
    const bool known = row >= 0 && row < int(m_match.referenceRows.size());
    m_text->setPlainText(known ? m_match.referenceText(m_reference, row) : QString());
}
