#pragma once

#include "model/compacttext.h"

#include <QUndoCommand>

class SubtitleDocument;

// The text typed into one line's box during one typing run. Each text typed is
// pushed as a command of its own and merged into the one before it when that one
// is of the same line and run, so the run is one undo step that goes back to the
// text before it; a run that ends where it began is no step at all.
class LineTypingCommand : public QUndoCommand
{
public:
    LineTypingCommand(SubtitleDocument *document, int row, const QString &before,
                      const QString &after, int run, const QString &name);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void show(const CompactText &text);

    SubtitleDocument *m_document;
    int m_row;
    CompactText m_before;
    CompactText m_after;
    int m_run;
};
