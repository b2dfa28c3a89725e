// The document window's side of the style editor.

#include "document.h"

#include "ui_Document.h"

#include "styleeditor/effecteditcontroller.h"

// Opens the style editor on this document's styles, showing the style chosen in
// the window's style pop-up. A save that changes only styles marks the document
// edited (styles alone have no undo step); one that moves lines to another style
// is an undo step of its own. Either refills the pop-up.
void Document::activeEffectEdit()
{
    auto *editor = new EffectEditController(this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    const int index = qMax(0, m_ui->popSytleAtt->currentIndex());
    editor->transPortValue(m_subtitles, QString::asprintf("%lu", ulong(index)));
    editor->edit(index, this);
}
