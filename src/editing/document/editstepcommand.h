#pragma once

#include "lineeditrecord.h"

#include <QUndoCommand>

class SubtitleDocument;

// One undo step: every line edit made during one user action. The edits were
// applied when they were recorded, so the first redo() the stack asks for on
// push does nothing.
class EditStepCommand : public QUndoCommand
{
public:
    EditStepCommand(SubtitleDocument *document, LineEditRecords edits, const QString &name);

    void undo() override;
    void redo() override;

private:
    SubtitleDocument *m_document;
    LineEditRecords m_edits;
    bool m_applied = true;
};
