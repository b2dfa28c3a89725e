/*
 * Holds the kept sections from before and after a change and applies either list whole.
 */
#include "keptsectionscommand.h"

#include "subtitledocument.h"

KeptSectionsCommand::KeptSectionsCommand(SubtitleDocument *document, QList<KeptSection> sections,
                                         const QString &name)
    : QUndoCommand(name), m_document(document), m_before(document->keptSections()),
      m_after(std::move(sections))
{
}

void KeptSectionsCommand::undo()
{
    m_document->applyKeptSections(m_before);
}

// QUndoStack calls this on push, which is what first makes the change.
void KeptSectionsCommand::redo()
{
    m_document->applyKeptSections(m_after);
}
