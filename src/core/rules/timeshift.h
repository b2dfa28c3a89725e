#pragma once

#include "model/subtitledata.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The arithmetic behind the window's time shifting: which lines a pass covers and
// the new time texts it gives them. Nothing here touches a line; every pass returns
// the changes, which the document applies as one undo step ("编辑章节").
// A line whose time text cannot be converted is left out of a pass; the others move.
// A line shifted below zero starts at 00:00:00,000 and keeps its duration.
namespace TimeShift {

// The rows of the scope radio group (`matrixSubChang`), by position.
enum class Scope {
    FromCurrentLine = 0,                // the current line to the last line
    SelectedRange = 1,                  // first to last selected line
    SelectedRangeWithoutPropagation = 2 // as 1, but edited start times are not propagated
};
// Any row other than 0 and 1 counts as row 2.
Scope scopeAtRow(int row);

// The segment of `segmentedJian` that nudges earlier; any other segment nudges later.
inline constexpr int earlierSegment = 0;
inline constexpr qint64 nudgeStep = 1000;

// The table's selection as the passes need it; -1 where there is none.
struct TableSelection
{
    int currentRow = -1;
    int firstSelectedRow = -1;
    int lastSelectedRow = -1;

    // The current row counts only while it is selected; otherwise the last selected
    // row stands in for it (the table then has no selected current row).
    static TableSelection fromRows(const QList<int> &selectedRows, int currentRow);
    bool hasSelection() const { return firstSelectedRow >= 0; }
};

// Consecutive rows first..last inclusive; empty when last < first.
struct RowRange
{
    int first = 0;
    int last = -1;

    bool isEmpty() const { return last < first; }
    int count() const { return isEmpty() ? 0 : last - first + 1; }
    friend bool operator==(const RowRange &, const RowRange &) = default;
};

// Rows moved by the nudge and by set start.
RowRange shiftRange(Scope scope, const TableSelection &selection, int lineCount);
// Rows touched by the propagation of an edited start time.
RowRange propagationRange(Scope scope, const TableSelection &selection, int lineCount);

// New times for one line. A null text leaves that time as it is.
struct TimeChange
{
    int row = -1;
    QString fromTime;
    QString toTime;
    friend bool operator==(const TimeChange &, const TimeChange &) = default;
};
using TimeChanges = QList<TimeChange>;

// Milliseconds of a time text, or nothing when the text is no time: it needs at
// least two ":" and a "," (or ".") after the second one. Reads like
// TimeCode::convertStringTosmTime otherwise.
std::optional<qint64> timeInMs(QStringView text);

// Every line of the range later by difference (earlier when negative), start and end.
TimeChanges moveLines(const LineList &lines, RowRange range, qint64 difference);

// What the nudge of |selectedSegment| adds to the times.
qint64 nudgeDifference(int selectedSegment);

// Whether moving |line| by |difference| only adds it to both times, with nothing held
// at zero or at the latest time and both times plain and written with a comma: such
// lines need no record of their own to be moved back.
bool movesPlainly(const SubtitleModel &line, qint64 difference);

// The changes moveLines gives to |rows| (ascending) alone.
TimeChanges moveRows(const LineList &lines, const std::vector<int> &rows, qint64 difference);

// The pass of `doTimeJia`: one second earlier or later by the selected segment.
TimeChanges nudge(const LineList &lines, Scope scope, const TableSelection &selection,
                  int selectedSegment);

// The pass of `doTimeJian`: the scope moves so that its first line starts at target.
// Empty when target or that line's start is no time.
TimeChanges setStart(const LineList &lines, Scope scope, const TableSelection &selection,
                     QStringView target);

// The pass of `changTextFromTime`: the scope moves by the edited time minus the
// reference (`selectTableViewValue`). From the current line on, the current line keeps
// its start (the edit already set it) and only its end moves. Empty when either text
// is no time.
TimeChanges propagateEditedStart(const LineList &lines, Scope scope,
                                 const TableSelection &selection, QStringView editedTime,
                                 QStringView reference);

// A start typed for |row| (in the 开始 field or its table cell) with the rest of the
// scope moved by the typed time minus |reference|, as propagateEditedStart moves it.
// The edited line gets exactly the typed start, also where the pass moves whole
// lines with it among them; only its end moves with the others. Without a scope
// that propagates (an empty pass) the line's start alone changes.
TimeChanges editedStartChanges(const LineList &lines, Scope scope, const TableSelection &selection,
                               int row, const QString &typed, QStringView reference);

// What choosing a scope row (`doSelectmatix`) leaves in `timeCaptureFlag` and
// `selectTableViewValue`.
struct ReferenceCapture
{
    bool timeCaptureFlag = false;
    QString selectTableViewValue;
};
ReferenceCapture captureForScope(Scope scope, const LineList &lines,
                                 const TableSelection &selection, const QString &currentReference);

// Whether |row| still starts no later than it ends once |changes| are applied (a
// time that is no time counts as in order). A typed time that breaks this is refused.
bool keepsLineInOrder(const LineList &lines, const TimeChanges &changes, int row);

} // namespace TimeShift
