/*
 * Undo command for typed text that folds later typing into itself, keeping the first text before
 * and the latest text after.
 */
#include "linetypingcommand.h"

#include "subtitledocument.h"

namespace {

constexpr int typingId = 0x7e47;

} // namespace

LineTypingCommand::LineTypingCommand(SubtitleDocument *document, int row, const QString &before,
                                     const QString &after, int run, const QString &name)
    : QUndoCommand(name), m_document(document), m_row(row), m_before(before), m_after(after),
      m_run(run)
{
}

void LineTypingCommand::undo()
{
    show(m_before);
}

void LineTypingCommand::redo()
{
    show(m_after);
}

int LineTypingCommand::id() const
{
    return typingId;
}

bool LineTypingCommand::mergeWith(const QUndoCommand *other)
{
    // QUndoStack offers only commands with the same id(), so no other command class may use
    // typingId.
    const auto *typed = static_cast<const LineTypingCommand *>(other);
    if (typed->m_run != m_run || typed->m_row != m_row)
        return false;
    m_after = typed->m_after;
    setObsolete(m_after == m_before);
    return true;
}

void LineTypingCommand::show(const CompactText &text)
{
    // Undo and redo both replay forward, with the wanted text as the new value.
    const LineValueChange change{m_row, SubtitleModel::Property::SubtitleString, {}, text};
    m_document->replayEdits({LineValueChanges{{change}}}, SubtitleDocument::Replay::Forward);
}
