/*
 * Opens a script that asks for several fonts, brings up the fonts window through the tools menu
 * and checks its table and its embedding. Table tests find a row by the font's name and read its
 * cells. Embedding tests click the button, wait until the status label reports the outcome, and
 * then compare the undo stack and the script's kept sections, where attached fonts are stored.
 * Results do not come at once, so every wait has a time limit instead of a fixed pause.
 */
#include "core/fonts/testfonts.h"
#include "support/eventually.h"
#include "support/testenvironment.h"
#include "widgets/app/filewindowtest.h"
#include "widgets/app/menuclicks.h"

#include "document/subtitledocument.h"
#include "fonts/fontembedding.h"
#include "formats/subtitlefile.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>

namespace {

class FontsWindowTest : public FileWindowTest
{
protected:
    void SetUp() override
    {
        // Checked before any window is opened, because the expected statuses and glyph counts hold
        // only with the test fonts present.
        SKIP_WITHOUT_TEST_FONTS();
        FileWindowTest::SetUp();
        document = &openShown(u"script.ass"_qs, TestFonts::script);
        chooseFromMenuBar(document->menuBar(), document->findChild<QMenu *>(u"menuTools"_qs),
                          u"字体…"_qs);
        // The window may appear some time after the menu click, so it is looked up repeatedly
        // until it is there.
        ASSERT_EVENTUALLY(document->findChild<QDialog *>(u"fontsWindow"_qs), 5000);
        window = document->findChild<QDialog *>(u"fontsWindow"_qs);
        table = window->findChild<QTableWidget *>(u"fontTable"_qs);
        ASSERT_NE(table, nullptr);
        // The tests send mouse clicks to places in the table, so the window has to be on screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Returns the row whose first column is exactly |font|, or -1. Regular, bold and vertical use
    // of a font are separate rows, told apart by the suffix in the name.
    int rowOf(const QString &font) const
    {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == font)
                return row;
        return -1;
    }

    // Gives status, line count and missing glyph count, from column 2 on. Column 1 is left out and
    // checked on its own. For an unknown font the loop does not run and the list is empty.
    QStringList rowTexts(const QString &font) const
    {
        const int row = rowOf(font);
        QStringList texts;
        for (int column = 2; row >= 0 && column < table->columnCount(); ++column)
            texts.append(table->item(row, column)->text());
        return texts;
    }

    QString status() const { return window->findChild<QLabel *>(u"fontStatus"_qs)->text(); }

    // Nothing in this class deletes the document; |window| and |table| are found inside it.
    Document *document = nullptr;
    QDialog *window = nullptr;
    QTableWidget *table = nullptr;
};

// Status, lines and missing glyphs of each font the script asks for.
TEST_F(FontsWindowTest, listsEachFontWithItsStatusLinesAndMissingGlyphs)
{
    // Five of the ten rows are looked at by name below; this count would reveal a row too many or
    // too few among the others.
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_EQ(rowTexts(u"文泉驿微米黑"_qs), (QStringList{u"找到"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(rowTexts(u"文泉驿微米黑（粗体）"_qs), (QStringList{u"找到"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(rowTexts(u"@Noto Sans CJK SC（竖排）"_qs),
              (QStringList{u"找到"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(rowTexts(u"DejaVu Sans"_qs), (QStringList{u"找到"_qs, u"1"_qs, u"1"_qs}));
    // Only the status is compared for the font that does not exist and is replaced by another.
    EXPECT_EQ(rowTexts(u"No Such Font 123"_qs).first(), u"替代"_qs);
    EXPECT_TRUE(table->item(rowOf(u"DejaVu Sans"_qs), 1)->text().contains(TestFonts::dejavu));
}

TEST_F(FontsWindowTest, doubleClickGoesToTheFirstLineOfTheFont)
{
    const int row = rowOf(u"@Noto Sans CJK SC（竖排）"_qs);
    ASSERT_GE(row, 0);
    // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the table.
    const QRect cell = table->visualItemRect(table->item(row, 0));
    // A double click: the first click's press and release, then the second.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EVENTUALLY(document->currentRow() == 4, 2000); // the fifth event draws vertically
}

// One undo step puts the subsets into [Fonts]; saving writes them, undoing takes
// them out again.
TEST_F(FontsWindowTest, subsetAndEmbedIsOneStepThatSaves)
{
    QTest::mouseClick(window->findChild<QPushButton *>(u"embedButton"_qs), Qt::LeftButton);
    ASSERT_EVENTUALLY(status().startsWith(u"已嵌入"), 30000);
    QUndoStack *undo = document->subtitles()->undoStack();
    // Must hold before text(0) is read, and shows that all the fonts go in together.
    ASSERT_EQ(undo->count(), 1);
    EXPECT_EQ(undo->text(0), u"嵌入字体"_qs);
    EXPECT_TRUE(document->isWindowModified());

    // The fonts window is closed and the document made active before saving.
    window->close();
    document->activateWindow();
    (void)QTest::qWaitForWindowActive(document);
    save(*document);
    // The file is read only once the modified mark has gone; earlier it might still hold the old
    // script.
    ASSERT_EVENTUALLY(!document->isWindowModified(), 5000);
    // Parsed afresh from the saved bytes, so the check does not depend on what the open document
    // has in memory.
    SubtitleData saved;
    SubtitleFile::parse(QString::fromUtf8(readFileBytes(folder.filePath(u"script.ass"_qs))),
                        SubtitleFormat::Ass, saved);
    const QList<AttachedFont> fonts = FontEmbedding::attached(saved.keptSections);
    EXPECT_EQ(fonts.size(), 5);
    // Adding the font section must not cost the script any of its eight events.
    EXPECT_EQ(saved.array.size(), 8);

    undo->undo();
    EXPECT_TRUE(FontEmbedding::attached(document->subtitles()->data().keptSections).isEmpty());
}

// Cancelling the work behind the progress dialog leaves the script as it was.
TEST_F(FontsWindowTest, cancellingTheEmbeddingLeavesTheScript)
{
    // Stays false if the timer finds no progress dialog, which lets the test tell "never
    // cancelled" from "cancelled with a wrong result".
    bool cancelled = false;
    // Set up before the click so that it is already waiting when the embedding starts to process
    // events; it then presses the button of the progress dialog.
    QTimer::singleShot(0, window, [&] {
        auto *progress = window->findChild<QProgressDialog *>(u"fontProgress"_qs);
        if (!progress)
            return;
        for (QPushButton *button : progress->findChildren<QPushButton *>())
            QTest::mouseClick(button, Qt::LeftButton);
        cancelled = true;
    });
    QTest::mouseClick(window->findChild<QPushButton *>(u"embedButton"_qs), Qt::LeftButton);
    // Waits for any status, not just the expected one, so an embedding that ran to its end fails
    // quickly below and not by timeout.
    ASSERT_EVENTUALLY(!status().isEmpty(), 30000);
    ASSERT_TRUE(cancelled) << "no progress dialog to cancel";
    EXPECT_EQ(status(), u"已取消，脚本没有改动。"_qs);
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
    // Nothing half finished may stay behind: no attached fonts, no undo step and no modified mark.
    EXPECT_TRUE(document->subtitles()->data().keptSections.isEmpty());
    EXPECT_FALSE(document->isWindowModified());
}

// With a prefix, the renamed subsets and the script's font names are one step too.
TEST_F(FontsWindowTest, aPrefixRenamesTheScriptsFontsInTheSameStep)
{
    auto *prefix = window->findChild<QLineEdit *>(u"prefixEdit"_qs);
    ASSERT_NE(prefix, nullptr);
    QTest::keyClicks(prefix, u"CL-"_qs);
    QTest::mouseClick(window->findChild<QPushButton *>(u"embedButton"_qs), Qt::LeftButton);
    ASSERT_EVENTUALLY(status().startsWith(u"已嵌入"), 30000);
    SubtitleDocument *subtitles = document->subtitles();
    ASSERT_EQ(subtitles->undoStack()->count(), 1);
    EXPECT_EQ(subtitles->undoStack()->text(0), u"嵌入字体"_qs);
    // The font name comes after the first comma of the style's value, and the closing comma makes
    // sure that the whole name is compared.
    EXPECT_TRUE(subtitles->arraStyle().first().value.startsWith(u",CL-文泉驿微米黑,"));
    // Names in override tags inside a line have to change along with those in the styles, or that
    // text would no longer find its renamed font.
    EXPECT_EQ(subtitles->line(5).SubtitleString(),
              u"{\\fnCL-NotoSansCJKsc-Regular}名称 {\\fnCL-DejaVu Sans Bold}Kerning AV"_qs);
    // The table is filled again after embedding and lists the font under its new name.
    EXPECT_EQ(rowOf(u"CL-文泉驿微米黑"_qs) >= 0, true);

    // One undo has to bring back the style, the override tags and the sections, since they were
    // changed in one step.
    subtitles->undoStack()->undo();
    EXPECT_TRUE(subtitles->arraStyle().first().value.startsWith(u",文泉驿微米黑,"));
    EXPECT_EQ(subtitles->line(5).SubtitleString(),
              u"{\\fnNotoSansCJKsc-Regular}名称 {\\fnDejaVu Sans Bold}Kerning AV"_qs);
    EXPECT_TRUE(subtitles->data().keptSections.isEmpty());
}

} // namespace
