// The document window's side of the style editor.

#include "document.h"

#include "ui_Document.h"

#include "styles/effecteditcontroller.h"

// Opens the style editor on this document's own style list, showing the style
// chosen in the window's style pop-up. The editor changes the list in place; every
// change marks the document edited (styles have no undo steps), and the pop-up is
// refilled when the editor closes.
void Document::activeEffectEdit()
{
    auto *editor = new EffectEditController(this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    const int index = qMax(0, m_ui->popSytleAtt->currentIndex());
    editor->transPortValue(m_subtitles->arraStyle(), QString::asprintf("%lu", ulong(index)));
    connect(editor, &EffectEditController::styleListEdited, this, &Document::markEdited);
    connect(editor, &QDialog::finished, m_subtitles, &SubtitleDocument::notifyStylesChanged);
    editor->edit(index, this);
}
