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
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>

namespace {

class FontsWindowTest : public FileWindowTest
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_FONTS();
        FileWindowTest::SetUp();
        document = &openShown(u"script.ass"_qs, TestFonts::script);
        chooseFromMenuBar(document->menuBar(), document->findChild<QMenu *>(u"menuTools"_qs),
                          u"字体…"_qs);
        ASSERT_EVENTUALLY(document->findChild<QDialog *>(u"fontsWindow"_qs), 5000);
        window = document->findChild<QDialog *>(u"fontsWindow"_qs);
        table = window->findChild<QTableWidget *>(u"fontTable"_qs);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    int rowOf(const QString &font) const
    {
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->text() == font)
                return row;
        return -1;
    }

    QStringList rowTexts(const QString &font) const
    {
        const int row = rowOf(font);
        QStringList texts;
        for (int column = 2; row >= 0 && column < table->columnCount(); ++column)
            texts.append(table->item(row, column)->text());
        return texts;
    }

    QString status() const { return window->findChild<QLabel *>(u"fontStatus"_qs)->text(); }

    Document *document = nullptr;
    QDialog *window = nullptr;
    QTableWidget *table = nullptr;
};

// Status, lines and missing glyphs of each font the script asks for.
TEST_F(FontsWindowTest, listsEachFontWithItsStatusLinesAndMissingGlyphs)
{
    EXPECT_EQ(table->rowCount(), 10);
    EXPECT_EQ(rowTexts(u"文泉驿微米黑"_qs), (QStringList{u"找到"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(rowTexts(u"文泉驿微米黑（粗体）"_qs), (QStringList{u"找到"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(rowTexts(u"@Noto Sans CJK SC（竖排）"_qs),
              (QStringList{u"找到"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(rowTexts(u"DejaVu Sans"_qs), (QStringList{u"找到"_qs, u"1"_qs, u"1"_qs}));
    EXPECT_EQ(rowTexts(u"No Such Font 123"_qs).first(), u"替代"_qs);
    EXPECT_TRUE(table->item(rowOf(u"DejaVu Sans"_qs), 1)->text().contains(TestFonts::dejavu));
}

TEST_F(FontsWindowTest, doubleClickGoesToTheFirstLineOfTheFont)
{
    const int row = rowOf(u"@Noto Sans CJK SC（竖排）"_qs);
    ASSERT_GE(row, 0);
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
    ASSERT_EQ(undo->count(), 1);
    EXPECT_EQ(undo->text(0), u"嵌入字体"_qs);
    EXPECT_TRUE(document->isWindowModified());

    window->close();
    document->activateWindow();
    (void)QTest::qWaitForWindowActive(document);
    save(*document);
    ASSERT_EVENTUALLY(!document->isWindowModified(), 5000);
    SubtitleData saved;
    SubtitleFile::parse(QString::fromUtf8(readFileBytes(folder.filePath(u"script.ass"_qs))),
                        SubtitleFormat::Ass, saved);
    const QList<AttachedFont> fonts = FontEmbedding::attached(saved.keptSections);
    EXPECT_EQ(fonts.size(), 5);
    EXPECT_EQ(saved.array.size(), 8);

    undo->undo();
    EXPECT_TRUE(FontEmbedding::attached(document->subtitles()->data().keptSections).isEmpty());
}

} // namespace
