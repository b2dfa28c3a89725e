/*
 * Runs the operations on whole lines (insert, cut, paste, split, join, sort, set a property)
 * against a document and looks at the lines, the row numbers and the undo stack. An operation
 * works directly on the document; closeStep then ends the undo step, and only after that is the
 * stack counted. Snapshots taken before and after are compared again after undo and redo. Calls
 * that change nothing must leave the stack empty and say so in their result.
 */
#include "document/lineoperations.h"
#include "document/subtitledocument.h"
#include "table/subtitletablemodel.h"

#include "support/linetabletester.h"
#include "support/timedlines.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using Property = SubtitleModel::Property;

// What undo and redo must bring back, in a form that compares as a whole. PrintTo gives GoogleTest
// a readable line when two snapshots differ.
struct Snapshot
{
    QStringList numbers;
    QStringList texts;
    QStringList times;
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
    friend void PrintTo(const Snapshot &s, std::ostream *out)
    {
        *out << (s.numbers.join(u' ') + u" | "_qs + s.texts.join(u'/') + u" | "_qs +
                 s.times.join(u' '))
                    .toStdString();
    }
};

// The numbers as the table shows them, the texts and times as the lines hold them.
Snapshot snapshotOf(SubtitleDocument &document)
{
    Snapshot s;
    // A new table model for each snapshot, so the numbers come from the document as it is now and
    // not from what an attached model has kept.
    const SubtitleTableModel table(&document);
    for (int row = 0; row < table.rowCount(); ++row)
        s.numbers.append(table.index(row, SubtitleTableModel::NumberColumn).data().toString());
    for (const SubtitleModel &line : document.array()) {
        s.texts.append(line.SubtitleString());
        s.times.append(line.FromTime() + u'-' + line.ToTime());
    }
    return s;
}

// Each operation on these lines: one step with its name, undone to what was.
struct OperationCase
{
    // Becomes part of the test's name through the last argument of the instantiation, so it must
    // be unique and made of letters and digits, without spaces.
    const char *name;
    std::function<void(SubtitleDocument &)> operate;
    const char16_t *stepName;
    QStringList texts; // after the operation
    friend std::ostream &operator<<(std::ostream &out, const OperationCase &c)
    {
        return out << c.name;
    }
};

class LineOperation : public testing::TestWithParam<OperationCase>
{
protected:
    // The members exist before this body runs, so the model and the tester are already attached
    // when the lines are set.
    LineOperation()
    {
        document.setArray(timedLines({{u"00:00:01,000", u"00:00:02,000", u"a"},
                                      {u"00:00:03,000", u"00:00:05,000", u"{\\i1}b c"},
                                      {u"00:00:06,000", u"00:00:07,000", u"d"}}));
    }

    // Must stay declared before the model and the tester: each takes a pointer to the one before
    // it, and members are destroyed in reverse order.
    SubtitleDocument document;
    SubtitleTableModel model{&document};
    LineTableTester tester{&model};
};

} // namespace

TEST_P(LineOperation, IsOneNamedStepThatUndoes)
{
    const OperationCase &c = GetParam();
    const Snapshot before = snapshotOf(document);
    c.operate(document);
    document.closeStep();
    // Exactly one step also means that setting the lines in the fixture left none behind.
    ASSERT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), QString::fromUtf16(c.stepName));
    const Snapshot after = snapshotOf(document);
    EXPECT_EQ(after.texts, c.texts);
    QStringList positions;
    // The expected numbers are counted from the lines there are now: after Cut one line is left,
    // and it must be number 1 although it was row 1, shown as 2.
    for (int row = 1; row <= document.lineCount(); ++row)
        positions.append(QString::number(row));
    EXPECT_EQ(after.numbers, positions) << "numbered by position";
    document.undo();
    EXPECT_EQ(snapshotOf(document), before);
    // Redo has to give the same state as the operation itself, not just the same texts.
    document.redo();
    EXPECT_EQ(snapshotOf(document), after);
}

// Rows count from 0 and the texts are those of all lines afterwards. Split cuts at character 6 of
// the raw text: {\i1} takes characters 0 to 4 and b is character 5, so the cut falls before the
// space. The space is dropped, and the second half repeats {\i1} to keep its italics.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOperation,
    testing::Values(
        OperationCase{"InsertBefore",
                      [](SubtitleDocument &d) {
                          // Before row 1 the empty line becomes row 1 itself; after it, in the
                          // next case, it becomes row 2.
                          LineOperations::insertEmptyLine(d, 1, LineInsertion::Side::Before);
                      },
                      u"在前面插入",
                      {u"a"_qs, u""_qs, u"{\\i1}b c"_qs, u"d"_qs}},
        OperationCase{"InsertAfter",
                      [](SubtitleDocument &d) {
                          LineOperations::insertEmptyLine(d, 1, LineInsertion::Side::After);
                      },
                      u"在后面插入",
                      {u"a"_qs, u"{\\i1}b c"_qs, u""_qs, u"d"_qs}},
        OperationCase{"Cut",
                      [](SubtitleDocument &d) {
                          // The rows need not be next to each other; taking out 0 and 2 is still
                          // one step.
                          LineOperations::cutLines(d, {0, 2});
                      },
                      u"剪切",
                      {u"{\\i1}b c"_qs}},
        OperationCase{"Paste",
                      [](SubtitleDocument &d) {
                          // The last argument is the current row, and the pasted line goes below
                          // it, so x lands in row 1.
                          LineOperations::pasteLines(
                              d, timedLines({{u"00:00:09,000", u"00:00:10,000", u"x"}}), 0);
                      },
                      u"粘贴",
                      {u"a"_qs, u"x"_qs, u"{\\i1}b c"_qs, u"d"_qs}},
        OperationCase{"Split",
                      [](SubtitleDocument &d) { LineOperations::splitLine(d, 1, 6); },
                      u"拆分字幕",
                      {u"a"_qs, u"{\\i1}b"_qs, u"{\\i1}c"_qs, u"d"_qs}},
        OperationCase{"Join",
                      [](SubtitleDocument &d) {
                          // The texts are joined by a row break in order, and each keeps its own
                          // tags.
                          LineOperations::joinLines(d, {0, 1, 2});
                      },
                      u"合并字幕",
                      {u"a\r\n{\\i1}b c\r\nd"_qs}},
        OperationCase{"JoinBilingual",
                      [](SubtitleDocument &d) {
                          LineOperations::joinBilingual(d, {1, 2});
                      },
                      u"合并为双语",
                      {u"a"_qs, u"{\\i1}b c\r\nd"_qs}},
        OperationCase{"SetStyle",
                      [](SubtitleDocument &d) {
                          LineOperations::setProperty(d, {0, 2}, Property::StyleName, u"Sign"_qs);
                      },
                      u"设置样式",
                      {u"a"_qs, u"{\\i1}b c"_qs, u"d"_qs}},
        OperationCase{"ClearOverrideTags",
                      [](SubtitleDocument &d) {
                          // Row 0 has no tags to clear, so the step changes row 1 alone.
                          LineOperations::clearOverrideTags(d, {0, 1});
                      },
                      u"清除特效标签",
                      {u"a"_qs, u"b c"_qs, u"d"_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LineOperations, SplitAndJoinSetTheTimes)
{
    SubtitleDocument document;
    document.setArray(timedLines({{u"00:00:03,000", u"00:00:05,000", u"ab cd"}}));
    // The two halves are equally long and share the two seconds evenly, 3 to 4 and 4 to 5.
    LineOperations::splitLine(document, 0, 2);
    EXPECT_EQ(snapshotOf(document).times,
              (QStringList{u"00:00:03,000-00:00:04,000"_qs, u"00:00:04,000-00:00:05,000"_qs}));
    // Joining takes the first line's start and the last line's end. The times are back to 3 to 5,
    // but the text is not: the space lost in the split is now a row break.
    LineOperations::joinLines(document, {0, 1});
    EXPECT_EQ(snapshotOf(document).times, QStringList{u"00:00:03,000-00:00:05,000"_qs});
    EXPECT_EQ(snapshotOf(document).texts, QStringList{u"ab\r\ncd"_qs});
}

TEST(LineOperations, SortsOnlyLinesOutOfOrder)
{
    SubtitleDocument document;
    SubtitleTableModel model{&document};
    LineTableTester tester{&model};
    document.setArray(timedLines({{u"00:00:01,000", u"00:00:02,000", u"a"},
                                  {u"00:00:05,000", u"00:00:06,000", u"c"},
                                  {u"00:00:03,000", u"00:00:04,000", u"b"},
                                  {u"00:00:07,000", u"00:00:08,000", u"d"}}));
    // The result describes the new order: c at 5 s and b at 3 s trade rows 1 and 2, while a and d
    // stay.
    ASSERT_EQ(LineOperations::sortByStartTime(document), (std::vector<int>{0, 2, 1, 3}));
    document.closeStep();
    EXPECT_EQ(snapshotOf(document).texts, (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}));
    EXPECT_EQ(snapshotOf(document).numbers, (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(document.undoStack()->undoText(), u"按开始时间排序");
    document.undo();
    EXPECT_EQ(snapshotOf(document).texts, (QStringList{u"a"_qs, u"c"_qs, u"b"_qs, u"d"_qs}));
    // The texts go back but the numbers still read 1 to 4, since they belong to positions and do
    // not travel with the lines.
    EXPECT_EQ(snapshotOf(document).numbers, (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    document.redo();
    EXPECT_EQ(snapshotOf(document).texts, (QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}));

    // An empty result means that nothing moved, so a caller must not expect a list of unchanged
    // rows.
    EXPECT_TRUE(LineOperations::sortByStartTime(document).empty());
    document.closeStep();
    EXPECT_EQ(document.undoStack()->count(), 1) << "lines in order add no step";
}

// Each call has its own way of saying that nothing was done: 0 lines changed, -1 for a join of
// fewer than two lines, and an empty RowSpan for a paste of no lines.
TEST(LineOperations, ChangingNothingAddsNoStep)
{
    SubtitleDocument document;
    document.setArray(timedLines(
        {{u"00:00:01,000", u"00:00:02,000", u"a"}, {u"00:00:03,000", u"00:00:04,000", u"b"}}));
    EXPECT_EQ(LineOperations::clearOverrideTags(document, {0, 1}), 0);
    EXPECT_EQ(LineOperations::setProperty(document, {0}, Property::StyleName, u"Default"_qs), 0);
    EXPECT_EQ(LineOperations::joinLines(document, {0}), -1);
    EXPECT_EQ(LineOperations::joinBilingual(document, {0}), -1);
    EXPECT_EQ(LineOperations::pasteLines(document, {}, 0), LineOperations::RowSpan{});
    document.closeStep();
    EXPECT_EQ(document.undoStack()->count(), 0);
}

TEST(LineOperations, SetsTheActorAndTheEffect)
{
    SubtitleDocument document;
    document.setArray(timedLines({{u"00:00:01,000", u"00:00:02,000", u"a"}}));
    LineOperations::setProperty(document, {0}, Property::Actor, u"甲"_qs);
    // Ends the first step here, so that the two properties are two steps with a name each.
    document.closeStep();
    LineOperations::setProperty(document, {0}, Property::CurrentScroll, u"Banner;5"_qs);
    document.closeStep();
    EXPECT_EQ(document.line(0).actor(), u"甲");
    EXPECT_EQ(document.line(0).CurrentScroll(), u"Banner;5");
    EXPECT_EQ(document.undoStack()->text(0), u"设置说话人");
    EXPECT_EQ(document.undoStack()->text(1), u"设置特效");
}

TEST(LineOperations, PastesAtTheEndWithoutACurrentLine)
{
    SubtitleDocument document;
    document.setArray(timedLines({{u"00:00:01,000", u"00:00:02,000", u"a"}}));
    // A current row of -1 means there is none; the two lines then go after the last one, to rows 1
    // and 2.
    const LineOperations::RowSpan rows =
        LineOperations::pasteLines(document,
                                   timedLines({{u"00:00:05,000", u"00:00:06,000", u"x"},
                                               {u"00:00:07,000", u"00:00:08,000", u"y"}}),
                                   -1);
    EXPECT_EQ(rows, (LineOperations::RowSpan{1, 2}));
    EXPECT_EQ(snapshotOf(document).numbers, (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
}
