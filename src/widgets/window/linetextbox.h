#pragma once

#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QTimer>

class QAbstractItemModel;
class SubtitleDocument;

// The box below the table that shows and edits the current line's text. What is
// typed goes into the line at once (ShownLineBreaks maps the box's line breaks
// to the line's), so the recovery copy, the player, the check and search always
// see it; one typing run is one undo step. The run ends when the box shows
// another line, loses the focus, or after a pause.
//
// The box follows its line through inserts, removals and moves above it. Undo and
// redo keys go to the document's undo stack, not to the box.
class LineTextBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LineTextBox(QWidget *parent = nullptr);

    // The document whose lines the box edits, and the model over them whose rows it
    // follows.
    void attach(SubtitleDocument *document, QAbstractItemModel *lines);
    // Shows line |row| (no line for -1) and edits it from now on.
    void showLine(int row);
    // The line shown, or -1.
    int line() const { return m_line.isValid() ? m_line.row() : -1; }

    // Positions in the line's stored text of the cursor's ends.
    qsizetype storedCursorPosition() const;
    qsizetype storedSelectionStart() const;
    qsizetype storedSelectionEnd() const;
    // Selects stored positions start..end of the shown line's text.
    void selectStored(qsizetype start, qsizetype end);

    // A pause this long ends a typing run (1.5 s unless set).
    void setTypingPause(int ms) { m_pause.setInterval(ms); }

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showText(const QString &text, bool readOnly);
    void storeTypedText();
    void endTypingRun();
    QString storedLineText() const;

    SubtitleDocument *m_document = nullptr;
    QAbstractItemModel *m_lines = nullptr;
    QPersistentModelIndex m_line;
    QTimer m_pause;
    bool m_showing = false;
};
