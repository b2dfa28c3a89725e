/*
 * Drives the search field of a document window and checks which row ends up selected. The fixture
 * opens a window with given texts; a search replaces the field's contents and presses Return, and
 * the tests read back the selection, the status bar and the undo history. A search starts from the
 * current line, so most tests click a row first and the results depend on that order of calls.
 * Settings are cleared before each test.
 */
#include "documentwindowdriver.h"

#include "ui_Document.h"

#include "model/usersettings.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QStatusBar>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr std::nullopt_t noMatch = std::nullopt;

// The rows differ in text only, as the times play no part in a search.
LineList linesWithTexts(const QStringList &texts)
{
    QList<LineTimes> times;
    for (const QString &text : texts)
        times.append({u"00:00:01,000"_qs, u"00:00:02,000"_qs, text});
    return linesWith(times);
}

class SearchWindow : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }

    Document &open(const QStringList &texts)
    {
        // Replaces and destroys the window of an earlier call, so a reference returned before is
        // no longer valid.
        document = showDocumentWith(linesWithTexts(texts));
        return *document;
    }

    // Types |text| into the emptied search field and presses Return.
    void search(const QString &text)
    {
        QLineEdit *field = document->ui()->searchField;
        QTest::mouseClick(field, Qt::LeftButton);
        // Select all, then Delete: the field may still hold the text of the last search.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        // Non-ASCII text arrives from the input method, as when typing Chinese.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // Leaves the field's text as it is, so the search goes on from the row found last.
    void searchAgain() { QTest::keyClick(document->ui()->searchField, Qt::Key_Return); }

    // The one selected row, none, or -2 for several.
    std::optional<int> selected() const
    {
        const std::vector<int> rows = document->selectedRows();
        if (rows.empty())
            return std::nullopt;
        // -2 cannot be mistaken for a row, so a search that leaves several rows selected fails a
        // comparison with any row number.
        return rows.size() == 1 ? rows.front() : -2;
    }

    std::unique_ptr<Document> document;
};

} // namespace

TEST_F(SearchWindow, EachReturnFindsTheNextMatchAfterTheCurrentLineAndWrapsAround)
{
    open({u"a"_qs, u"x one"_qs, u"b"_qs, u"c"_qs, u"x two"_qs, u"d"_qs});
    // From row 2 the next "x" is row 4. After that only row 5 is left, so the search goes round to
    // row 1, and from there it reaches row 4 again.
    clickRow(*document, 2);
    search(u"x"_qs);
    EXPECT_EQ(selected(), 4) << "the first Return finds the first match after the current line";
    searchAgain();
    EXPECT_EQ(selected(), 1);
    EXPECT_FALSE(document->statusBar()->currentMessage().isEmpty()) << "says it went round";
    searchAgain();
    EXPECT_EQ(selected(), 4);
    // Searching changes the selection only and must not leave a step to undo.
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
}

TEST_F(SearchWindow, NoMatchLeavesTheSelectionAndSaysSo)
{
    open({u"a"_qs, u"b"_qs});
    clickRow(*document, 1);
    search(u"字幕"_qs);
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(document->statusBar()->currentMessage(), u"未找到“字幕”");
}

TEST_F(SearchWindow, FoundLineIsSelectedAloneAndScrolledIntoView)
{
    QStringList texts;
    // With 300 rows, row 250 lies well below what the window shows at first, so it can only be
    // visible if the table scrolled.
    for (int i = 0; i < 300; ++i)
        texts.append(i == 250 ? u"needle"_qs : u"hay %1"_qs.arg(i));
    open(texts);
    clickRow(*document, 0);
    // Selects rows 0 to 2, so the test can tell a selection that is replaced from one that is
    // added to.
    clickRow(*document, 2, Qt::ShiftModifier);
    search(u"needle"_qs);
    EXPECT_EQ(selected(), 250);
    EXPECT_EQ(document->currentRow(), 250);
    QTableView *table = document->tableView();
    const QRect cell = table->visualRect(document->tableModel()->index(250, 0));
    // Being partly visible is enough.
    EXPECT_TRUE(table->viewport()->rect().intersects(cell));
}

TEST_F(SearchWindow, MatchesTextOnlyCaseSensitivelyAndCanonically)
{
    open({u"ABC"_qs, u"Cafe\u0301 au lait"_qs, u"{\\i1}abc"_qs});
    search(u"abc"_qs);
    EXPECT_EQ(selected(), 2) << "not ABC, but the text with its tags";

    // "é" is one code point here and "e" plus U+0301 in the line; the two match only if they are
    // compared as canonically equal.
    search(u"Café"_qs); // precomposed, the line decomposed
    EXPECT_EQ(selected(), 1);

    search(u"Default"_qs); // every line's style
    EXPECT_EQ(selected(), 1) << "selection unchanged";
}

TEST_F(SearchWindow, SearchAfterRemovalsStartsFromTheNewCurrentLine)
{
    open({u"x"_qs, u"a"_qs, u"b"_qs, u"x"_qs});
    // Rows 1 to 3 go and only row 0 is left. The old current row no longer exists, and the one
    // match is the line that is now current, so the search has to take in the starting line as
    // well.
    clickRow(*document, 1);
    clickRow(*document, 3, Qt::ShiftModifier);
    QTest::mouseClick(document->ui()->removeButton, Qt::LeftButton);
    ASSERT_EQ(document->subtitles()->lineCount(), 1);
    search(u"x"_qs);
    EXPECT_EQ(selected(), 0);
}

TEST_F(SearchWindow, EmptyListFindsNothing)
{
    // With no rows there is no current line to start from.
    open({});
    search(u"x"_qs);
    EXPECT_EQ(selected(), noMatch);
}
