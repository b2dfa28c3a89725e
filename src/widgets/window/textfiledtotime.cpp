#include "textfiledtotime.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

textFiledToTime::textFiledToTime(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &textFiledToTime::textDidChange);
    connect(this, &QLineEdit::textChanged, this, &textFiledToTime::programDidSetText);
    connect(this, &QLineEdit::returnPressed, this, &textFiledToTime::endEdit);
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
}

QSize textFiledToTime::sizeHint() const
{
    // Measured as QLineEdit measures its own hint, for a time and one more digit of
    // room for the cursor.
    constexpr int lineEditMargin = 2; // QLineEdit's own, on either side of the text
    const QMargins margins = textMargins();
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00:00:00,0000"));
    const QSize base = QLineEdit::sizeHint();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize contents(text + 2 * lineEditMargin + margins.left() + margins.right(),
                         fontMetrics().height());
    const int width =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
    return {width, base.height()};
}

bool textFiledToTime::event(QEvent *event)
{
    // Once a typed time has been applied, undo and redo belong to the document:
    // the field's own history would only bring back a time that is no longer shown.
    if (event->type() == QEvent::ShortcutOverride && !m_editing) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            event->ignore();
            return false;
        }
    }
    // Every change a user makes arrives inside an event to this field (a key,
    // an input method commit, a drop, a context menu's paste), so the text at the
    // start of the outermost one is the text before the change. Inner events (the
    // input method's queries) may come after the change and must not count.
    if (event->type() == QEvent::DeferredDelete)
        return QLineEdit::event(event); // deletes this field: nothing may follow
    if (m_eventDepth == 0)
        m_beforeChange = {text(), cursorPosition(), selectionStart(), selectionLength()};
    ++m_eventDepth;
    const bool handled = QLineEdit::event(event);
    --m_eventDepth;
    return handled;
}

void textFiledToTime::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The field's own context menu takes focus for a moment; the edit goes on.
    if (event->reason() != Qt::PopupFocusReason)
        endEdit();
}

void textFiledToTime::textDidBeginEditing(const QString &) {}

void textFiledToTime::textDidChange()
{
    if (!m_editing) {
        m_editing = true;
        textDidBeginEditing(m_beforeChange.text);
    }
    const TimeEntryText array = TimeEntryRule::reformat(m_beforeChange, {text(), cursorPosition()});
    if (array.text != text())
        setText(array.text);
    setCursorPosition(array.cursor);
    m_beforeChange = array;
}

void textFiledToTime::programDidSetText()
{
    // A change outside this field's events came from the program (the window
    // showing another line, or new times after a shift). Sending the action for
    // it later would apply a time the user never typed.
    if (m_eventDepth == 0)
        m_editing = false;
}

void textFiledToTime::endEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    emit timeEntered();
}
