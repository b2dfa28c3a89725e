#pragma once

#include "lineeditrecord.h"

#include <QUndoCommand>

class SubtitleDocument;

// One undo step that replaces a document's style list and gives lines other style
// names, as their style or in the resets of their texts (a style renamed or
// deleted in the style editor). Undoing it brings back the style list as it was
// and the lines' old values.
class StyleListCommand : public QUndoCommand
{
public:
    // |lineStyles| hold the lines' current values as their old values.
    StyleListCommand(SubtitleDocument *document, StyleList styles,
                     std::vector<LineValueChange> lineStyles, const QString &name);

    void undo() override;
    void redo() override;

private:
    void apply(const StyleList &styles, bool forward);

    SubtitleDocument *m_document;
    StyleList m_before;
    StyleList m_after;
    LineEditRecords m_lineEdits;
};
