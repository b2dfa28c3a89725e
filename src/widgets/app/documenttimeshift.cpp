// The document window's time shifting: the scope group, the one-second nudge,
// set start, and the start and end time fields. TimeShift computes every pass;
// this file reads the controls, runs the passes and applies each one's changes
// as one undo step.
#include "document.h"

#include "ui_Document.h"

#include "rules/timeentryrule.h"
#include "rules/timeshift.h"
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

std::vector<LineValueChange> lineValueChanges(const TimeShift::TimeChanges &changes)
{
    std::vector<LineValueChange> values;
    values.reserve(size_t(changes.size()) * 2);
    for (const TimeShift::TimeChange &change : changes) {
        if (!change.fromTime.isNull())
            values.push_back({change.row, SubtitleModel::Property::FromTime, {}, change.fromTime});
        if (!change.toTime.isNull())
            values.push_back({change.row, SubtitleModel::Property::ToTime, {}, change.toTime});
    }
    return values;
}

void applyAsOneStep(SubtitleDocument *subtitles, const TimeShift::TimeChanges &changes)
{
    subtitles->setLineValuesAsOwnStep(lineValueChanges(changes));
}

struct EditedStart
{
    int row;
    QString typed;
    ShiftScope scope;
    QString reference;
};

// The typed start with the rest of the scope moved by the same amount. With the
// selected range the pass moves whole lines, the edited one among them; its start
// already is the typed time, so it must not move again: it gets exactly the typed
// start, and only its end moves with the others.
TimeShift::TimeChanges editedStartChanges(const LineList &lines, const EditedStart &edit)
{
    TimeShift::TimeChanges changes = TimeShift::propagateEditedStart(
        lines, edit.scope.scope, edit.scope.selection, edit.typed, edit.reference);
    const auto edited =
        std::find_if(changes.begin(), changes.end(),
                     [&edit](const TimeShift::TimeChange &c) { return c.row == edit.row; });
    if (edited != changes.end())
        edited->fromTime = edit.typed;
    else
        changes.prepend({edit.row, edit.typed, QString()});
    return changes;
}

// The line shown in the time fields; -1 when there is none.
int shownRow(const Document &document)
{
    const int row = document.currentRow();
    return row < document.subtitles()->lineCount() ? row : -1;
}

} // namespace

void Document::setUpTimeShift()
{
    Ui::Document &ui = *m_ui;
    for (QAbstractButton *row : {ui.scopeRow0, ui.scopeRow1, ui.scopeRow2})
        connect(row, &QAbstractButton::clicked, this,
                [this] { doSelectmatix(m_ui->matrixSubChang); });
    // The two segments are plain buttons: each nudges its way and springs back.
    connect(ui.segmentEarlier, &QAbstractButton::clicked, this,
            [this] { nudgeBy(TimeShift::earlierSegment); });
    connect(ui.segmentLater, &QAbstractButton::clicked, this,
            [this] { nudgeBy(TimeShift::earlierSegment + 1); });
    connect(ui.applyShiftButton, &QAbstractButton::clicked, this,
            [this] { doTimeJian(m_ui->applyShiftButton); });
    connect(ui.textShiftTime, &QLineEdit::returnPressed, this,
            [this] { doTimeJian(m_ui->textShiftTime); });
    ui.startTimeField->setDelegate(this);
    connect(ui.startTimeField, &textFiledToTime::timeEntered, this,
            [this] { changTextFromTime(m_ui->startTimeField); });
    connect(ui.endTimeField, &textFiledToTime::timeEntered, this, [this] {
        const int row = shownRow(*this);
        if (row < 0 || !TimeEntryRule::isCompleteTime(m_ui->endTimeField->text())) {
            showCurrentLine();
            return;
        }
        applyTypedTime(row, SubtitleTableModel::EndColumn, m_ui->endTimeField->text());
    });
    connect(ui.searchField, &QLineEdit::returnPressed, this,
            [this] { doSearchSubtitle(m_ui->searchField); });
    doSelectmatix(ui.matrixSubChang); // the scope shown checked is the one in force
}

void Document::doSelectmatix(QGroupBox *matrix)
{
    const TimeShift::Scope scope =
        TimeShift::scopeAtRow(checkedPosition(matrix ? matrix : m_ui->matrixSubChang));
    const TimeShift::ReferenceCapture capture = TimeShift::captureForScope(
        scope, m_subtitles->array(), tableSelection(*this), m_selectTableViewValue);
    m_timeCaptureFlag = capture.timeCaptureFlag;
    setSelectTableViewValue(capture.selectTableViewValue);
}

void Document::doTimeJia(QWidget *segments)
{
    nudgeBy(checkedPosition(segments ? segments : m_ui->segmentedJian));
}

void Document::nudgeBy(int segment)
{
    const ShiftScope scope = shiftScope(*this);
    endEditing();
    QTimer::singleShot(0, this, [this, segment, scope] {
        applyAsOneStep(m_subtitles, TimeShift::nudge(m_subtitles->array(), scope.scope,
                                                     scope.selection, segment));
    });
}

void Document::doTimeJian(QObject *)
{
    const ShiftScope scope = shiftScope(*this);
    endEditing();
    applyAsOneStep(m_subtitles, TimeShift::setStart(m_subtitles->array(), scope.scope,
                                                    scope.selection, m_ui->textShiftTime->text()));
}

void Document::changTextFromTime(QLineEdit *field)
{
    field = field ? field : m_ui->startTimeField;
    const int row = shownRow(*this);
    if (row < 0 || !TimeEntryRule::isCompleteTime(field->text())) {
        field->setText(row < 0 ? QString() : m_subtitles->line(row).FromTime());
        return;
    }
    applyTypedStart(row, field->text(), m_selectTableViewValue);
}

void Document::applyTypedTime(int row, int column, const QString &time)
{
    if (row < 0 || row >= m_subtitles->lineCount())
        return;
    if (column == SubtitleTableModel::EndColumn) {
        endEditing();
        const TimeShift::TimeChanges changes{{row, QString(), time}};
        if (!TimeShift::keepsLineInOrder(m_subtitles->array(), changes, row)) {
            refuseTypedTime();
            return;
        }
        applyAsOneStep(m_subtitles, changes);
        return;
    }
    // A start typed into the table is measured from the start the line had, as the
    // start field measures from the time it showed before the edit.
    applyTypedStart(row, time, m_subtitles->line(row).FromTime());
}

void Document::applyTypedStart(int row, const QString &time, const QString &reference)
{
    const EditedStart edit{row, time, shiftScope(*this), reference};
    endEditing();
    QTimer::singleShot(0, this, [this, edit] {
        if (edit.row >= m_subtitles->lineCount())
            return;
        const TimeShift::TimeChanges changes = editedStartChanges(m_subtitles->array(), edit);
        if (!TimeShift::keepsLineInOrder(m_subtitles->array(), changes, edit.row)) {
            refuseTypedTime();
            return;
        }
        applyAsOneStep(m_subtitles, changes);
    });
}

void Document::refuseTypedTime()
{
    statusBar()->showMessage(QStringLiteral("结束时间不能早于开始时间"), 5000);
    showCurrentLine();
}
