// 工具 → 中文 → 标点修正… driven as a user would: rules switched in the dialog, the
// preview, 应用 as one undo step, and the file saved.
#include "widgets/app/filewindowtest.h"
#include "widgets/app/modaldialog.h"

#include "ui_Document.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QUndoStack>

namespace {

// Reads the preview as plain strings and the saved file as raw bytes, so both can be compared
// whole.
class PunctuationWindow : public FileWindowTest
{
protected:
    // Joins columns 0 and 2 of each preview row with a space, giving the line's number and its
    // corrected text, as in "1 你好，世界" followed by the English row.
    static QStringList previewed(QWidget *dialog)
    {
        QStringList rows;
        const QAbstractItemModel *model =
            dialog->findChild<QAbstractItemView *>(u"changePreview"_qs)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString() + u' ' +
                        model->index(row, 2).data().toString());
        return rows;
    }

    // 文件 → 保存.
    static void saveAfterDialog(Document &window) { window.ui()->actionSave->trigger(); }

    // Left undecoded, so that the comparisons cover line ends and encoding as well as the words.
    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

// Cue 1 has a half-width comma and a final 。, cue 3 has three dots inside a tag, and cue 2 has
// nothing to correct. The English rows carry the same ASCII comma and dots, which must stay as
// they are.
const QByteArray stacked =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\n你好,世界。\r\nHello, world.\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\n真的吗？\r\nReally?\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\n<i>等等...</i>\r\nWait...\r\n\r\n";

} // namespace

TEST_F(PunctuationWindow, PreviewFollowsTheRulesAndApplyIsOneUndoStep)
{
    Document &window = openShown(u"a.srt"_qs, stacked);
    const int stepsBefore = window.subtitles()->undoStack()->count();
    QStringList firstPreview;
    QStringList withoutRowEnds;
    // Both previews are taken from one open dialog: the click on the box must refresh the list by
    // itself, and apply then works with the rule switched off.
    answerNextModal([&](QWidget *dialog) {
        firstPreview = previewed(dialog);
        dialog->findChild<QCheckBox *>(u"dropRowFinalBox"_qs)->click();
        withoutRowEnds = previewed(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"applyButton"_qs), Qt::LeftButton);
    });
    window.findChild<QAction *>(u"actionCorrectPunctuation"_qs)->trigger();

    // Cue 2 is absent since it would not change. The final 。 of cue 1 is dropped here, so that
    // rule is on when the dialog opens.
    EXPECT_EQ(firstPreview,
              (QStringList{u"1 你好，世界\r\nHello, world."_qs, u"3 <i>等等……</i>\r\nWait..."_qs}));
    EXPECT_EQ(withoutRowEnds, (QStringList{u"1 你好，世界。\r\nHello, world."_qs,
                                           u"3 <i>等等……</i>\r\nWait..."_qs}));
    QUndoStack *undo = window.subtitles()->undoStack();
    ASSERT_EQ(undo->count(), stepsBefore + 1);
    EXPECT_EQ(undo->text(undo->count() - 1), u"标点修正");

    saveAfterDialog(window);
    const QByteArray saved = fileBytes(folder.filePath(u"a.srt"_qs));
    // replace() edits in place, hence the copy of the constant. The 。 stays in the expected text
    // because its rule was off when the changes were applied.
    EXPECT_EQ(saved, QByteArray(stacked)
                         .replace("你好,世界。", "你好，世界。")
                         .replace("<i>等等...</i>", "<i>等等……</i>"));

    // The file is saved a second time, so the undo is judged by the bytes on disk and not only by
    // the undo stack.
    undo->undo();
    saveAfterDialog(window);
    EXPECT_EQ(fileBytes(folder.filePath(u"a.srt"_qs)), stacked)
        << "one undo brings every line back";
}

TEST_F(PunctuationWindow, CancelChangesNothing)
{
    Document &window = openShown(u"a.srt"_qs, stacked);
    const int stepsBefore = window.subtitles()->undoStack()->count();
    // The handler is given a plain QWidget, and reject() belongs to QDialog, hence the cast.
    answerNextModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    window.findChild<QAction *>(u"actionCorrectPunctuation"_qs)->trigger();
    EXPECT_EQ(window.subtitles()->undoStack()->count(), stepsBefore);
    EXPECT_FALSE(window.subtitles()->isEdited());
}
