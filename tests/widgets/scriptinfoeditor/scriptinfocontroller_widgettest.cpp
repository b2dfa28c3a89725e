/*
 * Tests the popover that edits a script's header, opened from a document window with its button.
 * The fixture puts a header into the document as if it had been read from a file, opens the
 * popover, works its controls and closes it by a click outside or by Escape. Values reach the
 * document only on closing, and only those the user changed, so unusual spellings and absent
 * values survive. A change marks the document as edited but adds no undo step, which is why the
 * tests check both.
 */
#include "scriptinfoeditor/scriptinfocontroller.h"
#include "support/contentsasread.h"
#include "ui_ScriptInfoController.h"

#include "support/popoverescape.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Gives every field a value of its own, so that two fields swapped on the way to the popover or
// back make a comparison fail.
ScriptInfo sampleHeader()
{
    ScriptInfo info;
    info.scriptInfoTitle = QStringLiteral("第一集");
    info.scriptInfoScript = QStringLiteral("字幕组");
    info.scriptInfoTranslation = QStringLiteral("译者");
    info.scriptInfoTime = QStringLiteral("时间轴");
    info.scriptInfoEdit = QStringLiteral("校对");
    info.scriptInfoUpdate = QStringLiteral("更新者");
    info.scriptInfoDetail = QStringLiteral("细节");
    info.scriptInfoCollisions = QStringLiteral("Reverse");
    info.scriptInfoWrap = QStringLiteral("2");
    info.scriptInfoShaow = QStringLiteral("yes");
    info.scriptInfoX = QStringLiteral("1920");
    info.scriptInfoY = QStringLiteral("1080");
    info.scriptInfoSynch = QStringLiteral("0");
    return info;
}

class ScriptInfoPopover : public testing::Test
{
protected:
    // One line with an empty second text is enough: the tests look only at the header.
    void SetUp() override { document = PopoverDriver::documentWith({{u"Hello"_qs, QString()}}); }

    // Gives null if the popover did not open, so callers assert on the result before they use it.
    ScriptInfoController *open()
    {
        return PopoverDriver::open<ScriptInfoController>(document->ui()->activeScriptInfo);
    }

    const ScriptInfo &header() const { return document->subtitles()->scriptInfo(); }
    // The header as a file read gives it: nothing unsaved.
    void setHeader(const ScriptInfo &info)
    {
        // Changing the contents this way leaves the document unedited; without that, the later
        // isEdited() checks could not tell what the popover did.
        changeContentsAsRead(*document->subtitles(),
                             [&info](SubtitleData &data) { data.scriptInfo = info; });
    }

    std::unique_ptr<Document> document;
};

} // namespace

TEST_F(ScriptInfoPopover, ShowsTheHeaderValues)
{
    setHeader(sampleHeader());
    ScriptInfoController *editor = open();
    ASSERT_TRUE(editor);
    const Ui::ScriptInfoController &ui = *editor->ui();
    EXPECT_EQ(ui.textTitle->text(), u"第一集");
    EXPECT_EQ(ui.textDetail->text(), u"细节");
    EXPECT_EQ(ui.textxWidth->text(), u"1920");
    EXPECT_EQ(ui.textSynch->text(), u"0");
    // "Reverse" is item 1 and "Normal" item 0, while the wrap style's number is its own index: "2"
    // shows item 2.
    EXPECT_EQ(ui.popUpColl->currentIndex(), 1);
    EXPECT_EQ(ui.popUpWrap->currentIndex(), 2);
    EXPECT_TRUE(ui.buttonShadow->isChecked());
}

TEST_F(ScriptInfoPopover, ClosingUnchangedStoresTheSameValuesAndMarksNothing)
{
    setHeader(sampleHeader());
    ASSERT_TRUE(open());
    PopoverDriver::clickOutside(document.get());
    EXPECT_EQ(header(), sampleHeader());
    EXPECT_FALSE(document->isEdited());
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
    EXPECT_EQ(PopoverDriver::openPopover(), nullptr);
}

TEST_F(ScriptInfoPopover, EditsReachTheDocumentWhenItClosesWithoutAnUndoStep)
{
    setHeader(sampleHeader());
    ScriptInfoController *editor = open();
    ASSERT_TRUE(editor);
    Ui::ScriptInfoController &ui = *editor->ui();
    // Selecting the old title first makes the typed text replace it instead of being added to it.
    ui.textTitle->selectAll();
    QTest::keyClicks(ui.textTitle, u"Episode 2"_qs);
    ui.popUpColl->setCurrentIndex(0);
    ui.popUpWrap->setCurrentIndex(3);
    // The header says "yes", so one click unchecks the box and "no" is expected below.
    QTest::mouseClick(ui.buttonShadow, Qt::LeftButton);
    EXPECT_EQ(header(), sampleHeader()) << "nothing is stored while the popover is open";

    PopoverDriver::clickOutside(document.get());
    ScriptInfo expected = sampleHeader();
    expected.scriptInfoTitle = QStringLiteral("Episode 2");
    expected.scriptInfoCollisions = QStringLiteral("Normal");
    expected.scriptInfoWrap = QStringLiteral("3");
    expected.scriptInfoShaow = QStringLiteral("no");
    EXPECT_EQ(header(), expected);
    // The header change is kept outside the undo stack, so the edited flag is the only sign that
    // there is something to save.
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
    EXPECT_TRUE(document->isEdited()) << "closing the window must ask to save the header";
    EXPECT_TRUE(document->isWindowModified());
}

TEST_F(ScriptInfoPopover, ClosingUnchangedKeepsValuesAsWrittenAndAbsentOnesAbsent)
{
    // Each value differs from what the controls would write back: "normal" for "Normal", "YES" for
    // "yes", and a wrap style that is not in the list. An absent field must also not turn into an
    // empty one.
    ScriptInfo stored;
    stored.scriptInfoCollisions = QStringLiteral("normal");
    stored.scriptInfoWrap = QStringLiteral("7"); // no such wrap style: the first item shows
    stored.scriptInfoShaow = QStringLiteral("YES");
    stored.scriptInfoTitle = std::nullopt;
    stored.scriptInfoSynch = std::nullopt;
    // Both ways of closing take the same path to the document, and each round starts from a header
    // set afresh.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "click");
        setHeader(stored);
        ASSERT_TRUE(open());
        if (escape)
            PopoverDriver::pressEscape();
        else
            PopoverDriver::clickOutside(document.get());
        EXPECT_EQ(PopoverDriver::openPopover(), nullptr);
        EXPECT_EQ(header(), stored);
        EXPECT_FALSE(document->isEdited());
    }
}

TEST_F(ScriptInfoPopover, OnlyTheValuesTheUserChangedAreWritten)
{
    ScriptInfo stored;
    stored.scriptInfoCollisions = QStringLiteral("normal");
    stored.scriptInfoShaow = QStringLiteral("YES");
    stored.scriptInfoTitle = std::nullopt;
    setHeader(stored);
    ScriptInfoController *editor = open();
    ASSERT_TRUE(editor);
    QLineEdit *synch = editor->ui()->textSynch;
    synch->setFocus();
    // Typed without selecting first, so the exact value expected below also shows that the field
    // started out empty.
    QTest::keyClicks(synch, u"0:00:05.00"_qs);
    PopoverDriver::pressEscape();
    ScriptInfo expected = stored;
    expected.scriptInfoSynch = QStringLiteral("0:00:05.00");
    // Only the typed field differs from the stored header; "normal" and "YES" keep their spelling
    // even though the popover did write something.
    EXPECT_EQ(header(), expected);
    EXPECT_TRUE(document->isEdited());
}

TEST_F(ScriptInfoPopover, EachOpeningShowsTheValuesStoredByTheLast)
{
    ScriptInfoController *first = open();
    ASSERT_TRUE(first);
    QTest::keyClicks(first->ui()->textSynch, u"0:00:05.00"_qs);
    PopoverDriver::clickOutside(document.get());
    // The field is filled from the document at this opening, so the text shows that the first
    // closing stored it.
    ScriptInfoController *second = open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ui()->textSynch->text(), u"0:00:05.00");
    PopoverDriver::clickOutside(document.get());
}
