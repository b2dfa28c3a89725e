// A WebVTT file opened in the window and saved as Bilibili's subtitles through the
// save dialog, and 导出为 B站字幕: what lands on disk, and the question asked first
// when the format cannot hold all the document has.
#include "documentwindowdriver.h"
#include "modaldialog.h"

#include "ui_Document.h"

#include "model/usersettings.h"
#include "support/testenvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// In a save dialog: goes to |folder|, chooses the filter that starts so, types the
// name and accepts; then |next| answers the dialog that follows, if any.
void answerSaveDialog(const QString &folder, const QString &filterStart, const QString &typedName,
                      std::function<void(QWidget *)> next = {})
{
    answerNextModal([=](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(folder);
        auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_qs);
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(u"buttonBox"_qs);
        ASSERT_TRUE(types && name && buttons);
        for (int i = 0; i < types->count(); ++i) {
            if (types->itemText(i).startsWith(filterStart))
                types->setCurrentIndex(i);
        }
        QTest::qWait(300); // the dialog reads the folder in the background
        name->clear();
        QTest::keyClicks(name, typedName);
        if (next)
            answerNextModal(next);
        for (QAbstractButton *button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        }
    });
}

// Answers the question about what the format loses with the button so named,
// keeping what it said in |said|.
std::function<void(QWidget *)> answerLosses(const QString &button, QString *said)
{
    return [button, said](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), u"formatLossBox"_qs);
        *said = box->informativeText();
        for (QAbstractButton *choice : box->buttons()) {
            if (choice->text() == button) {
                QTest::mouseClick(choice, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
        box->reject();
    };
}

const char vttFile[] = "WEBVTT\n\n"
                       "intro\n00:00:01.000 --> 00:00:02.500 align:start line:0\n"
                       "<v 小明><i>你好</i> &amp; 再见\n第二行\n\n"
                       "NOTE 这里换人\n\n"
                       "00:01:02.005 --> 00:01:04.000\n<b>粗</b>\n";

// What the save as BCC writes: the default look, each cue's times in seconds, its
// text without tags with "\n" between rows; the note left out.
const char bccBytes[] =
    "{\"Stroke\":\"none\",\"background_alpha\":0.5,\"background_color\":\"#9C27B0\","
    "\"font_color\":\"#FFFFFF\",\"font_size\":0.4,\"body\":[\n"
    "{\"from\":1,\"to\":2.5,\"location\":2,\"content\":\"你好 & 再见\\n第二行\"},\n"
    "{\"from\":62.005,\"to\":64,\"location\":2,\"content\":\"粗\"}\n"
    "]}\n";

class DeliveryFormats : public testing::Test
{
protected:
    void SetUp() override
    {
        UserSettings().clear();
        source = folder.filePath(u"片头.vtt"_qs);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vttFile);
        file.close();
        document.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(document.openFile(source));
        document.show();
    }

    QTemporaryDir folder;
    QString source;
    Document document;
};

} // namespace

TEST_F(DeliveryFormats, WebVttSavedAsBccAsksAboutTheNoteAndWritesTheCues)
{
    ASSERT_EQ(document.subtitles()->lineCount(), 3);
    // The cue identifiers are in sight; the layer, which WebVTT has not, is not.
    EXPECT_FALSE(document.tableView()->isColumnHidden(SubtitleTableModel::ActorColumn));
    EXPECT_TRUE(document.tableView()->isColumnHidden(SubtitleTableModel::LayerColumn));
    QString said;
    answerSaveDialog(folder.path(), u"B站字幕"_qs, u"upload.bcc"_qs,
                     answerLosses(u"继续保存"_qs, &said));
    document.ui()->actionSaveAs->trigger();
    EXPECT_TRUE(said.contains(u"1 条注释行"_qs)) << said.toStdString();
    const QString written = folder.filePath(u"upload.bcc"_qs);
    EXPECT_EQ(readFileBytes(written), QByteArray(bccBytes));
    EXPECT_EQ(document.filePath(), written);
}

TEST_F(DeliveryFormats, CancelledAtTheQuestionNothingIsWritten)
{
    QString said;
    answerSaveDialog(folder.path(), u"LRC"_qs, u"lyrics"_qs, answerLosses(u"取消"_qs, &said));
    document.ui()->actionSaveAs->trigger();
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(u"lyrics.lrc"_qs)));
    EXPECT_EQ(document.filePath(), source);
}

TEST_F(DeliveryFormats, SavedAsWebVttAgainKeepsIdentifiersSettingsAndNotes)
{
    answerSaveDialog(folder.path(), u"WebVTT"_qs, u"again.vtt"_qs);
    document.ui()->actionSaveAs->trigger();
    EXPECT_EQ(readFileBytes(folder.filePath(u"again.vtt"_qs)),
              QByteArray("WEBVTT\n\n"
                         "intro\n00:00:01.000 --> 00:00:02.500 align:start line:0\n"
                         "<v 小明><i>你好</i> &amp; 再见\n第二行\n\n"
                         "NOTE 这里换人\n\n"
                         "00:01:02.005 --> 00:01:04.000\n<b>粗</b>\n\n"));
}

TEST(BccExportAction, WritesBesideTheFileWarnsOfOverlapsAndKeepsTheWindowsFile)
{
    UserSettings().clear();
    QTemporaryDir folder;
    std::unique_ptr<Document> document = showDocumentWith(
        linesWith({{u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"{\\an8\\i1}顶上{\\i0}"_qs},
                   {u"00:00:02,000"_qs, u"00:00:04,000"_qs, u"重叠"_qs}}));
    QAction *action = document->findChild<QAction *>(u"actionExportBcc"_qs);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(document->ui()->menuFile->actions().contains(action));
    QString said;
    answerSaveDialog(folder.path(), u"B站字幕"_qs, u"export"_qs,
                     answerLosses(u"继续保存"_qs, &said));
    action->trigger();
    EXPECT_TRUE(said.contains(u"1 处字幕时间重叠"_qs)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"3 个特效标签"_qs)) << said.toStdString();
    const QByteArray bytes = readFileBytes(folder.filePath(u"export.bcc"_qs));
    EXPECT_TRUE(bytes.startsWith("{\"")) << bytes.left(20).toStdString(); // no byte-order mark
    EXPECT_TRUE(bytes.contains("\"location\":8,\"content\":\"顶上\"")) << bytes.toStdString();
    EXPECT_TRUE(document->filePath().isEmpty());
    EXPECT_TRUE(document->statusBar()->currentMessage().contains(u"删除了 3 个特效标签"_qs));
}

// The save-encoding pop-up follows the format the window's file is in: WebVTT, BCC
// and TTML take UTF-8 only, so the pop-up shows it and takes no other choice until
// the file is saved in a format that has encodings.
struct Utf8OnlyFormat
{
    const char16_t *filter;
    const char16_t *name;
};

class SaveEncodingLock : public testing::TestWithParam<Utf8OnlyFormat>
{
};

TEST_P(SaveEncodingLock, ShowsUtf8AndTakesNoChoiceWhileTheFileIsInTheFormat)
{
    UserSettings().clear();
    QTemporaryDir folder;
    std::unique_ptr<Document> document =
        showDocumentWith(linesWith({{u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"你好"_qs}}));
    QComboBox *popup = document->findChild<QComboBox *>(u"encodeingPopButton"_qs);
    ASSERT_NE(popup, nullptr);
    popup->setCurrentIndex(int(OutputEncoding::Gbk));
    ASSERT_TRUE(popup->isEnabled());

    answerSaveDialog(folder.path(), QString::fromUtf16(GetParam().filter),
                     QString::fromUtf16(GetParam().name));
    document->ui()->actionSaveAs->trigger();
    const QString written = folder.filePath(QString::fromUtf16(GetParam().name));
    ASSERT_EQ(document->filePath(), written);
    EXPECT_TRUE(readFileBytes(written).contains("你好")) << "written in UTF-8";
    EXPECT_FALSE(popup->isEnabled());
    EXPECT_EQ(popup->currentText(), u"UTF-8"_qs);
    EXPECT_TRUE(popup->toolTip().contains(u"UTF-8"_qs)) << popup->toolTip().toStdString();

    // Saved as SRT the choice is open again, starting from what was shown.
    answerSaveDialog(folder.path(), u"SRT"_qs, u"again.srt"_qs);
    document->ui()->actionSaveAs->trigger();
    ASSERT_EQ(document->filePath(), folder.filePath(u"again.srt"_qs));
    EXPECT_TRUE(popup->isEnabled());
    EXPECT_EQ(popup->currentText(), u"UTF-8"_qs);
    EXPECT_TRUE(readFileBytes(document->filePath()).contains("你好"));
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveEncodingLock,
                         testing::Values(Utf8OnlyFormat{u"WebVTT", u"web.vtt"},
                                         Utf8OnlyFormat{u"B站字幕", u"upload.bcc"},
                                         Utf8OnlyFormat{u"TTML", u"page.ttml"}));

TEST_F(DeliveryFormats, AnOpenedWebVttFileShowsUtf8Only)
{
    QComboBox *popup = document.findChild<QComboBox *>(u"encodeingPopButton"_qs);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isEnabled());
    EXPECT_EQ(popup->currentText(), u"UTF-8"_qs);
}
