#pragma once

#include "textfiledtotime.h"

// A start-time field whose edits shift other lines. When an edit of it begins
// while its delegate's timeCaptureFlag() is set, it hands the time it showed before
// the edit to the delegate, which keeps it as the reference the edited time is
// measured from.
class TesTextField : public textFiledToTime
{
    Q_OBJECT

public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void setSelectTableViewValue(const QString &value) = 0;
        // Whether edits are measured from a reference at all (the window's scope).
        virtual bool timeCaptureFlag() const = 0;
    };

    explicit TesTextField(QWidget *parent = nullptr) : textFiledToTime(parent) {}

    // Not owned; must outlive the field or be reset to null.
    void setDelegate(Delegate *delegate) { m_delegate = delegate; }
    Delegate *delegate() const { return m_delegate; }

protected:
    void textDidBeginEditing(const QString &before) override;

private:
    Delegate *m_delegate = nullptr;
};
