#include "effectpanels/currenteffectcontroller.h"
#include "ui_CurrentEffectController.h"

#include "support/popoverdriver.h"
#include "widgets/app/filewindowtest.h"

#include <QFile>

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
Style: 原文字幕,Arial,12,&H00FFFFFF,&H00000000,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,这叫Voight-Kampff测试\N{\r原文字幕}We call it the Voight-Kampff test
Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\fs16}你好\N{\r原文字幕}Hello
)";

class LineEffectOnFile : public FileWindowTest
{
protected:
    // Opens the line effect panel on |row| of the bilingual script.
    CurrentEffectController *openPanelOn(int row)
    {
        document = &openShown(u"bilingual%1.ass"_qs.arg(row), bilingualScript);
        document->selectRow(row);
        return PopoverDriver::open<CurrentEffectController>(document->ui()->activeCurrent);
    }

    // The Text field of each Dialogue row of the saved file.
    QStringList savedTexts() const
    {
        EXPECT_TRUE(document->save());
        QFile file(document->filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList texts;
        for (const QString &row : QString::fromUtf8(file.readAll()).split(u"\r\n"_qs)) {
            if (row.startsWith(u"Dialogue:"))
                texts.append(row.section(u',', 9));
        }
        return texts;
    }

    Document *document = nullptr;
};

} // namespace

TEST_F(LineEffectOnFile, ItalicGoesIntoTheStartBlockAndTheMiddleResetStays)
{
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
        ASSERT_GT(texts.size(), c.row);
        EXPECT_EQ(texts.at(c.row), c.saved);
    }
}
