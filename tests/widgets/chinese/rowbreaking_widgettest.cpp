// 智能断行 through the window: the menu action on the selected lines, and the check
// panel's fix for every line with a row too wide; each one undo step, saved to disk.
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/filewindowtest.h"

#include "ui_Document.h"

#include <QPushButton>
#include <QUndoStack>

namespace {

class RowBreakingWindow : public FileWindowTest
{
protected:
    // The event rows of the file at |path| (the writer adds header rows of its own).
    static QStringList eventRows(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return eventRowsOf(file.readAll());
    }
    static QStringList eventRowsOf(const QByteArray &bytes)
    {
        QStringList rows = QString::fromUtf8(bytes).split(u'\n');
        rows.removeIf([](const QString &row) { return !row.startsWith(u"Dialogue:"); });
        return rows;
    }
};

const QByteArray script =
    "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
    "Effect, Text\r\n"
    "Dialogue: "
    "0,0:00:01.00,0:00:04.00,Default,,0000,0000,0000,,{\\an8}"
    "我们今天晚上一起去看电影，然后再去吃饭好不好\r\n"
    "Dialogue: 0,0:00:05.00,0:00:08.00,Default,,0000,0000,0000,,短句\r\n"
    "Dialogue: "
    "0,0:00:09.00,0:00:12.00,Default,,0000,0000,0000,,一二三四五六七八九十一二三四五六七八\r\n";

} // namespace

TEST_F(RowBreakingWindow, MenuActionBreaksTheSelectedLinesAsOneStep)
{
    Document &window = openShown(u"a.ass"_qs, script);
    clickRow(window, 0);
    QUndoStack *undo = window.subtitles()->undoStack();
    const int steps = undo->count();
    window.findChild<QAction *>(u"actionBreakWideRows"_qs)->trigger();
    ASSERT_EQ(undo->count(), steps + 1);
    EXPECT_EQ(undo->text(undo->count() - 1), u"智能断行");
    window.ui()->actionSave->trigger();
    EXPECT_EQ(eventRows(folder.filePath(u"a.ass"_qs)),
              eventRowsOf(QByteArray(script).replace("电影，然后", "电影，\\N然后")))
        << "only the selected line";
}

TEST_F(RowBreakingWindow, CheckPanelBreaksEveryWideLine)
{
    Document &window = openShown(u"a.ass"_qs, script);
    window.findChild<QAction *>(u"actionQualityCheck"_qs)->trigger();
    QTest::mouseClick(window.findChild<QPushButton *>(u"breakWideRowsButton"_qs), Qt::LeftButton);
    window.ui()->actionSave->trigger();
    EXPECT_EQ(eventRows(folder.filePath(u"a.ass"_qs)),
              eventRowsOf(QByteArray(script)
                              .replace("电影，然后", "电影，\\N然后")
                              .replace("九十一二", "九\\N十一二")));
    QUndoStack *undo = window.subtitles()->undoStack();
    EXPECT_EQ(undo->text(undo->count() - 1), u"智能断行");
}
