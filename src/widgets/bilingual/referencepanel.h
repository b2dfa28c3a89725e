#pragma once

#include "chinese/referencematch.h"

#include <QDockWidget>

class Document;
class QPlainTextEdit;

// 参考字幕: a dock of the document window showing, read-only, the reference text
// matched by time to the current line, while the translation is typed into the
// line itself. The lines are matched again after lines entered, left or changed,
// so the text follows the line it belongs to.
class ReferencePanel : public QDockWidget
{
    Q_OBJECT

public:
    ReferencePanel(Document *window, LineList reference);

private:
    void rematch();
    void showCurrent();

    Document *m_window;
    LineList m_reference;
    ReferenceMatch m_match;
    bool m_stale = true;
    QPlainTextEdit *m_text;
};
