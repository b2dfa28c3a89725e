// The selected lines are the table selection's runs of rows: what the actions
// offer follows them, Ctrl+A is one run however many lines there are, and
// 删除字幕 of every line is one step.
#include "documentwindowdriver.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Run = RowRanges::Run;

// Builds lines that neither touch nor overlap: the line at row i starts at second 2i + 1 and lasts
// half a second. Row 2 runs from 00:00:05,000 to 00:00:05,500 and reads 第3行, since rows count from
// 0 and the texts from 1.
std::unique_ptr<Document> windowOfLines(int count)
{
    QList<LineTimes> times;
    for (int i = 0; i < count; ++i)
        times.append({QStringLiteral("00:00:%1,000").arg(2 * i + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("00:00:%1,500").arg(2 * i + 1, 2, 10, QLatin1Char('0')),
                      QStringLiteral("第%1行").arg(i + 1)});
    auto window = showDocumentWith(linesWith(times));
    window->tableView()->setFocus();
    return window;
}

// |action| must be the exact object name of a QAction under the window, because the result of
// findChild is used unchecked.
bool enabled(const Document &window, const char *action)
{
    return window.findChild<QAction *>(QString::fromLatin1(action))->isEnabled();
}

// The default modifier lets a case write {1} for a plain click on row 1.
struct Click
{
    int row;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The clicks are made in the order given, which matters because Shift extends from an earlier
// click and Ctrl toggles a row. Both ends of a run are inclusive, so {0, 3} is four rows.
struct SelectionCase
{
    const char *name;
    std::vector<Click> clicks;
    std::vector<Run> runs;
    int current;
    // In the cases below, split needs a single line, join one unbroken run of at least two, and
    // bilingual exactly two adjacent lines.
    bool split, join, bilingual;
};

class SelectedLines : public testing::TestWithParam<SelectionCase>
{
};

TEST_P(SelectedLines, AreTheRunsClickedAndEnableWhatCanAct)
{
    const SelectionCase &given = GetParam();
    const auto window = windowOfLines(6);
    for (const Click &click : given.clicks)
        clickRow(*window, click.row, click.modifiers);

    // Runs compare in ascending order with neighbours merged: clicking 1 and then 2 with Ctrl must
    // give {1, 2}, not {1, 1} and {2, 2}.
    EXPECT_EQ(window->selectedRanges().runs(), given.runs);
    EXPECT_EQ(window->selectedRows(), RowRanges::of(given.runs).rows());
    // The current row is not simply the last one clicked. When a Ctrl click takes row 3 out of 0
    // to 3, the current row becomes 2; taking row 2 out of 0 to 4 makes it 1.
    EXPECT_EQ(window->currentRow(), given.current);
    EXPECT_EQ(enabled(*window, "actionSplitLine"), given.split);
    EXPECT_EQ(enabled(*window, "actionJoinLines"), given.join);
    EXPECT_EQ(enabled(*window, "actionJoinBilingual"), given.bilingual);
    EXPECT_TRUE(enabled(*window, "actionCopyLines"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectedLines,
    testing::Values(
        SelectionCase{"one", {{1}}, {{1, 1}}, 1, true, false, false},
        SelectionCase{
            "two together", {{1}, {2, Qt::ControlModifier}}, {{1, 2}}, 2, false, true, true},
        SelectionCase{
            "two apart", {{0}, {2, Qt::ControlModifier}}, {{0, 0}, {2, 2}}, 2, false, false, false},
        SelectionCase{
            "a run of four", {{0}, {3, Qt::ShiftModifier}}, {{0, 3}}, 3, false, true, false},
        SelectionCase{"a run with its last line taken out",
                      {{0}, {3, Qt::ShiftModifier}, {3, Qt::ControlModifier}},
                      {{0, 2}},
                      2,
                      false,
                      true,
                      false},
        SelectionCase{"a run with a hole",
                      {{0}, {4, Qt::ShiftModifier}, {2, Qt::ControlModifier}},
                      {{0, 1}, {3, 4}},
                      1,
                      false,
                      false,
                      false}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "two
        // apart" becomes two_apart. The names must also stay unique.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(SelectAll, IsOneRunOfEveryLineAndEveryLineIsDeletedInOneStep)
{
    const auto window = windowOfLines(40);
    clickRow(*window, 3);

    QTest::keyClick(window->tableView(), Qt::Key_A, Qt::ControlModifier);

    // One run with inclusive ends, 0 to 39, stands for all 40 lines.
    EXPECT_EQ(window->selectedRanges().runs(), (std::vector<RowRanges::Run>{{0, 39}}));
    EXPECT_EQ(window->selectedRanges().rowCount(), 40u);
    EXPECT_TRUE(enabled(*window, "actionJoinLines"));
    EXPECT_FALSE(enabled(*window, "actionSplitLine"));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("removeButton")),
                      Qt::LeftButton);
    EXPECT_EQ(window->subtitles()->lineCount(), 0);
    EXPECT_FALSE(enabled(*window, "actionCopyLines"));
    // A single undo entry for 40 removed lines is what lets the one undo below bring them all
    // back.
    EXPECT_EQ(window->subtitles()->undoStack()->count(), 1);
    window->subtitles()->undo();
    EXPECT_EQ(window->subtitles()->lineCount(), 40);
    // Checks the text of the last line as well, since the right count alone would not show that
    // the contents returned.
    EXPECT_EQ(timesOf(*window).back().text, QStringLiteral("第40行"));
}

// A header that shares the table's selection asks, at every paint after a change,
// whether each line's cell in its column is selected: with every line selected,
// a question about every line.
TEST(SelectAll, LeavesTheColumnHeadersWithNothingToAskAbout)
{
    const auto window = windowOfLines(10);
    QTest::keyClick(window->tableView(), Qt::Key_A, Qt::ControlModifier);
    // Makes sure that Ctrl+A did select the lines; otherwise the header's empty selection would
    // prove nothing.
    ASSERT_EQ(window->selectedRanges().rowCount(), 10u);

    const QItemSelectionModel *header = window->tableView()->horizontalHeader()->selectionModel();
    ASSERT_TRUE(header);
    // QTableView hands its own selection model to its headers by default, so a separate one has to
    // be set on the header, and a later setSelectionModel on the table would replace it.
    EXPECT_NE(header, window->tableView()->selectionModel());
    EXPECT_FALSE(header->hasSelection());
    // The separate selection model must still be built on the table's model, as Qt views refuse
    // one that works on another model.
    EXPECT_EQ(header->model(), window->tableView()->model());
}

} // namespace
