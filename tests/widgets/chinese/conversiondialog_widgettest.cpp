// 工具 → 中文 → 简繁转换… driven as a user would: a configuration chosen, the
// preview, the selected lines only, 应用 as one undo step, the file on disk.
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/filewindowtest.h"
#include "widgets/app/modaldialog.h"

#include "ui_Document.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QUndoStack>

namespace {

// Holds the two readings the conversion tests share: how many changes the dialog proposes, and
// what the file holds after saving.
class ConversionWindow : public FileWindowTest
{
protected:
    static int previewedRows(QWidget *dialog)
    {
        return dialog->findChild<QAbstractItemView *>(u"changePreview"_qs)->model()->rowCount();
    }

    // Opened without QIODevice::Text, so the "\r\n" that the expectations spell out are still
    // there on every platform. The open is checked with EXPECT because a fatal ASSERT can't stand
    // in a function that returns a value.
    static QString fileText(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
};

// Only the first two lines have words to convert; Hello has none. The style name 简体字幕 and the font
// 黑体 do hold simplified characters, so a conversion that strayed beyond the spoken text would show
// in the saved file.
const QByteArray script =
    "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
    "Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
    "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: 简体字幕,黑体,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,"
    "2,2,2,10,10,10,1\r\n\r\n[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,简体字幕,,0000,0000,0000,,{\\fn黑体}软件和内存\r\n"
    "Dialogue: 0,0:00:03.00,0:00:04.00,简体字幕,,0000,0000,0000,,鼠标\r\n"
    "Dialogue: 0,0:00:05.00,0:00:06.00,简体字幕,,0000,0000,0000,,Hello\r\n";

} // namespace

TEST_F(ConversionWindow, ConvertsWithTheChosenConfigurationAsOneStep)
{
    Document &window = openShown(u"a.ass"_qs, script);
    const int steps = window.subtitles()->undoStack()->count();
    // No row count can be -1, so a handler that never ran isn't mistaken for an empty preview.
    int previewed = -1;
    // The answer has to be in place before the action is triggered, because the test reads its
    // results straight after trigger() returns.
    answerNextModal([&](QWidget *dialog) {
        auto *box = dialog->findChild<QComboBox *>(u"configurationBox"_qs);
        box->setCurrentIndex(box->findText(u"s2twp"_qs, Qt::MatchContains));
        // Read after the configuration is chosen and before the click on apply, so it counts what
        // s2twp would change.
        previewed = previewedRows(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"applyButton"_qs), Qt::LeftButton);
    });
    window.findChild<QAction *>(u"actionConvertChinese"_qs)->trigger();
    EXPECT_EQ(previewed, 2);
    QUndoStack *undo = window.subtitles()->undoStack();
    // Two lines change but the count rises by one. It is an ASSERT since the next check indexes
    // with count() - 1.
    ASSERT_EQ(undo->count(), steps + 1);
    EXPECT_EQ(undo->text(undo->count() - 1), u"简繁转换");
    window.ui()->actionSave->trigger();
    const QString saved = fileText(folder.filePath(u"a.ass"_qs));
    // The ",," before and the line end after pin down the whole Text field. 内存 becomes 記憶體 and not
    // merely 內存, so whole words are replaced, while the font name inside the \fn tag stays
    // simplified.
    EXPECT_TRUE(saved.contains(u",,{\\fn黑体}軟體和記憶體\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(u",,滑鼠\r\n"));
    EXPECT_TRUE(saved.contains(u"Style: 简体字幕,黑体,")) << "style names and fonts stay";
    EXPECT_TRUE(saved.contains(u"简体字幕,,0000,0000,0000,,Hello"));
}

TEST_F(ConversionWindow, SelectedLinesOnly)
{
    Document &window = openShown(u"a.ass"_qs, script);
    clickRow(window, 0);
    clickRow(window, 2, Qt::ShiftModifier);
    // Shift extends the selection from row 0 to rows 0, 1 and 2; Ctrl then takes row 1 out again.
    clickRow(window, 1, Qt::ControlModifier); // rows 0 and 2 stay selected
    ASSERT_EQ(window.selectedRows(), (std::vector<int>{0, 2}));
    answerNextModal([&](QWidget *dialog) {
        auto *box = dialog->findChild<QComboBox *>(u"configurationBox"_qs);
        box->setCurrentIndex(box->findText(u"s2twp"_qs, Qt::MatchContains));
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"applyButton"_qs), Qt::LeftButton);
    });
    window.findChild<QAction *>(u"actionConvertChinese"_qs)->trigger();
    window.ui()->actionSave->trigger();
    const QString saved = fileText(folder.filePath(u"a.ass"_qs));
    EXPECT_TRUE(saved.contains(u"軟體和記憶體"));
    EXPECT_TRUE(saved.contains(u",,鼠标\r\n")) << "a line not selected is left";
}

// The second row also holds 软件, which s2twp would turn into 軟體. Finding it unchanged shows that
// the row was skipped, not that it had nothing to convert.
TEST_F(ConversionWindow, OneTrackOfBilingualLines)
{
    Document &window = openShown(
        u"b.srt"_qs, "1\r\n00:00:01,000 --> 00:00:02,000\r\n软件\r\nソフトウェア软件\r\n\r\n");
    answerNextModal([&](QWidget *dialog) {
        auto *box = dialog->findChild<QComboBox *>(u"configurationBox"_qs);
        box->setCurrentIndex(box->findText(u"s2twp"_qs, Qt::MatchContains));
        // With entry 1 chosen, only the upper row of the cue is converted.
        dialog->findChild<QComboBox *>(u"trackBox"_qs)->setCurrentIndex(1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"applyButton"_qs), Qt::LeftButton);
    });
    window.findChild<QAction *>(u"actionConvertChinese"_qs)->trigger();
    window.ui()->actionSave->trigger();
    EXPECT_TRUE(fileText(folder.filePath(u"b.srt"_qs)).contains(u"軟體\r\nソフトウェア软件\r\n"))
        << "the Japanese track is left";
}
