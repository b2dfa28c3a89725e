/*
 * Turns clicks and typed times into changes of the session's document. A nudge and a typed start
 * are done in two steps: the scope and selection are read while the user's event is handled, and
 * the change runs from a zero timer once control is back in the event loop. Set start and a typed
 * end are applied at once. A typed time that LineTiming refuses comes back through showOutcome(),
 * which reports it and puts the stored times back into the fields. The reference time and the
 * capture flag live in the session, where chooseScope() renews them.
 */
#include "timeshiftpanel.h"

#include "document/linetiming.h"
#include "document/subtitledocument.h"
#include "document/timechangevalues.h"
#include "rules/timeentryrule.h"
#include "rules/timeshift.h"
#include "session/documentsession.h"
#include "table/subtitletablemodel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLayout>
#include <QTimer>

#include <algorithm>

namespace {

// The position of the checked button among the buttons of a group's layout,
// counted from 0; -1 when none is checked.
int checkedPosition(const QWidget *group)
{
    const QLayout *layout = group->layout();
    int position = 0;
    for (int i = 0; layout && i < layout->count(); ++i) {
        // Spacers and other items that are no buttons take no position: in a layout of a label,
        // button A and button B, with B checked, the result is 1 and not 2.
        const auto *button = qobject_cast<const QAbstractButton *>(layout->itemAt(i)->widget());
        if (!button)
            continue;
        if (button->isChecked())
            return position;
        ++position;
    }
    return -1;
}

TimeShift::TableSelection tableSelection(const DocumentSession &session)
{
    const std::vector<int> rows = session.selectedRows();
    return TimeShift::TableSelection::fromRows(QList<int>(rows.begin(), rows.end()),
                                               session.currentRow());
}

// The lines a pass works on. Taken when the user acts, not when the queued pass
// runs: the event that ended an edit of a start field is often a click on
// another row, which changes the selection before the pass gets its turn.
struct ShiftScope
{
    TimeShift::Scope scope;
    TimeShift::TableSelection selection;
};

ShiftScope shiftScope(const DocumentSession &session, const QWidget *scopes)
{
    return {TimeShift::scopeAtRow(checkedPosition(scopes)), tableSelection(session)};
}

void applyAsOneStep(SubtitleDocument *subtitles, const TimeShift::TimeChanges &changes)
{
    subtitles->setLineValuesAsOwnStep(lineValueChanges(changes));
}

// The line shown in the time fields; -1 when there is none.
int shownRow(const DocumentSession &session)
{
    const int row = session.currentRow();
    // A current row at or past the line count becomes -1 too, so callers need only test for a
    // negative row before they ask the document for the line.
    return row < session.document()->lineCount() ? row : -1;
}

} // namespace

TimeShiftPanel::TimeShiftPanel(DocumentSession *session, const TimeShiftControls &controls)
    : m_session(session), m_controls(controls)
{
    // setChecked() doesn't emit clicked, so code that checks a scope row itself has to call
    // chooseScope() afterwards, or the old scope's reference stays in the session.
    for (QAbstractButton *row : controls.scopes->findChildren<QAbstractButton *>())
        connect(row, &QAbstractButton::clicked, this, [this] { chooseScope(m_controls.scopes); });
    // The two segments are plain buttons: each nudges its way and springs back.
    connect(controls.earlier, &QAbstractButton::clicked, this,
            [this] { nudgeBy(TimeShift::earlierSegment); });
    connect(controls.later, &QAbstractButton::clicked, this,
            [this] { nudgeBy(TimeShift::earlierSegment + 1); });
    connect(controls.apply, &QAbstractButton::clicked, this, &TimeShiftPanel::setStartOfScope);
    connect(controls.shiftTime, &QLineEdit::returnPressed, this, &TimeShiftPanel::setStartOfScope);
    controls.start->setDelegate(this);
    connect(controls.start, &textFiledToTime::timeEntered, this,
            [this] { applyStartField(m_controls.start); });
    connect(controls.end, &textFiledToTime::timeEntered, this, &TimeShiftPanel::applyEndField);
    chooseScope(controls.scopes); // the scope shown checked is the one in force
}

TimeShiftPanel::~TimeShiftPanel()
{
    // The controls outlive the panel; without this the start field would keep a pointer to a
    // destroyed delegate.
    m_controls.start->setDelegate(nullptr);
}

QString TimeShiftPanel::selectTableViewValue() const
{
    return m_session->timeShiftReference().selectTableViewValue;
}

void TimeShiftPanel::setSelectTableViewValue(const QString &value)
{
    m_session->setSelectTableViewValue(value);
}

bool TimeShiftPanel::timeCaptureFlag() const
{
    return m_session->timeShiftReference().timeCaptureFlag;
}

void TimeShiftPanel::chooseScope(QGroupBox *matrix)
{
    const TimeShift::Scope scope = TimeShift::scopeAtRow(checkedPosition(matrix));
    // The reference held so far goes into the computation, and the result replaces it in the
    // session together with the flag; selectTableViewValue() and timeCaptureFlag() read them back
    // from there.
    const TimeShift::ReferenceCapture capture = TimeShift::captureForScope(
        scope, m_session->document()->array(), tableSelection(*m_session), selectTableViewValue());
    m_session->setTimeShiftReference(capture);
}

void TimeShiftPanel::nudgeBySegmentOf(QWidget *segments)
{
    nudgeBy(checkedPosition(segments));
}

void TimeShiftPanel::nudgeBy(int segment)
{
    const ShiftScope scope = shiftScope(*m_session, m_controls.scopes);
    // With the panel as its context, the timer's call is dropped if the panel is destroyed first.
    QTimer::singleShot(0, this, [this, segment, scope] {
        SubtitleDocument *subtitles = m_session->document();
        // The row range is worked out when the pass runs, not when it is queued, so that it is
        // based on the line count the document has by then.
        const TimeShift::RowRange rows =
            TimeShift::shiftRange(scope.scope, scope.selection, subtitles->lineCount());
        subtitles->moveLineTimesAsOwnStep(rows.first, rows.last,
                                          TimeShift::nudgeDifference(segment));
    });
}

void TimeShiftPanel::setStartOfScope()
{
    // Nothing is queued here: the scope, the lines and the typed shift time are all read within
    // the same call.
    const ShiftScope scope = shiftScope(*m_session, m_controls.scopes);
    SubtitleDocument *subtitles = m_session->document();
    applyAsOneStep(subtitles, TimeShift::setStart(subtitles->array(), scope.scope, scope.selection,
                                                  m_controls.shiftTime->text()));
}

void TimeShiftPanel::applyStartField(QLineEdit *field)
{
    const int row = shownRow(*m_session);
    // With no line shown the field is emptied; with an incomplete time it gets the line's stored
    // start back. Neither case reaches the document.
    if (row < 0 || !TimeEntryRule::isCompleteTime(field->text())) {
        field->setText(row < 0 ? QString() : m_session->document()->line(row).FromTime());
        return;
    }
    applyTypedStart(row, field->text(), selectTableViewValue());
}

void TimeShiftPanel::applyEndField()
{
    QLineEdit *field = m_controls.end;
    const int row = shownRow(*m_session);
    if (row < 0 || !TimeEntryRule::isCompleteTime(field->text())) {
        showTimesOfShownLine();
        return;
    }
    applyTypedTime(row, SubtitleTableModel::EndColumn, field->text());
}

void TimeShiftPanel::applyTypedTime(int row, int column, const QString &time)
{
    // Any column other than EndColumn is taken as a start. An end concerns its own line alone, so
    // it is given no scope and needs no queued pass.
    if (column == SubtitleTableModel::EndColumn) {
        showOutcome(LineTiming(m_session->document()).setEnd(row, time));
        return;
    }
    // A start typed into the table is measured from the start the line had, as the
    // start field measures from the time it showed before the edit.
    if (row >= 0 && row < m_session->document()->lineCount())
        applyTypedStart(row, time, m_session->document()->line(row).FromTime());
}

void TimeShiftPanel::applyTypedStart(int row, const QString &time, const QString &reference)
{
    const ShiftScope scope = shiftScope(*m_session, m_controls.scopes);
    const LineTiming::Propagation propagation{scope.scope, scope.selection, reference};
    // Row, time and propagation are copied into the call, because the field, the selection and the
    // session's reference may all have changed by the time it runs. The document is asked for
    // again at that point.
    QTimer::singleShot(0, this, [this, row, time, propagation] {
        showOutcome(LineTiming(m_session->document()).setStart(row, time, propagation));
    });
}

void TimeShiftPanel::showOutcome(const LineTiming::Outcome &outcome)
{
    // An accepted time leaves the fields alone here. After a refusal they show the current line,
    // which need not be the edited one if the user has moved on since; the reason stays up for
    // 5000 ms, five seconds.
    if (!outcome.refused())
        return;
    emit statusMessage(outcome.refusal, 5000);
    showTimesOfShownLine();
}

void TimeShiftPanel::showTimesOfShownLine()
{
    const int row = shownRow(*m_session);
    const SubtitleModel *line = row >= 0 ? &m_session->document()->line(row) : nullptr;
    // With no line shown both fields are emptied, so they don't keep the times of a line shown
    // earlier.
    m_controls.start->setText(line ? line->FromTime() : QString());
    m_controls.end->setText(line ? line->ToTime() : QString());
}
