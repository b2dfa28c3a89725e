/*
 * Undo command that swaps whole style lists and replays the matching line edits, forward for redo
 * and backward for undo.
 */
#include "stylelistcommand.h"

#include "subtitledocument.h"

// Changes nothing yet: QUndoStack calls redo() on push.
StyleListCommand::StyleListCommand(SubtitleDocument *document, StyleList styles,
                                   std::vector<LineValueChange> lineStyles, const QString &name)
    : QUndoCommand(name), m_document(document), m_before(document->arraStyle()),
      m_after(std::move(styles)), m_lineEdits{LineValueChanges{std::move(lineStyles)}}
{
}

void StyleListCommand::undo()
{
    apply(m_before, false);
}

void StyleListCommand::redo()
{
    apply(m_after, true);
}

void StyleListCommand::apply(const StyleList &styles, bool forward)
{
    m_document->applyStyles(styles);
    m_document->replayEdits(m_lineEdits, forward ? SubtitleDocument::Replay::Forward
                                                 : SubtitleDocument::Replay::Backward);
    // Announced last, so that listeners find styles and lines already in agreement.
    emit m_document->stylesChanged();
}
