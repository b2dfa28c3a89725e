/*
 * Exercises the functions that move subtitle times over a scope of rows. A scope and a table
 * selection give a row range; a pass reads the lines in it and returns a list of changes, each
 * with a row and new times, which the caller applies. Here timesAfter does that, so tests can
 * compare the times of the whole list. Times travel as text and are converted to milliseconds for
 * the arithmetic. Later tests cover the limits at zero and at 99:59:59,999, the capture of a
 * reference time and a start typed by the user.
 */
#include "model/timecode.h"
#include "rules/timeshift.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

using namespace TimeShift;

namespace {

using Times = std::vector<std::pair<const char16_t *, const char16_t *>>;

LineList linesWithTimes(const Times &times)
{
    LineList lines;
    for (const auto &[from, to] : times) {
        SubtitleModel line;
        line.setFromTime(QString::fromUtf16(from));
        line.setToTime(QString::fromUtf16(to));
        line.setSubtitleString(u"text"_qs);
        lines.append(line);
    }
    return lines;
}

// The lines' times after the changes are applied, "from-to" per line; a null text
// leaves its time as it is.
QStringList timesAfter(LineList lines, const TimeChanges &changes)
{
    // The list is a copy made for this call, so a test can run the next pass on the same untouched
    // lines.
    for (const TimeChange &change : changes) {
        if (!change.fromTime.isNull())
            lines[change.row].setFromTime(change.fromTime);
        if (!change.toTime.isNull())
            lines[change.row].setToTime(change.toTime);
    }
    QStringList times;
    for (const SubtitleModel &line : lines)
        times.append(line.FromTime() + u'-' + line.ToTime());
    return times;
}

QStringList expected(std::initializer_list<const char16_t *> times)
{
    QStringList list;
    for (const char16_t *time : times)
        list.append(QString::fromUtf16(time));
    return list;
}

// Durations are 1, 1, 2.5, 3 and 1 seconds and the gaps 1, 1, 2.5 and 7, so a pass that evened out
// or lost either would show in the expected times.
const Times fiveLines = {{u"00:00:01,000", u"00:00:02,000"},
                         {u"00:00:03,000", u"00:00:04,000"},
                         {u"00:00:05,000", u"00:00:07,500"},
                         {u"00:00:10,000", u"00:00:13,000"},
                         {u"00:00:20,000", u"00:00:21,000"}};

} // namespace

namespace TimeShift {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in RowRange's own
// namespace; a failure then reads 3..4.
void PrintTo(const RowRange &range, std::ostream *out)
{
    *out << range.first << ".." << range.last;
}
} // namespace TimeShift

// ---- scope -----------------------------------------------------------------------

struct ScopeCase
{
    const char *name;
    // Row of the scope choice, which scopeAtRow turns into a Scope: 0 from the current line, 1 the
    // selected range, 2 the range without propagation. The unknown row -1 acts as 2.
    int scopeRow;
    QList<int> selectedRows;
    int currentRow;
    int lineCount;
    RowRange shift;
    RowRange propagation;
    friend std::ostream &operator<<(std::ostream &out, const ScopeCase &c) { return out << c.name; }
};

class ScopeRanges : public testing::TestWithParam<ScopeCase>
{
};

TEST_P(ScopeRanges, CoverTheExpectedRows)
{
    const ScopeCase &c = GetParam();
    const TableSelection selection = TableSelection::fromRows(c.selectedRows, c.currentRow);
    EXPECT_EQ(shiftRange(scopeAtRow(c.scopeRow), selection, c.lineCount), c.shift);
    EXPECT_EQ(propagationRange(scopeAtRow(c.scopeRow), selection, c.lineCount), c.propagation);
}

// With 5 lines the last row is 4, so a current row of 2 gives 2..4. A current row outside the
// selection does not count: when row 0 is current but 1 and 3 are selected, 3 takes its place. A
// range runs from the lowest to the highest selected row and takes in the unselected row 2 between
// 1 and 3. Rows past the end are cut, so 3 and 7 give 3..4, and nothing is left of 6 and 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScopeRanges,
    testing::Values(
        ScopeCase{"CurrentToLast", 0, {2}, 2, 5, {2, 4}, {2, 4}},
        ScopeCase{"CurrentIsTheLastSelectedNotTheLowest", 0, {1, 3}, 3, 5, {3, 4}, {3, 4}},
        ScopeCase{"CurrentRowNotSelectedFallsBackToLastSelected", 0, {1, 3}, 0, 5, {3, 4}, {3, 4}},
        ScopeCase{"RangeIncludesUnselectedLinesBetween", 1, {1, 3}, 3, 5, {1, 3}, {1, 3}},
        ScopeCase{"RowTwoShiftsRangeButDoesNotPropagate", 2, {1, 3}, 1, 5, {1, 3}, {}},
        ScopeCase{"UnknownRowCountsAsRowTwo", -1, {1, 3}, 1, 5, {1, 3}, {}},
        ScopeCase{"NoSelectionFromCurrent", 0, {}, 2, 5, {}, {}},
        ScopeCase{"NoSelectionRange", 1, {}, -1, 5, {}, {}},
        ScopeCase{"SelectionPastTheEndIsCut", 1, {3, 7}, 3, 5, {3, 4}, {3, 4}},
        ScopeCase{"SelectionWhollyPastTheEnd", 1, {6, 7}, 6, 5, {}, {}},
        ScopeCase{"CurrentPastTheEnd", 0, {7}, 7, 5, {}, {}}));

TEST(TableSelection, ExplicitCurrentRowWithoutOneIsNoScope)
{
    // The fields are the current row, the first and the last. Without a current row, the scope
    // from the current line has nowhere to start, while the selected range does not need one.
    const TableSelection selection{-1, 1, 3};
    EXPECT_TRUE(shiftRange(Scope::FromCurrentLine, selection, 5).isEmpty());
    EXPECT_EQ(shiftRange(Scope::SelectedRange, selection, 5), (RowRange{1, 3}));
}

// ---- time texts ------------------------------------------------------------------

struct TimeTextCase
{
    const char16_t *text;
    // No value means that the text must be refused, which is not the same as a time of 0.
    std::optional<qint64> ms;
    friend std::ostream &operator<<(std::ostream &out, const TimeTextCase &c)
    {
        return out << '"' << QString::fromUtf16(c.text).toStdString() << '"';
    }
};

class TimeInMs : public testing::TestWithParam<TimeTextCase>
{
};

TEST_P(TimeInMs, ConvertsOnlyTimesAndAgreesWithTheTimeCode)
{
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(timeInMs(text), GetParam().ms);
    if (GetParam().ms)
        EXPECT_EQ(*GetParam().ms, TimeCode::convertStringTosmTime(text));
}

// Three pieces split by colons and a fraction after a comma or point are required, so 00:00:01 is
// refused. Each piece is read as a plain number: aa counts as 0 and leaves 2 times 60,000 + 3,000
// + 4 = 123,004, 1x counts as 1 hour, 75 minutes run to 4,500,000, and the fraction 50 is 50 ms
// and not half a second. A further piece after the fraction is ignored, as in 00:00:01,500:9.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeInMs,
    testing::Values(TimeTextCase{u"00:00:01,500", 1500}, TimeTextCase{u"01:02:03,004", 3723004},
                    TimeTextCase{u"23:59:59,999", 86399999}, TimeTextCase{u"00:00:01.500", 1500},
                    TimeTextCase{u" 01:02:03,004", 3723004}, TimeTextCase{u"aa:02:03,004", 123004},
                    TimeTextCase{u"0:00:05.50", 5050}, TimeTextCase{u"00:75:00,000", 4500000},
                    TimeTextCase{u"1x:00:00,000", 3600000}, TimeTextCase{u"00:00:01,500:9", 1500},
                    TimeTextCase{u"", std::nullopt}, TimeTextCase{u"00:00:01", std::nullopt},
                    TimeTextCase{u"00:01,500", std::nullopt},
                    TimeTextCase{u"00:00:01:500,0", std::nullopt},
                    TimeTextCase{u"garbage", std::nullopt}));

TEST(TimeInMs, NullTextIsNoTime)
{
    EXPECT_FALSE(timeInMs(QString()).has_value());
}

// ---- passes ----------------------------------------------------------------------

struct PassCase
{
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach their
    // shared selections through the constants at file level.
    TimeChanges (*pass)(const LineList &);
    QStringList after;
    friend std::ostream &operator<<(std::ostream &out, const PassCase &c) { return out << c.name; }
};

class TimeShiftPasses : public testing::TestWithParam<PassCase>
{
};

TEST_P(TimeShiftPasses, LeaveTheExpectedTimes)
{
    const LineList lines = linesWithTimes(fiveLines);
    EXPECT_EQ(timesAfter(lines, GetParam().pass(lines)), GetParam().after);
}

const TableSelection currentIsThird = TableSelection::fromRows({2}, 2);
// Rows count from 0: 1 and 3 are selected and 3 is current, which leaves row 2 inside the range
// though it is not selected.
const TableSelection secondAndFourth = TableSelection::fromRows({1, 3}, 3);

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeShiftPasses,
    testing::Values(
        PassCase{
            "NudgeLaterFromTheCurrentLine",
            [](const LineList &l) { return nudge(l, Scope::FromCurrentLine, currentIsThird, 1); },
            expected({u"00:00:01,000-00:00:02,000", u"00:00:03,000-00:00:04,000",
                      u"00:00:06,000-00:00:08,500", u"00:00:11,000-00:00:14,000",
                      u"00:00:21,000-00:00:22,000"})},
        PassCase{"NudgeEarlierMovesBothEnds",
                 [](const LineList &l) {
                     return nudge(l, Scope::SelectedRange, TableSelection::fromRows({2}, 2),
                                  earlierSegment);
                 },
                 expected({u"00:00:01,000-00:00:02,000", u"00:00:03,000-00:00:04,000",
                           u"00:00:04,000-00:00:06,500", u"00:00:10,000-00:00:13,000",
                           u"00:00:20,000-00:00:21,000"})},
        PassCase{"NudgeAnyOtherSegmentIsLater",
                 [](const LineList &l) {
                     // 7 is not earlierSegment and so means one second later. This scope still
                     // nudges rows 1 to 3; what it holds back is the spreading of an edited start.
                     return nudge(l, Scope::SelectedRangeWithoutPropagation, secondAndFourth, 7);
                 },
                 expected({u"00:00:01,000-00:00:02,000", u"00:00:04,000-00:00:05,000",
                           u"00:00:06,000-00:00:08,500", u"00:00:11,000-00:00:14,000",
                           u"00:00:20,000-00:00:21,000"})},
        PassCase{"NudgeWithoutSelectionChangesNothing",
                 [](const LineList &l) { return nudge(l, Scope::FromCurrentLine, {}, 1); },
                 expected({u"00:00:01,000-00:00:02,000", u"00:00:03,000-00:00:04,000",
                           u"00:00:05,000-00:00:07,500", u"00:00:10,000-00:00:13,000",
                           u"00:00:20,000-00:00:21,000"})},
        PassCase{"SetStartMovesTheScopeToTheTarget",
                 [](const LineList &l) {
                     // The range starts at 3,000, so 57,000 ms are added to each of its lines; row
                     // 3 goes from 10,000 to 67,000.
                     return setStart(l, Scope::SelectedRange, secondAndFourth, u"00:01:00,000");
                 },
                 expected({u"00:00:01,000-00:00:02,000", u"00:01:00,000-00:01:01,000",
                           u"00:01:02,000-00:01:04,500", u"00:01:07,000-00:01:10,000",
                           u"00:00:20,000-00:00:21,000"})},
        PassCase{"SetStartEarlierKeepsGaps",
                 [](const LineList &l) {
                     // The shift is -3,000 ms, and row 1 ends up before row 0. The pass does not
                     // keep or restore the order of the lines.
                     return setStart(l, Scope::FromCurrentLine, TableSelection::fromRows({1}, 1),
                                     u"00:00:00,000");
                 },
                 expected({u"00:00:01,000-00:00:02,000", u"00:00:00,000-00:00:01,000",
                           u"00:00:02,000-00:00:04,500", u"00:00:07,000-00:00:10,000",
                           u"00:00:17,000-00:00:18,000"})},
        PassCase{"PropagationFromTheCurrentLineKeepsItsStart",
                 [](const LineList &l) {
                     // Edited time less reference gives 2,000 ms. The current line takes them at
                     // its end alone, 13,000 to 15,000, and row 4 after it moves as a whole.
                     return propagateEditedStart(l, Scope::FromCurrentLine,
                                                 TableSelection::fromRows({3}, 3), u"00:00:12,000",
                                                 u"00:00:10,000");
                 },
                 expected({u"00:00:01,000-00:00:02,000", u"00:00:03,000-00:00:04,000",
                           u"00:00:05,000-00:00:07,500", u"00:00:10,000-00:00:15,000",
                           u"00:00:22,000-00:00:23,000"})},
        PassCase{"PropagationOverTheRangeMovesEveryLineOfIt",
                 [](const LineList &l) {
                     // In the range scope the difference of -1,000 ms moves both ends of each
                     // line, the current row 3 included.
                     return propagateEditedStart(l, Scope::SelectedRange, secondAndFourth,
                                                 u"00:00:09,000", u"00:00:10,000");
                 },
                 expected({u"00:00:01,000-00:00:02,000", u"00:00:02,000-00:00:03,000",
                           u"00:00:04,000-00:00:06,500", u"00:00:09,000-00:00:12,000",
                           u"00:00:20,000-00:00:21,000"})}),
    [](const testing::TestParamInfo<PassCase> &info) { return info.param.name; });

struct EmptyPassCase
{
    const char *name;
    TimeChanges (*pass)(const LineList &);
    friend std::ostream &operator<<(std::ostream &out, const EmptyPassCase &c)
    {
        return out << c.name;
    }
};

class PassesThatChangeNothing : public testing::TestWithParam<EmptyPassCase>
{
};

// Stricter than comparing times: the list itself must be empty, so a change that repeats the old
// times fails too.
TEST_P(PassesThatChangeNothing, GiveNoChanges)
{
    EXPECT_TRUE(GetParam().pass(linesWithTimes(fiveLines)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassesThatChangeNothing,
    testing::Values(
        EmptyPassCase{"SetStartWithUnconvertibleTarget",
                      [](const LineList &l) {
                          return setStart(l, Scope::SelectedRange, secondAndFourth, u"00:01");
                      }},
        EmptyPassCase{"SetStartWithEmptyTarget",
                      [](const LineList &l) {
                          return setStart(l, Scope::SelectedRange, secondAndFourth, u"");
                      }},
        EmptyPassCase{"SetStartWithoutSelection",
                      [](const LineList &l) {
                          return setStart(l, Scope::SelectedRange, {}, u"00:01:00,000");
                      }},
        EmptyPassCase{"PropagationWithRowTwo",
                      [](const LineList &l) {
                          // The times convert and differ by 2,000 ms, so the scope alone has to
                          // stop the pass.
                          return propagateEditedStart(l, Scope::SelectedRangeWithoutPropagation,
                                                      secondAndFourth, u"00:00:12,000",
                                                      u"00:00:10,000");
                      }},
        EmptyPassCase{"PropagationWithEmptyReference",
                      [](const LineList &l) {
                          // The distance is the edited time less the reference, so one missing end
                          // is enough to stop the pass; the next case lacks the other.
                          return propagateEditedStart(l, Scope::FromCurrentLine, currentIsThird,
                                                      u"00:00:12,000", u"");
                      }},
        EmptyPassCase{"PropagationWithUnfinishedEditedTime",
                      [](const LineList &l) {
                          return propagateEditedStart(l, Scope::FromCurrentLine, currentIsThird,
                                                      u"00:00", u"00:00:10,000");
                      }},
        EmptyPassCase{"PropagationWithoutSelection",
                      [](const LineList &l) {
                          return propagateEditedStart(l, Scope::SelectedRange, {}, u"00:00:12,000",
                                                      u"00:00:10,000");
                      }}),
    [](const testing::TestParamInfo<EmptyPassCase> &info) { return info.param.name; });

// Each line stops at zero by itself and then keeps its length. 400 less a second would be -600, so
// the first line starts at 0 and ends at 800. The third line moves by the full second, so the
// distances between starts are not kept.
TEST(TimeShiftPasses, LinesMovedBelowZeroStartAtZeroAndKeepTheirDuration)
{
    const LineList lines = linesWithTimes({{u"00:00:00,400", u"00:00:01,200"},
                                           {u"00:00:00,500", u"00:00:03,000"},
                                           {u"00:00:02,000", u"00:00:04,000"}});
    const TimeChanges changes =
        nudge(lines, Scope::SelectedRange, TableSelection::fromRows({0, 1, 2}, 0), earlierSegment);
    EXPECT_EQ(timesAfter(lines, changes),
              expected({u"00:00:00,000-00:00:00,800", u"00:00:00,000-00:00:02,500",
                        u"00:00:01,000-00:00:03,000"}));
}

// A target equal to the present start is a shift of 0, yet rows 1 to 3 all get a change. A list
// with entries therefore does not prove that a time moved.
TEST(TimeShiftPasses, SetStartAtTheSameTimeStillGivesEveryLine)
{
    const LineList lines = linesWithTimes(fiveLines);
    const TimeChanges changes =
        setStart(lines, Scope::SelectedRange, secondAndFourth, u"00:00:03,000");
    ASSERT_EQ(changes.size(), 3);
    EXPECT_EQ(changes.at(0), (TimeChange{1, u"00:00:03,000"_qs, u"00:00:04,000"_qs}));
}

TEST(TimeShiftPasses, SetStartReadsTheScopesFirstLine)
{
    // 49,500 ms from 00:00:10,500 to the target.
    const LineList lines =
        linesWithTimes({{u"00:00:10,500", u"00:00:11,000"}, {u"00:00:12,000", u"00:00:13,000"}});
    // Row 1 is current, but the distance is measured from row 0, the first of the range; 12,000
    // plus 49,500 is 61,500.
    const TimeChanges changes =
        setStart(lines, Scope::SelectedRange, TableSelection::fromRows({0, 1}, 1), u"00:01:00,000");
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(1).fromTime, u"00:01:01,500"_qs);
}

// The first line gives the distance, so when its start cannot be read no other line stands in for
// it, and the second line stays too.
TEST(TimeShiftPasses, SetStartWithUnconvertibleFirstLineChangesNothing)
{
    const LineList lines =
        linesWithTimes({{u"soon", u"00:00:11,000"}, {u"00:00:12,000", u"00:00:13,000"}});
    EXPECT_TRUE(
        setStart(lines, Scope::SelectedRange, TableSelection::fromRows({0, 1}, 1), u"00:01:00,000")
            .isEmpty());
}

// Rows 1 and 2 each have one readable time, which is left alone too, so the nudge does not stretch
// them. The changes then hold rows 0 and 3: an index in the list is not a row number.
TEST(TimeShiftPasses, UnconvertibleLinesAreLeftAndThePassGoesOn)
{
    const LineList lines = linesWithTimes({{u"00:00:01,000", u"00:00:02,000"},
                                           {u"bad", u"00:00:04,000"},
                                           {u"00:00:05,000", u""},
                                           {u"00:00:07,000", u"00:00:08,000"}});
    const TimeChanges changes =
        nudge(lines, Scope::FromCurrentLine, TableSelection::fromRows({0}, 0), 1);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(0).row, 0);
    EXPECT_EQ(changes.at(1).row, 3);
}

TEST(TimeShiftPasses, PropagationLeavesTheCurrentStartUntouched)
{
    const LineList lines = linesWithTimes(fiveLines);
    const TimeChanges changes = propagateEditedStart(lines, Scope::FromCurrentLine, currentIsThird,
                                                     u"00:00:12,000", u"00:00:10,000");
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.at(0).row, 2);
    // A null start tells whoever applies the change to leave that time alone; the end is 7,500
    // plus 2,000.
    EXPECT_TRUE(changes.at(0).fromTime.isNull());
    EXPECT_EQ(changes.at(0).toTime, u"00:00:09,500"_qs);
}

// Times run on past a day, up to the latest time the layout holds, where they stop.
TEST(TimeShiftPasses, TimesCountOnPastADayAndStopAtTheLatestTime)
{
    const LineList lines = linesWithTimes({{u"23:59:59,500", u"23:59:59,900"},
                                           {u"25:00:00,000", u"25:00:02,000"},
                                           {u"99:59:59,000", u"99:59:59,800"}});
    const TableSelection all = TableSelection::fromRows({0, 1, 2}, 0);
    // At the upper limit both ends stop, so the 800 ms of the last line are lost, unlike at zero,
    // where the length is kept.
    EXPECT_EQ(timesAfter(lines, nudge(lines, Scope::SelectedRange, all, 1)),
              expected({u"24:00:00,500-24:00:00,900", u"25:00:01,000-25:00:03,000",
                        u"99:59:59,999-99:59:59,999"}));
    // From 23:59:59,500 to 26:00:00,000 is 7,200,500 ms, which takes 25:00:00,000 to 27:00:00,500.
    EXPECT_EQ(timesAfter(lines, setStart(lines, Scope::SelectedRange, all, u"26:00:00,000")),
              expected({u"26:00:00,000-26:00:00,400", u"27:00:00,500-27:00:02,500",
                        u"99:59:59,999-99:59:59,999"}));
    EXPECT_EQ(timesAfter(lines, propagateEditedStart(lines, Scope::FromCurrentLine,
                                                     TableSelection::fromRows({1}, 1),
                                                     u"25:30:00,000", u"25:00:00,000")),
              expected({u"23:59:59,500-23:59:59,900", u"25:00:00,000-25:30:02,000",
                        u"99:59:59,999-99:59:59,999"}));
}

// The hours have twenty digits, more than a 64-bit integer holds. The pass must still give a
// change, and its start must have the 12 characters of the usual layout.
TEST(TimeShiftPasses, AbsurdlyLargeTimesStayValidTimes)
{
    const LineList lines =
        linesWithTimes({{u"99999999999999999999:00:00,000", u"99999999999999999999:00:00,000"}});
    const TableSelection only = TableSelection::fromRows({0}, 0);
    for (const TimeChanges &changes :
         {setStart(lines, Scope::SelectedRange, only, u"-99999999999999999999:00:00,000"),
          nudge(lines, Scope::SelectedRange, only, 1)}) {
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes.at(0).fromTime.size(), 12);
    }
}

// ---- reference capture -----------------------------------------------------------

TEST(CaptureForScope, RowsZeroAndOneCaptureTheFirstSelectedStart)
{
    const LineList lines = linesWithTimes(fiveLines);
    // Both scopes take the start of the first selected row, 1, even though row 3 is current and is
    // where the first scope begins to shift.
    for (Scope scope : {Scope::FromCurrentLine, Scope::SelectedRange}) {
        const ReferenceCapture capture = captureForScope(scope, lines, secondAndFourth, u"old"_qs);
        EXPECT_TRUE(capture.timeCaptureFlag);
        EXPECT_EQ(capture.selectTableViewValue, u"00:00:03,000"_qs);
    }
}

// The flag alone does not show that a new reference was taken: with nothing selected it is set
// while the old text is handed back.
TEST(CaptureForScope, WithoutSelectionTheReferenceStaysButTheFlagIsSet)
{
    const ReferenceCapture capture =
        captureForScope(Scope::FromCurrentLine, linesWithTimes(fiveLines), {}, u"old"_qs);
    EXPECT_TRUE(capture.timeCaptureFlag);
    EXPECT_EQ(capture.selectTableViewValue, u"old"_qs);
}

TEST(CaptureForScope, RowTwoClearsTheFlagAndEmptiesTheReference)
{
    const ReferenceCapture capture =
        captureForScope(Scope::SelectedRangeWithoutPropagation, linesWithTimes(fiveLines),
                        secondAndFourth, u"old"_qs);
    EXPECT_FALSE(capture.timeCaptureFlag);
    EXPECT_TRUE(capture.selectTableViewValue.isEmpty());
    EXPECT_FALSE(capture.selectTableViewValue.isNull());
}

// A change is laid over the stored line before start and end are compared, with a null time
// falling back to the stored one. An end of 4,000 fails against the stored start of 5,000, and a
// start of 7,000 against the stored end of 6,000, but that start passes when the same change moves
// the end to 8,000.
TEST(TimeShiftPasses, LineInOrderOnlyWhileItStartsNoLaterThanItEnds)
{
    const LineList lines = linesWithTimes({{u"00:00:05,000", u"00:00:06,000"}});
    EXPECT_TRUE(keepsLineInOrder(lines, {}, 0));
    EXPECT_TRUE(keepsLineInOrder(lines, {{0, QString(), u"00:00:05,000"_qs}}, 0)) << "zero length";
    EXPECT_FALSE(keepsLineInOrder(lines, {{0, QString(), u"00:00:04,000"_qs}}, 0));
    EXPECT_FALSE(keepsLineInOrder(lines, {{0, u"00:00:07,000"_qs, QString()}}, 0));
    EXPECT_TRUE(keepsLineInOrder(lines, {{0, u"00:00:07,000"_qs, u"00:00:08,000"_qs}}, 0));
}

// A typed start: the edited line takes exactly the typed time, whichever way the
// scope moves the rest.
TEST(TimeShiftPasses, AnEditedStartIsTheTypedTimeWhateverTheScopeMoves)
{
    struct Case
    {
        const char *name;
        Scope scope;
        TableSelection selection;
        int row;
        QString typed;
        QString reference;
        QStringList times;
    };
    // In the range case 9,000 less 3,000 moves rows 1 to 3 by 6,000 ms. That would put the edited
    // row 3 at 16,000, so its start is set to the typed 9,000 instead, while its end goes from
    // 13,000 to 19,000. Without propagation the reference is null and only the typed start
    // changes, leaving the end at 7,500.
    const Case cases[] = {
        {"from the current line", Scope::FromCurrentLine, currentIsThird, 2, u"00:00:06,000"_qs,
         u"00:00:05,000"_qs,
         expected({u"00:00:01,000-00:00:02,000", u"00:00:03,000-00:00:04,000",
                   u"00:00:06,000-00:00:08,500", u"00:00:11,000-00:00:14,000",
                   u"00:00:21,000-00:00:22,000"})},
        {"the range, measured from its first line", Scope::SelectedRange, secondAndFourth, 3,
         u"00:00:09,000"_qs, u"00:00:03,000"_qs,
         expected({u"00:00:01,000-00:00:02,000", u"00:00:09,000-00:00:10,000",
                   u"00:00:11,000-00:00:13,500", u"00:00:09,000-00:00:19,000",
                   u"00:00:20,000-00:00:21,000"})},
        {"no propagation", Scope::SelectedRangeWithoutPropagation, currentIsThird, 2,
         u"00:00:06,000"_qs, QString(),
         expected({u"00:00:01,000-00:00:02,000", u"00:00:03,000-00:00:04,000",
                   u"00:00:06,000-00:00:07,500", u"00:00:10,000-00:00:13,000",
                   u"00:00:20,000-00:00:21,000"})},
    };
    const LineList lines = linesWithTimes(fiveLines);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timesAfter(lines, editedStartChanges(lines, c.scope, c.selection, c.row, c.typed,
                                                       c.reference)),
                  c.times);
    }
}
