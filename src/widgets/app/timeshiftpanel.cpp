#include "timeshiftpanel.h"

#include "document.h"
#include "ui_Document.h"

#include "document/linetiming.h"
#include "document/timechangevalues.h"
#include "rules/timeentryrule.h"
#include "rules/timeshift.h"
#include "session/documentsession.h"
#include "table/subtitletablemodel.h"

#include <QAbstractButton>
#include <QLayout>
#include <QStatusBar>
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
        const auto *button = qobject_cast<const QAbstractButton *>(layout->itemAt(i)->widget());
        if (!button)
            continue;
        if (button->isChecked())
            return position;
        ++position;
    }
    return -1;
}

TimeShift::TableSelection tableSelection(const Document &document)
{
    const std::vector<int> rows = document.selectedRows();
    return TimeShift::TableSelection::fromRows(QList<int>(rows.begin(), rows.end()),
                                               document.currentRow());
}

// The lines a pass works on. Taken when the user acts, not when the queued pass
// runs: the event that ended an edit of a start field is often a click on
// another row, which changes the selection before the pass gets its turn.
struct ShiftScope
{
    TimeShift::Scope scope;
    TimeShift::TableSelection selection;
};

ShiftScope shiftScope(const Document &document)
{
    return {TimeShift::scopeAtRow(checkedPosition(document.ui()->matrixSubChang)),
            tableSelection(document)};
}

void applyAsOneStep(SubtitleDocument *subtitles, const TimeShift::TimeChanges &changes)
{
    subtitles->setLineValuesAsOwnStep(lineValueChanges(changes));
}

// The line shown in the time fields; -1 when there is none.
int shownRow(const Document &document)
{
    const int row = document.currentRow();
    return row < document.subtitles()->lineCount() ? row : -1;
}

} // namespace

TimeShiftPanel::TimeShiftPanel(Document *window) : m_window(window)
{
    Ui::Document &ui = *window->ui();
    for (QAbstractButton *row : {ui.scopeRow0, ui.scopeRow1, ui.scopeRow2})
        connect(row, &QAbstractButton::clicked, this,
                [this] { chooseScope(m_window->ui()->matrixSubChang); });
    // The two segments are plain buttons: each nudges its way and springs back.
    connect(ui.segmentEarlier, &QAbstractButton::clicked, this,
            [this] { nudgeBy(TimeShift::earlierSegment); });
    connect(ui.segmentLater, &QAbstractButton::clicked, this,
            [this] { nudgeBy(TimeShift::earlierSegment + 1); });
    connect(ui.applyShiftButton, &QAbstractButton::clicked, this, &TimeShiftPanel::setStartOfScope);
    connect(ui.textShiftTime, &QLineEdit::returnPressed, this, &TimeShiftPanel::setStartOfScope);
    ui.startTimeField->setDelegate(this);
    connect(ui.startTimeField, &textFiledToTime::timeEntered, this,
            [this] { applyStartField(m_window->ui()->startTimeField); });
    connect(ui.endTimeField, &textFiledToTime::timeEntered, this, &TimeShiftPanel::applyEndField);
    chooseScope(ui.matrixSubChang); // the scope shown checked is the one in force
}

TimeShiftPanel::~TimeShiftPanel()
{
    m_window->ui()->startTimeField->setDelegate(nullptr);
}

QString TimeShiftPanel::selectTableViewValue() const
{
    return m_window->session()->timeShiftReference().selectTableViewValue;
}

void TimeShiftPanel::setSelectTableViewValue(const QString &value)
{
    m_window->session()->setSelectTableViewValue(value);
}

bool TimeShiftPanel::timeCaptureFlag() const
{
    return m_window->session()->timeShiftReference().timeCaptureFlag;
}

void TimeShiftPanel::chooseScope(QGroupBox *matrix)
{
    const TimeShift::Scope scope = TimeShift::scopeAtRow(checkedPosition(matrix));
    const TimeShift::ReferenceCapture capture = TimeShift::captureForScope(
        scope, m_window->subtitles()->array(), tableSelection(*m_window), selectTableViewValue());
    m_window->session()->setTimeShiftReference(capture);
}

void TimeShiftPanel::nudgeBySegmentOf(QWidget *segments)
{
    nudgeBy(checkedPosition(segments));
}

void TimeShiftPanel::nudgeBy(int segment)
{
    const ShiftScope scope = shiftScope(*m_window);
    QTimer::singleShot(0, this, [this, segment, scope] {
        SubtitleDocument *subtitles = m_window->subtitles();
        const TimeShift::RowRange rows =
            TimeShift::shiftRange(scope.scope, scope.selection, subtitles->lineCount());
        subtitles->moveLineTimesAsOwnStep(rows.first, rows.last,
                                          TimeShift::nudgeDifference(segment));
    });
}

void TimeShiftPanel::setStartOfScope()
{
    const ShiftScope scope = shiftScope(*m_window);
    SubtitleDocument *subtitles = m_window->subtitles();
    applyAsOneStep(subtitles, TimeShift::setStart(subtitles->array(), scope.scope, scope.selection,
                                                  m_window->ui()->textShiftTime->text()));
}

void TimeShiftPanel::applyStartField(QLineEdit *field)
{
    const int row = shownRow(*m_window);
    if (row < 0 || !TimeEntryRule::isCompleteTime(field->text())) {
        field->setText(row < 0 ? QString() : m_window->subtitles()->line(row).FromTime());
        return;
    }
    applyTypedStart(row, field->text(), selectTableViewValue());
}

void TimeShiftPanel::applyEndField()
{
    QLineEdit *field = m_window->ui()->endTimeField;
    const int row = shownRow(*m_window);
    if (row < 0 || !TimeEntryRule::isCompleteTime(field->text())) {
        m_window->showCurrentLine();
        return;
    }
    applyTypedTime(row, SubtitleTableModel::EndColumn, field->text());
}

void TimeShiftPanel::applyTypedTime(int row, int column, const QString &time)
{
    if (column == SubtitleTableModel::EndColumn) {
        showOutcome(LineTiming(m_window->subtitles()).setEnd(row, time));
        return;
    }
    // A start typed into the table is measured from the start the line had, as the
    // start field measures from the time it showed before the edit.
    if (row >= 0 && row < m_window->subtitles()->lineCount())
        applyTypedStart(row, time, m_window->subtitles()->line(row).FromTime());
}

void TimeShiftPanel::applyTypedStart(int row, const QString &time, const QString &reference)
{
    const ShiftScope scope = shiftScope(*m_window);
    const LineTiming::Propagation propagation{scope.scope, scope.selection, reference};
    QTimer::singleShot(0, this, [this, row, time, propagation] {
        showOutcome(LineTiming(m_window->subtitles()).setStart(row, time, propagation));
    });
}

void TimeShiftPanel::showOutcome(const LineTiming::Outcome &outcome)
{
    if (!outcome.refused())
        return;
    m_window->statusBar()->showMessage(outcome.refusal, 5000);
    m_window->showCurrentLine();
}
