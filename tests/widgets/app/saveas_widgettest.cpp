// 另存为: the typed name decides the format; the file-type filter only adds an
// extension to a name that has none.
#include "documentwindowdriver.h"
#include "modaldialog.h"

#include "ui_Document.h"

#include "model/usersettings.h"
#include "support/testenvironment.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// In the save dialog: goes to |folder|, chooses the filter, types the name and
// clicks the accepting button.
void answerSaveDialog(const QString &folder, const QString &filterStart, const QString &typedName)
{
    // Arms the answer and returns; the caller then opens the dialog, which blocks until this
    // lambda has closed it. The strings are copied because the lambda outlives this call.
    answerNextModal([folder, filterStart, typedName](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(folder);
        // These are the object names inside Qt's own file dialog. A native dialog has no such
        // child widgets, so the check below would stop the test there.
        auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_qs);
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(u"buttonBox"_qs);
        ASSERT_TRUE(types && name && buttons);
        // Only the start of the entry is compared, so the pattern list that follows the format's
        // name does not matter.
        for (int i = 0; i < types->count(); ++i) {
            if (types->itemText(i).startsWith(filterStart))
                types->setCurrentIndex(i);
        }
        // The dialog reads the folder in the background; a user sees it filled first.
        QTest::qWait(300);
        // The dialog may already propose a name, and the typed one must not be added to it.
        name->clear();
        QTest::keyClicks(name, typedName);
        // The button is found by its role, as its label depends on the language.
        for (QAbstractButton *button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
        // A dialog still visible after the click did not accept the name. It is rejected so that
        // the waiting save action returns and the test can fail instead of hanging.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
}

// One row of the table: the start of the filter to choose, the name typed, the file name expected
// on disk and the first bytes expected in it.
struct SaveAsCase
{
    const char *filter;
    const char *typed;
    const char *written;
    const char *startsWith;
};

} // namespace

TEST(SaveAs, TypedExtensionDecidesTheFormat)
{
    // In the first two rows the filter and the typed extension disagree and the extension wins:
    // "x.ass" under SRT is written as ASS. In the last two the name has no extension, so the
    // filter supplies it: "z" under SRT becomes "z.srt".
    const SaveAsCase cases[] = {
        {"SRT", "x.ass", "x.ass", "[Script Info]"},
        {"ASS", "y.srt", "y.srt", "1\r\n00:00:01,000 --> 00:00:02,000"},
        {"SRT", "z", "z.srt", "1\r\n"},
        {"ASS", "w", "w.ass", "[Script Info]"},
    };
    QTemporaryDir folder;
    for (const SaveAsCase &c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so a folder or filter remembered from the one before cannot
        // decide the result.
        UserSettings().clear();
        std::unique_ptr<Document> document =
            showDocumentWith(linesWith({{u"00:00:01,000"_qs, u"00:00:02,000"_qs, u"你好"_qs}}));
        answerSaveDialog(folder.path(), QString::fromUtf8(c.filter), QString::fromUtf8(c.typed));
        // Blocks until the armed answer has closed the dialog, so the file can be read right after
        // it.
        document->ui()->actionSaveAs->trigger();
        const QString written = folder.filePath(QString::fromUtf8(c.written));
        const QByteArray bytes = readFileBytes(written);
        EXPECT_TRUE(bytes.startsWith(c.startsWith)) << bytes.left(60).toStdString();
        // After saving, the window belongs to the new file, including an extension the user did
        // not type.
        EXPECT_EQ(document->filePath(), written);
        EXPECT_FALSE(document->isEdited());

        // Reopened, the file gives its line back.
        Document reopened;
        reopened.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(reopened.openFile(written));
        ASSERT_EQ(reopened.subtitles()->lineCount(), 1);
        EXPECT_EQ(reopened.subtitles()->line(0).SubtitleString(), u"你好");
    }
}

TEST(SaveAs, CtrlShiftSOpensTheDialogAndTheMenuShowsIt)
{
    // Even an empty document can open the dialog.
    std::unique_ptr<Document> document = showDocumentWith({});
    bool opened = false;
    answerNextModal([&opened](QWidget *modal) {
        opened = qobject_cast<QFileDialog *>(modal) != nullptr;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    // Sent to the table, where the focus usually is, to show that the shortcut works from there.
    // The call returns after Escape has closed the dialog, so |opened| is already set.
    QTest::keyClick(document->tableView(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(document->ui()->actionSaveAs->shortcut().isEmpty());
}

// An SRT file's tags are written as override blocks when it is saved as ASS, by
// 另存为 and by the 保存 after it; the document's lines keep their tags, and a save
// as SRT writes them back as they were.
TEST(SaveAs, SrtTagsBecomeOverrideBlocksInAss)
{
    UserSettings().clear();
    QTemporaryDir folder;
    const QString tagged = u"<i>斜体</i> <font color=\"#FF0000\">红</font>"_qs;
    const QString source = folder.filePath(u"tagged.srt"_qs);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((u"1\r\n00:00:01,000 --> 00:00:02,000\r\n"_qs + tagged + u"\r\n\r\n"_qs).toUtf8());
    file.close();
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document.openFile(source));
    document.show();

    const QString blocks = u",{\\i1}斜体{\\i0} {\\c&H0000FF&}红{\\c}\r\n"_qs;
    answerSaveDialog(folder.path(), u"ASS"_qs, u"tagged.ass"_qs);
    document.ui()->actionSaveAs->trigger();
    const QString saved = QString::fromUtf8(readFileBytes(folder.filePath(u"tagged.ass"_qs)));
    EXPECT_TRUE(saved.contains(blocks)) << saved.toStdString();
    EXPECT_EQ(document.subtitles()->line(0).SubtitleString(), tagged);

    QTest::mouseClick(document.ui()->addButton, Qt::LeftButton); // an edit to save
    document.ui()->actionSave->trigger();
    const QString resaved = QString::fromUtf8(readFileBytes(folder.filePath(u"tagged.ass"_qs)));
    EXPECT_EQ(resaved.count(u"Dialogue:"_qs), 2);
    EXPECT_TRUE(resaved.contains(blocks)) << resaved.toStdString();

    answerSaveDialog(folder.path(), u"SRT"_qs, u"again.srt"_qs);
    document.ui()->actionSaveAs->trigger();
    EXPECT_TRUE(readFileBytes(folder.filePath(u"again.srt"_qs)).contains(tagged.toUtf8()));
}
