/*
 * Holds two ways of moving line times against each other. One computes the moved times with
 * TimeShift::moveLines and sets them as ordinary value changes; the other is the document's own
 * moveLineTimesAsOwnStep. Both start from the same mixed lines and must end equal, and the second
 * must also undo to the exact former texts.
 */
#include "document/subtitledocument.h"
#include "document/timechangevalues.h"
#include "rules/timeshift.h"

#include "support/timedlines.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Lines that a shift moves plainly, and every kind it must treat as the time shift
// does: a time written with ".", a time kept as other text, no time, a line pushed
// below zero (it keeps its length) and one pushed past the latest time.
LineList mixedLines()
{
    LineList lines = timedLines({{u"00:00:01,000", u"00:00:02,000", u"a"},
                                 {u"00:00:01.500", u"00:00:03,000", u"dot"},
                                 {u"0:0:5", u"00:00:06,000", u"kept text"},
                                 {u"00:00:07,000", u"no time", u"no time"},
                                 {u"00:00:00,400", u"00:00:01,400", u"near zero"},
                                 {u"99:59:59,500", u"99:59:59,900", u"near the end"},
                                 {u"00:00:09,000", u"00:00:08,000", u"end first"},
                                 {u"00:00:10,000", u"00:00:11,000", u"b"}});
    return lines;
}

// Both rows are included in the range, and the difference is in milliseconds, negative for
// earlier.
struct ShiftCase
{
    const char *name;
    int first;
    int last;
    qint64 difference;
};

class LineTimeShift : public testing::TestWithParam<ShiftCase>
{
};

TEST_P(LineTimeShift, MovesAsTheValueChangesWouldAndUndoesExactly)
{
    const ShiftCase &c = GetParam();
    const LineList before = mixedLines();
    // The reference result, made by way of value changes; it is never undone.
    SubtitleDocument byValues;
    byValues.setArray(before);
    byValues.setLineValuesAsOwnStep(
        lineValueChanges(TimeShift::moveLines(before, {c.first, c.last}, c.difference)));

    SubtitleDocument document;
    document.setArray(before);
    document.moveLineTimesAsOwnStep(c.first, c.last, c.difference);
    ASSERT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), u"编辑章节");
    for (int row = 0; row < document.lineCount(); ++row) {
        EXPECT_EQ(document.line(row).FromTime(), byValues.line(row).FromTime()) << row;
        EXPECT_EQ(document.line(row).ToTime(), byValues.line(row).ToTime()) << row;
    }
    // Compares whole lines, so a change to anything besides the times shows up too.
    EXPECT_EQ(document.array(), byValues.array());
    document.undo();
    // Moving back by the same amount would not do. A start at 00:00:00,400 cannot go a full second
    // earlier, and a time written as 0:0:5 must return in just that form.
    EXPECT_EQ(document.array(), before);
    document.redo();
    EXPECT_EQ(document.array(), byValues.array());
}

// PastTheRows reaches beyond both ends of the eight lines. FarEarlier is 27:46:40 earlier, which
// takes every start below zero but the one at 99:59:59,500.
INSTANTIATE_TEST_SUITE_P(Cases, LineTimeShift,
                         testing::Values(ShiftCase{"AllLater", 0, 7, 1000},
                                         ShiftCase{"AllEarlier", 0, 7, -1000},
                                         ShiftCase{"SomeLater", 1, 4, 1000},
                                         ShiftCase{"PastTheRows", -3, 20, -1000},
                                         ShiftCase{"FarEarlier", 0, 7, -100000000}),
                         [](const auto &info) { return std::string(info.param.name); });

// The first call covers a line without readable times; the second has its first row after its
// last, an empty range.
TEST(LineTimeShifting, NothingToMoveIsNoStep)
{
    SubtitleDocument document;
    document.setArray(timedLines({{u"x", u"y", u"no times"}}));
    document.moveLineTimesAsOwnStep(0, 0, 1000);
    document.moveLineTimesAsOwnStep(3, 1, 1000);
    EXPECT_EQ(document.undoStack()->count(), 0);
}

} // namespace
