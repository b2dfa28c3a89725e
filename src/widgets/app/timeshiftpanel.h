#pragma once

#include "document/linetiming.h"
#include "window/testextfield.h"

#include <QObject>
#include <QString>

class DocumentSession;
class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QWidget;
class textFiledToTime;

// The window's controls the time-shift panel works.
struct TimeShiftControls
{
    QGroupBox *scopes; // the scope rows, checkable buttons in order (matrixSubChang)
    QAbstractButton *earlier;
    QAbstractButton *later;
    textFiledToTime *shiftTime;
    QAbstractButton *apply;
    TesTextField *start;
    textFiledToTime *end;
};

// The document window's time shifting: the scope group, the one-second nudge, set
// start, and the start and end time fields. TimeShift computes every pass; the
// panel reads the controls, runs the passes and applies each one's changes as one
// undo step.
class TimeShiftPanel : public QObject, public TesTextField::Delegate
{
    Q_OBJECT

public:
    // Shifts |session|'s lines from |controls|; both must outlive the panel.
    TimeShiftPanel(DocumentSession *session, const TimeShiftControls &controls);
    ~TimeShiftPanel() override;

    // The reference start time captured by the start field before an edit.
    // Both kept by the window's DocumentSession.
    QString selectTableViewValue() const;
    void setSelectTableViewValue(const QString &value) override;
    // Set while the chosen scope propagates edited start times; it matches the
    // scope group from the start.
    bool timeCaptureFlag() const override;

    // Makes the scope checked in |matrix| the one in force.
    void chooseScope(QGroupBox *matrix);
    // Moves the scope one second the way of the segment checked in |segments|.
    void nudgeBySegmentOf(QWidget *segments);
    // Moves the scope so that its first line starts at the typed shift time.
    void setStartOfScope();
    // A start typed into |field| for the shown line, moving the rest of the scope.
    void applyStartField(QLineEdit *field);
    // A time typed for a line in a time field or a table cell; see Document.
    void applyTypedTime(int row, int column, const QString &time);

signals:
    // A refused time, with its reason.
    void statusMessage(const QString &text, int ms);

private:
    void nudgeBy(int segment);
    void applyEndField();
    void applyTypedStart(int row, const QString &time, const QString &reference);
    void showOutcome(const LineTiming::Outcome &outcome);
    void showTimesOfShownLine();

    DocumentSession *m_session;
    TimeShiftControls m_controls;
};
