/*
 * Keeps a text box and one line of the document in step, in both directions. showLine() loads a
 * line's text through showText(), and each edit goes back through storeTypedText(), which also
 * restarts the pause timer. m_showing and the read-only state keep text set by the program from
 * being stored as if typed. attach() must come before showLine() for a line to appear.
 */
#include "linetextbox.h"

#include "document/subtitledocument.h"
#include "rules/shownlinebreaks.h"

#include <QAbstractItemModel>
#include <QKeyEvent>

namespace {

// Laying out a text of megabytes would stall the window: such a text is shown in
// part and cannot be edited here.
constexpr qsizetype maxEditable = 200000;

QString tooLongNotice(const QString &text)
{
    return QStringLiteral("（这行字幕有 %1 个字符，太长，无法在此编辑。开头是：）\n")
               .arg(text.size()) +
           text.left(2000);
}

} // namespace

LineTextBox::LineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    // The document's undo stack holds what was typed.
    setUndoRedoEnabled(false);
    m_pause.setSingleShot(true);
    m_pause.setInterval(1500);
    connect(&m_pause, &QTimer::timeout, this, &LineTextBox::endTypingRun);
    connect(this, &QPlainTextEdit::textChanged, this, &LineTextBox::storeTypedText);
}

void LineTextBox::attach(SubtitleDocument *document, QAbstractItemModel *lines)
{
    m_document = document;
    m_lines = lines;
}

void LineTextBox::showLine(int row)
{
    const bool hasLine = m_document && row >= 0 && row < m_document->lineCount();
    const QPersistentModelIndex index =
        hasLine ? QPersistentModelIndex(m_lines->index(row, 0)) : QPersistentModelIndex();
    // A persistent index moves with its line: after an insert above row 5, m_line is at row 6, so
    // showLine(6) is the same line and the typing run goes on.
    if (index != m_line)
        endTypingRun();
    m_line = index;
    setEnabled(hasLine);
    const QString text = hasLine ? m_document->line(row).SubtitleString() : QString();
    const bool tooLong = text.size() > maxEditable;
    showText(tooLong ? tooLongNotice(text) : ShownLineBreaks::shownText(text), tooLong);
}

void LineTextBox::showText(const QString &text, bool readOnly)
{
    // setPlainText() emits textChanged at once, and the flag makes storeTypedText() ignore it.
    m_showing = true;
    setReadOnly(readOnly);
    // setPlainText() would send the cursor back to the start, so equal text is left alone.
    if (toPlainText() != text)
        setPlainText(text);
    m_showing = false;
}

QString LineTextBox::storedLineText() const
{
    const int row = line();
    return row >= 0 && m_document ? m_document->line(row).SubtitleString() : QString();
}

void LineTextBox::storeTypedText()
{
    const int row = line();
    if (m_showing || isReadOnly() || row < 0 || !m_document)
        return;
    m_document->typeLineText(row, ShownLineBreaks::storedText(toPlainText(), storedLineText()));
    // Each edit restarts the wait: with 1.5 s set, edits at 0 s and 1 s end the run at 2.5 s.
    m_pause.start();
}

void LineTextBox::endTypingRun()
{
    m_pause.stop();
    if (m_document)
        m_document->endTypingRun();
}

qsizetype LineTextBox::storedCursorPosition() const
{
    return ShownLineBreaks::storedPosition(storedLineText(), textCursor().position());
}

qsizetype LineTextBox::storedSelectionStart() const
{
    return ShownLineBreaks::storedPosition(storedLineText(), textCursor().selectionStart());
}

qsizetype LineTextBox::storedSelectionEnd() const
{
    return ShownLineBreaks::storedPosition(storedLineText(), textCursor().selectionEnd());
}

void LineTextBox::selectStored(qsizetype start, qsizetype end)
{
    // A read-only box shows the notice for an overlong line, where stored positions have no
    // meaning.
    if (isReadOnly())
        return;
    const QString text = storedLineText();
    QTextCursor cursor = textCursor();
    cursor.setPosition(int(ShownLineBreaks::shownPosition(text, start)));
    // The first position sets the anchor and this one drags the cursor, which ends up at the end
    // position.
    cursor.setPosition(int(ShownLineBreaks::shownPosition(text, end)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool LineTextBox::event(QEvent *event)
{
    // Left to the window, whose undo and redo take back whole typing runs.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // QPlainTextEdit would claim these keys for itself; ignoring the override and skipping
            // the base call leaves them free to act as shortcuts.
            event->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

void LineTextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    endTypingRun();
}
