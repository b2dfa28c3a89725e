/*
 * Hands its recorded edits to the document for replay in either direction. A flag tracks whether
 * they are in effect, so redo cannot apply them twice.
 */
#include "editstepcommand.h"

#include "subtitledocument.h"

EditStepCommand::EditStepCommand(SubtitleDocument *document, LineEditRecords edits,
                                 const QString &name)
    : QUndoCommand(name), m_document(document), m_edits(std::move(edits))
{
}

void EditStepCommand::undo()
{
    m_document->replayEdits(m_edits, SubtitleDocument::Replay::Backward);
    m_applied = false;
}

void EditStepCommand::redo()
{
    if (m_applied)
        return;
    m_document->replayEdits(m_edits, SubtitleDocument::Replay::Forward);
    m_applied = true;
}
