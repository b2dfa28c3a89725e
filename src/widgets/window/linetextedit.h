#pragma once

#include <QPlainTextEdit>

// The editor of the selected line's text. Tells when editing ends (focus left
// it) so that the text is committed to the line as one undo step, not one step
// per keystroke.
class LineTextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit LineTextEdit(QWidget *parent = nullptr) : QPlainTextEdit(parent) {}

signals:
    void editingFinished();

protected:
    void focusOutEvent(QFocusEvent *event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        emit editingFinished();
    }
};
