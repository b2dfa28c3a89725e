#pragma once

#include "model/subtitledata.h"

#include <QUndoCommand>

class SubtitleDocument;

// One undo step that replaces the sections of a script the editor does not read
// (fonts attached to [Fonts]); undoing it brings them back as they were.
class KeptSectionsCommand : public QUndoCommand
{
public:
    KeptSectionsCommand(SubtitleDocument *document, QList<KeptSection> sections,
                        const QString &name);

    void undo() override;
    void redo() override;

private:
    SubtitleDocument *m_document;
    QList<KeptSection> m_before;
    QList<KeptSection> m_after;
};
