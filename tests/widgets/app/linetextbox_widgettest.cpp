// The text box below the table edits the line it shows, whatever the table did
// around it.
#include "documentwindowdriver.h"

#include "ui_Document.h"

#include "model/usersettings.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

// All different, so a text that lands in the wrong line shows up when the lists are compared.
const QStringList fiveTexts = {u"one"_qs, u"two"_qs, u"three"_qs, u"four"_qs, u"five"_qs};

std::unique_ptr<Document> documentWithTexts(const QStringList &texts)
{
    // Every line gets the same times; only text and position tell them apart.
    QList<LineTimes> lines;
    for (const QString &text : texts)
        lines.append({u"00:00:01,000"_qs, u"00:00:02,000"_qs, text});
    return showDocumentWith(linesWith(lines));
}

QStringList textsOf(const Document &document)
{
    QStringList texts;
    for (const LineTimes &line : timesOf(document))
        texts.append(line.text);
    return texts;
}

void pressUndo(Document &document)
{
    // Sent to the table itself, whichever widget has the focus, so the undo is the document's and
    // not one of the text box.
    QTest::keyClick(document.tableView(), Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

void removeRow(Document &document, int row)
{
    clickRow(document, row);
    QTest::mouseClick(document.ui()->removeButton, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Types into the box, then leaves it by clicking the first line.
void typeIntoBoxAndLeave(Document &document, const QString &typed)
{
    LineTextBox *box = document.ui()->subTextView;
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    // The click leaves the cursor wherever it hit the text; Ctrl+End moves it behind the last
    // character, so the typed text is appended.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, typed);
    clickRow(document, 0);
    QCoreApplication::processEvents();
}

} // namespace

TEST(LineTextBox, EditsTheLineItShowsAfterLinesAboveItComeBack)
{
    struct Case
    {
        const char *name;
        std::function<void(Document &)> act;
    };
    // In the second case row 2 shows "four" once "one" is gone. The undo puts "one" back above it
    // and moves "four" to row 3, so a row number remembered by the box would now mean "three".
    const Case cases[] = {
        {"remove the line, undo",
         [](Document &d) {
             removeRow(d, 2);
             pressUndo(d);
         }},
        {"remove a line above, select another, undo",
         [](Document &d) {
             removeRow(d, 0);
             clickRow(d, 2);
             pressUndo(d);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UserSettings().clear();
        std::unique_ptr<Document> document = documentWithTexts(fiveTexts);
        c.act(*document);
        ASSERT_EQ(textsOf(*document), fiveTexts) << "undone";
        // Which line is current after the undo is read, not assumed. It must not be row 0, because
        // the helper leaves the box by clicking that row and needs a change of line.
        const int shown = document->currentRow();
        ASSERT_GE(shown, 1);
        EXPECT_EQ(document->ui()->subTextView->toPlainText(), fiveTexts.at(shown));

        typeIntoBoxAndLeave(*document, u"!"_qs);
        QStringList expected = fiveTexts;
        expected[shown] += u'!';
        // Comparing all five lines also catches an edit written to a neighbour of the line shown.
        EXPECT_EQ(textsOf(*document), expected);
    }
}

TEST(LineTextBox, TextBeingTypedGoesToItsLineBeforeAnUndo)
{
    std::unique_ptr<Document> document = documentWithTexts(fiveTexts);
    removeRow(*document, 0);
    clickRow(*document, 1); // "three"
    LineTextBox *box = document->ui()->subTextView;
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, u"!"_qs);
    QTest::mouseClick(document->ui()->removeButton, Qt::LeftButton); // leaves the box
    QCoreApplication::processEvents();
    pressUndo(*document); // brings "three!" back
    // "one" stays away: the single undo takes back only the second removal, and the typed "!" must
    // have been stored before that removal to return with it.
    EXPECT_EQ(textsOf(*document), (QStringList{u"two"_qs, u"three!"_qs, u"four"_qs, u"five"_qs}));
}

// A typing run ends when the box shows another line, when it loses the focus, or
// after a pause: what is typed next is an undo step of its own.
TEST(LineTextBox, ARunEndsWithAnotherLineTheFocusElsewhereOrAPause)
{
    struct Case
    {
        const char *name;
        std::function<void(Document &, LineTextBox *)> between;
        // The undo steps expected for "ab" and "cd" together: 1 if they form one run, 2 if
        // something ended it.
        int steps;
    };
    const Case cases[] = {
        {"nothing between", [](Document &, LineTextBox *) {}, 1},
        {"another line and back",
         [](Document &d, LineTextBox *) {
             clickRow(d, 1);
             clickRow(d, 0);
         },
         2},
        {"the focus elsewhere and back",
         [](Document &d, LineTextBox *box) {
             // Only the focus moves here; the box shows the same line throughout, so this case
             // does not depend on a change of line.
             d.findChild<QWidget *>(u"searchField"_qs)->setFocus();
             box->setFocus();
         },
         2},
        {"a pause", [](Document &, LineTextBox *) { QTest::qWait(150); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Document> document = documentWithTexts(fiveTexts);
        auto *box = document->findChild<LineTextBox *>(u"subTextView"_qs);
        ASSERT_NE(box, nullptr);
        // Shortened so that the wait of 150 ms in the last case is well beyond the pause.
        box->setTypingPause(50);
        clickRow(*document, 0);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, u"ab"_qs);
        c.between(*document, box);
        // Puts the cursor at the end again, since showing another line may have moved it. The text
        // is then "oneabcd" in every case and only the number of steps differs.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, u"cd"_qs);
        QCoreApplication::processEvents();
        EXPECT_EQ(textsOf(*document).first(), u"oneabcd");
        EXPECT_EQ(document->subtitles()->undoStack()->count(), c.steps);
    }
}
