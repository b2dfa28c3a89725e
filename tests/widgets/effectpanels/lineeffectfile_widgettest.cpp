/*
 * Follows the line effect panel from a script file to the saved file. A test opens the bilingual
 * script in a window, selects a row, opens the panel on it and uses its controls; a click outside
 * then closes the panel, and the file is saved and read back. That click has to come before any
 * look at the document, because it ends the edit. The cases cover lines with and without a block
 * at the start, and values that come from the style when the block sets none.
 */
#include "effectpanels/currenteffectcontroller.h"
#include "ui_CurrentEffectController.h"

#include "support/popoverdriver.h"
#include "widgets/app/filewindowtest.h"

#include <QFile>
#include <QSlider>

namespace {

// A bilingual script: each line's Chinese row takes the line's style, and a reset
// in the middle of the text gives the English row the style 原文字幕.
const QByteArray bilingualScript = R"([Script Info]
ScriptType: v4.00+
PlayResX: 384
PlayResY: 288

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Arial,20,&H00FFFFFF,&H00000000,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,1
Style: 原文字幕,Arial,12,&H00FFFFFF,&H00000000,&H00000000,&H00000000,-1,0,0,0,100,100,0,0,1,1,0,2,10,10,10,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,这叫Voight-Kampff测试\N{\r原文字幕}We call it the Voight-Kampff test
Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\fs16}你好\N{\r原文字幕}Hello
Dialogue: 0,0:00:05.00,0:00:06.00,原文字幕,,0,0,0,,{\an8\bord2\fs16\pos(192,180)}Title
)";

// Each panel is opened on a newly opened copy of the script, so the edits of one case don't show
// in the next.
class LineEffectOnFile : public FileWindowTest
{
protected:
    // Opens the line effect panel on |row| of the bilingual script.
    CurrentEffectController *openPanelOn(int row)
    {
        // The number of documents goes into the file name to tell the copies apart.
        document = &openShown(u"bilingual%1.ass"_qs.arg(documents.size()), bilingualScript);
        // The row is selected before the panel opens, since the panel shows the selected line's
        // values.
        document->selectRow(row);
        return PopoverDriver::open<CurrentEffectController>(document->ui()->activeCurrent);
    }

    // The Text field of each Dialogue row of the saved file.
    QStringList savedTexts() const
    {
        // Writes the document to disk first, so the texts come from the file and not from the
        // window.
        EXPECT_TRUE(document->save());
        QFile file(document->filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList texts;
        // The saved file has "\r\n" line ends although the literal above is written with plain
        // ones. Splitting on both characters leaves no stray "\r" at the end of a text.
        for (const QString &row : QString::fromUtf8(file.readAll()).split(u"\r\n"_qs)) {
            // Text is the tenth field, index 9, and section() without an end takes everything from
            // there on, so commas within the text are kept.
            if (row.startsWith(u"Dialogue:"))
                texts.append(row.section(u',', 9));
        }
        return texts;
    }

    // The document of the latest openPanelOn() call; the fixture only points to it and doesn't
    // delete it.
    Document *document = nullptr;
};

} // namespace

TEST_F(LineEffectOnFile, ItalicGoesIntoTheStartBlockAndTheMiddleResetStays)
{
    // Row 0 has no block at its start, so one is made; row 1 has {\fs16}, and the new tag joins
    // it. In both, the {\r原文字幕} before the English row must come through untouched.
    const struct
    {
        int row;
        QString saved;
    } cases[] = {
        {0, u"{\\i1}这叫Voight-Kampff测试\\N{\\r原文字幕}We call it the Voight-Kampff test"_qs},
        {1, u"{\\fs16\\i1}你好\\N{\\r原文字幕}Hello"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        CurrentEffectController *panel = openPanelOn(c.row);
        ASSERT_TRUE(panel);
        QTest::mouseClick(panel->ui()->buttonItalic, Qt::LeftButton);
        PopoverDriver::clickOutside(document);
        const QStringList texts = savedTexts();
        // Guards the at() below, which must not be called with an index past the end.
        ASSERT_GT(texts.size(), c.row);
        EXPECT_EQ(texts.at(c.row), c.saved);
    }
}

TEST_F(LineEffectOnFile, ShowsTheLinesValuesAndItsStylesWhereTheBlockSetsNone)
{
    // Row 2 takes size, border, alignment and position from its block, but shadow and bold from
    // its style, where -1 means bold is on. Row 0 has no tags: its bottom centre place is x = 384
    // / 2 = 192 and y = 288 - 10 = 278, the 10 being the style's MarginV.
    const struct
    {
        int row;
        const char *size, *border, *shadow, *alignCell, *x, *y;
        bool bold;
    } cases[] = {
        {2, "16", "2", "0", "alignCell8", "192", "180", true},  // the block, the style's bold
        {0, "20", "1", "0", "alignCell2", "192", "278", false}, // the style Default
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        CurrentEffectController *panel = openPanelOn(c.row);
        ASSERT_TRUE(panel);
        const Ui::CurrentEffectController &ui = *panel->ui();
        EXPECT_EQ(ui.popupFontSize->currentText(), QString::fromUtf8(c.size));
        EXPECT_EQ(ui.textBorderWidth->text(), QString::fromUtf8(c.border));
        EXPECT_EQ(ui.textShadowWidth->text(), QString::fromUtf8(c.shadow));
        EXPECT_TRUE(ui.alignmentBox->findChild<QAbstractButton *>(QString::fromUtf8(c.alignCell))
                        ->isChecked());
        EXPECT_EQ(ui.textPosX->text(), QString::fromUtf8(c.x));
        EXPECT_EQ(ui.textPosY->text(), QString::fromUtf8(c.y));
        // The slider and the text beside it must agree on the value.
        EXPECT_EQ(ui.posX->value(), QString::fromUtf8(c.x).toInt());
        EXPECT_EQ(ui.posX->maximum(), 384) << "the script's PlayResX";
        EXPECT_EQ(ui.posY->maximum(), 288);
        EXPECT_EQ(ui.buttonBold->isChecked(), c.bold);
        EXPECT_EQ(ui.labeFont->text(), u"Arial");
        // The panel is closed before the check, so that anything written on closing would be
        // noticed.
        PopoverDriver::clickOutside(document);
        EXPECT_FALSE(document->isEdited()) << "showing the values writes nothing";
    }
}

TEST_F(LineEffectOnFile, TypedValuesAndSwitchesAgainstTheStyleAreSaved)
{
    // Types into a field as a user would: the old text is selected so that it is replaced, and
    // Return commits the new one.
    const auto type = [](QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };
    CurrentEffectController *panel = openPanelOn(2);
    ASSERT_TRUE(panel);
    // Only x is typed; y keeps the 180 of the block, and \pos is rewritten in its place.
    type(panel->ui()->textPosX, u"100"_qs);
    type(panel->ui()->textCircleZ, u"15"_qs);
    // The block has no \b tag, so the button starts from the style, which is on. Switching it off
    // needs an explicit \b0, as a missing tag would leave the line bold.
    QTest::mouseClick(panel->ui()->buttonBold, Qt::LeftButton); // the style is bold
    PopoverDriver::clickOutside(document);
    // value() gives an empty string when the row is missing, so the check fails without reading
    // past the end.
    EXPECT_EQ(savedTexts().value(2), u"{\\an8\\bord2\\fs16\\pos(100,180)\\frz15\\b0}Title");

    panel = openPanelOn(1); // Default, which is not bold
    ASSERT_TRUE(panel);
    QTest::mouseClick(panel->ui()->buttonBold, Qt::LeftButton);
    PopoverDriver::clickOutside(document);
    EXPECT_EQ(savedTexts().value(1), u"{\\fs16\\b1}你好\\N{\\r原文字幕}Hello");
}
