// 工具 → 双语 through the window: a stacked SRT split, its English edited in the
// text box, saved as two events (layout b) and, joined, as \N{\r英文} (layout a);
// both files opened again give the same tracks.
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/filewindowtest.h"
#include "widgets/app/modaldialog.h"

#include "chinese/bilingualtext.h"
#include "ui_Document.h"
#include "window/linetextbox.h"

#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QUndoStack>

#include <algorithm>

namespace {

// The open is checked with EXPECT_TRUE because the ASSERT macros need a void function. If it
// fails, the failure is recorded, the test runs on, and the caller gets an empty array.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(CUELINE_FIXTURES_DIR "/bilingual/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class BilingualWindow : public FileWindowTest
{
protected:
    // The answer is set up before the action is triggered, since the dialog has to be answered
    // while trigger() is still running. Callers can therefore read the split lines as soon as this
    // returns.
    void splitWithDialog(Document &window)
    {
        answerNextModal([](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"splitButton"_qs), Qt::LeftButton);
        });
        window.findChild<QAction *>(u"actionSplitBilingual"_qs)->trigger();
    }

    // Replaces the text of |row| as a user would: select the row, click into the box, select
    // everything with Ctrl+A and type over it. keyClicks spells ASCII only, so |text| has to be
    // ASCII.
    static void typeOver(Document &window, int row, const QString &text)
    {
        clickRow(window, row);
        auto *box = window.findChild<LineTextBox *>(u"subTextView"_qs);
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        // Moving to another row is what commits, so the document needs at least two lines. Row 0
        // leaves for row 1, any other row for row 0, and that row is the current one afterwards.
        clickRow(window, row == 0 ? 1 : 0); // commits the box
    }

    // Opens a file from the test folder in a window of its own. The fixture's list owns the window
    // through a unique_ptr, and because the list holds pointers, a reference returned earlier
    // stays valid when another window is added.
    Document &reopen(const QString &name)
    {
        auto document = std::make_unique<Document>();
        // The unique_ptr deletes the window, so closing it must not delete it as well.
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(document->openFile(folder.filePath(name)));
        documents.push_back(std::move(document));
        return *documents.back();
    }

    // One "style:text" string per line, in document order, so that two documents can be compared
    // in one check. Times are not part of it.
    static QStringList texts(const Document &window)
    {
        QStringList all;
        for (const SubtitleModel &line : window.subtitles()->array())
            all.append(line.StyleName() + u':' + line.SubtitleString());
        return all;
    }
};

} // namespace

TEST_F(BilingualWindow, StackedFileSplitEditedAndSavedInBothLayouts)
{
    Document &window = openShown(u"stacked.srt"_qs, fixture(u"stacked.srt"_qs));
    splitWithDialog(window);
    ASSERT_EQ(window.subtitles()->lineCount(), 10);
    // The last entry on the undo stack has to be the split, checked before the typing below adds
    // to the stack.
    EXPECT_EQ(window.subtitles()->undoStack()->text(window.subtitles()->undoStack()->count() - 1),
              u"拆分双语");
    typeOver(window, 3, u"We have no choice."_qs);
    EXPECT_EQ(window.subtitles()->line(3).SubtitleString(), u"We have no choice.");
    EXPECT_EQ(window.subtitles()->line(2).SubtitleString(), u"我们没有别的选择了")
        << "the main text stays";

    // Both layouts come from the same window, so the ten separate lines have to be saved before
    // the join folds them back into five.
    ASSERT_TRUE(window.saveToPath(folder.filePath(u"b.ass"_qs), SubtitleFormat::Ass));
    window.findChild<QAction *>(u"actionJoinTracks"_qs)->trigger();
    ASSERT_EQ(window.subtitles()->lineCount(), 5);
    ASSERT_TRUE(window.saveToPath(folder.filePath(u"a.ass"_qs), SubtitleFormat::Ass));

    Document &layoutB = reopen(u"b.ass"_qs);
    Document &layoutA = reopen(u"a.ass"_qs);
    ASSERT_EQ(layoutB.subtitles()->lineCount(), 10);
    EXPECT_EQ(layoutB.subtitles()->line(3).StyleName(), u"英文");
    const StyleList &styles = layoutB.subtitles()->arraStyle();
    // A line can name a style that the script never defines, so the style list is searched as well
    // as the line's own style name.
    EXPECT_TRUE(std::any_of(styles.begin(), styles.end(), [](const StyleEntry &style) {
        return style.key == u"英文";
    })) << "the second style is defined in the script";
    EXPECT_EQ(layoutB.subtitles()->line(3).SubtitleString(), u"We have no choice.");
    ASSERT_EQ(layoutA.subtitles()->lineCount(), 5);
    const BilingualText::Split second =
        BilingualText::split(layoutA.subtitles()->line(1).SubtitleString());
    EXPECT_EQ(second.verdict, BilingualText::Verdict::Split);
    EXPECT_EQ(second.tracks.main, u"我们没有别的选择了");
    EXPECT_EQ(second.tracks.second, u"We have no choice.");
    EXPECT_EQ(second.tracks.secondStyle, u"英文");

    // Layout a) split again gives layout b)'s lines.
    splitWithDialog(layoutA);
    // Style names, texts and their order must all agree, so neither layout may lose anything the
    // other keeps.
    EXPECT_EQ(texts(layoutA), texts(layoutB));
}

// An SRT joins stacked whatever the layout setting: SRT has no styles to reset to.
TEST_F(BilingualWindow, JoinedStackedSrtIsTheFileWithOnlyTheEditChanged)
{
    QByteArray original = fixture(u"stacked.srt"_qs);
    Document &window = openShown(u"stacked.srt"_qs, original);
    splitWithDialog(window);
    // Row 1 is the English half of the first event, the sentence replaced in the expected bytes
    // below.
    typeOver(window, 1, u"Are you sure?"_qs);
    window.findChild<QAction *>(u"actionJoinTracks"_qs)->trigger();
    window.ui()->actionSave->trigger();
    QFile saved(folder.filePath(u"stacked.srt"_qs));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The comparison is byte for byte, so numbering, times, line ends and encoding must survive
    // the split, the join and the save. replace() changes |original| in place and returns it.
    EXPECT_EQ(saved.readAll(),
              original.replace("Are you sure you want to do this?", "Are you sure?"));
}

namespace {

// Answers the file dialog with |path|, then the next modal with |then|.
void answerFileDialog(const QString &path, std::function<void(QWidget *)> then)
{
    // Both values are captured by copy, because the answer runs after this function has returned.
    answerNextModal([path, then](QWidget *modal) {
        auto *files = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(files, nullptr);
        // The next answer has to be waiting before the file dialog is accepted, as the following
        // modal may open straight away. An empty |then| means no further modal is expected.
        if (then)
            answerNextModal(then);
        files->setDirectory(QFileInfo(path).absolutePath());
        // These are the object names inside Qt's own file dialog. A native dialog has no such
        // children.
        auto *name = files->findChild<QLineEdit *>(u"fileNameEdit"_qs);
        auto *buttons = files->findChild<QDialogButtonBox *>(u"buttonBox"_qs);
        ASSERT_TRUE(name && buttons);
        QTest::keyClicks(name, QFileInfo(path).fileName());
        // The button is found by its role, so the same code serves opening and saving, whatever
        // the button's label says.
        for (QAbstractButton *button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
}

} // namespace

TEST_F(BilingualWindow, ReferenceLinesAreMatchedByTimeAndBecomeTheSecondTrack)
{
    // The first reference line, 1.1 to 2.9 s, lies within the first line's 1 to 3 s. The second, 8
    // to 9 s, overlaps neither line and has to be reported as unmatched.
    Document &window =
        openShown(u"zh.srt"_qs, "1\r\n00:00:01,000 --> 00:00:03,000\r\n你确定吗？\r\n\r\n"
                                "2\r\n00:00:04,000 --> 00:00:06,000\r\n我们走吧\r\n\r\n");
    const QString reference =
        writeFile(u"en.srt"_qs, "1\r\n00:00:01,100 --> 00:00:02,900\r\nAre you sure?\r\n\r\n"
                                "2\r\n00:00:08,000 --> 00:00:09,000\r\nNobody here.\r\n\r\n");
    QStringList shown;
    QStringList unmatched;
    answerFileDialog(reference, [&](QWidget *dialog) {
        auto *table = dialog->findChild<QTableWidget *>(u"referenceTable"_qs);
        // Column 1 holds the document's text and column 2 the reference text matched to it, which
        // is empty when nothing matched.
        for (int row = 0; row < table->rowCount(); ++row)
            shown.append(table->item(row, 1)->text() + u'|' + table->item(row, 2)->text());
        auto *list = dialog->findChild<QListWidget *>(u"unmatchedReference"_qs);
        for (int row = 0; row < list->count(); ++row)
            unmatched.append(list->item(row)->text());
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"addReferenceButton"_qs),
                          Qt::LeftButton);
    });
    window.findChild<QAction *>(u"actionOpenReference"_qs)->trigger();
    EXPECT_EQ(shown, (QStringList{u"你确定吗？|Are you sure?"_qs, u"我们走吧|"_qs}));
    EXPECT_EQ(unmatched, QStringList{u"2  Nobody here."_qs});
    // Two lines plus the one match make three. The unmatched reference line is not added, and the
    // match comes directly after its main line.
    ASSERT_EQ(window.subtitles()->lineCount(), 3);
    EXPECT_EQ(window.subtitles()->line(1).SubtitleString(), u"Are you sure?");
    EXPECT_EQ(window.subtitles()->line(1).StyleName(), u"英文");
}

TEST_F(BilingualWindow, AReferenceThatCannotBeReadIsRefusedWithTheReason)
{
    Document &window =
        openShown(u"zh.srt"_qs, "1\r\n00:00:01,000 --> 00:00:03,000\r\n你好\r\n\r\n");
    const QString junk = writeFile(u"junk.srt"_qs, "this is no subtitle file\n");
    QString message;
    answerFileDialog(junk, [&](QWidget *box) {
        // Any other kind of modal leaves the message empty, so the check below fails. The box is
        // closed in either case, so the test doesn't hang on it.
        message =
            qobject_cast<QMessageBox *>(box) ? qobject_cast<QMessageBox *>(box)->text() : QString();
        box->close();
    });
    window.findChild<QAction *>(u"actionOpenReference"_qs)->trigger();
    EXPECT_TRUE(message.startsWith(u"无法打开参考字幕：未找到字幕行")) << message.toStdString();
    EXPECT_EQ(window.subtitles()->lineCount(), 1);
}

TEST_F(BilingualWindow, AReferenceKeptBesideTheLinesFollowsTheCurrentLine)
{
    // The second line has a time but no text yet, as when translating from a reference.
    Document &window =
        openShown(u"zh.srt"_qs, "1\r\n00:00:01,000 --> 00:00:03,000\r\n你确定吗？\r\n\r\n"
                                "2\r\n00:00:04,000 --> 00:00:06,000\r\n\r\n\r\n");
    const QString reference =
        writeFile(u"en.srt"_qs, "1\r\n00:00:01,100 --> 00:00:02,900\r\nAre you sure?\r\n\r\n"
                                "2\r\n00:00:04,000 --> 00:00:06,000\r\nLet us go.\r\n\r\n");
    const auto keepReference = [&] {
        answerFileDialog(reference, [](QWidget *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"keepAsReferenceButton"_qs),
                              Qt::LeftButton);
        });
        window.findChild<QAction *>(u"actionOpenReference"_qs)->trigger();
    };
    // Counted before the panel exists, so the check holds however many docks the window has of its
    // own.
    const qsizetype docks = window.findChildren<QDockWidget *>().size();
    keepReference();
    keepReference(); // the second takes the first one's place
    EXPECT_EQ(window.findChildren<QDockWidget *>().size(), docks + 1) << "the other docks stay";
    // Looked up only after the second keep, since the first panel has been replaced by then.
    auto *panel = window.findChild<QDockWidget *>(u"referencePanel"_qs);
    ASSERT_NE(panel, nullptr);
    auto *text = panel->findChild<QPlainTextEdit *>(u"referenceText"_qs);
    EXPECT_TRUE(text->isReadOnly());
    clickRow(window, 1);
    EXPECT_EQ(text->toPlainText(), u"Let us go.");
    typeOver(window, 1, u"wo men zou ba"_qs); // the translation, typed into the line
    EXPECT_EQ(window.subtitles()->line(1).SubtitleString(), u"wo men zou ba");
    EXPECT_EQ(window.subtitles()->lineCount(), 2) << "the reference stays beside the lines";
    clickRow(window, 0);
    EXPECT_EQ(text->toPlainText(), u"Are you sure?");
}

TEST_F(BilingualWindow, ExportOneLanguageWritesThatLanguageAlone)
{
    Document &window = openShown(u"stacked.srt"_qs, fixture(u"stacked.srt"_qs));
    const QString target = folder.filePath(u"en.srt"_qs);
    answerNextModal([target](QWidget *modal) {
        auto *choice = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(choice, nullptr);
        // Set up before the language choice is accepted, because the file dialog follows it.
        // Nothing comes after the file dialog, hence no second answer.
        answerFileDialog(target, nullptr);
        choice->setTextValue(u"副字幕"_qs);
        choice->accept();
    });
    window.findChild<QAction *>(u"actionExportOneLanguage"_qs)->trigger();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // The second event follows directly as number 2, so the exported lines are numbered without
    // gaps.
    EXPECT_TRUE(
        text.startsWith(u"1\r\n00:00:01,200 --> 00:00:03,500\r\nAre you sure you want to do "
                        u"this?\r\n\r\n2\r\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains(u"你确定")) << "no Chinese row";
    EXPECT_FALSE(window.subtitles()->isEdited()) << "the document itself is left";
}
