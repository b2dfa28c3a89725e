#pragma once

#include "rules/timeentryrule.h"

#include <QLineEdit>

// A field that keeps its text a time "HH:MM:SS,mmm" while the user types: after
// every change the user makes (typing, deleting, pasting, dropping), the text and
// insertion point are put right by TimeEntryRule. Text set by the program is shown
// as it is and ends any edit in progress.
class textFiledToTime : public QLineEdit
{
    Q_OBJECT

public:
    explicit textFiledToTime(QWidget *parent = nullptr);

    // As wide as a whole time in the field's font, whatever the font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The field's action: the user changed the text, then pressed Return or left
    // the field. Not sent when the field only had focus, nor after the program
    // replaced the text.
    void timeEntered();

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // At the first change the user makes in an edit; before is the text as it
    // was then.
    virtual void textDidBeginEditing(const QString &before);

private:
    void textDidChange();
    void programDidSetText();
    void endEdit();

    // The text, insertion point and selection as they were when the event that
    // changed them arrived: the "before" side of the rule.
    TimeEntryText m_beforeChange;
    int m_eventDepth = 0;
    bool m_editing = false;
};
