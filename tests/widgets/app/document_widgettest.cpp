/*
 * Drives whole document windows as a user would and checks their lines, undo steps, widgets and
 * the bytes on disk. Tests typically open a small file written to a temporary folder, change it
 * through the model, the buttons or synthetic key, mouse and drop events, and compare the outcome.
 * A modal dialog holds up the call that opens it, so its answer is queued with answerNextModal or
 * clickInNextBox before the step that brings it up. Where a result may depend on queued events,
 * finishEvent runs them before the checks.
 */
#include "app/document.h"
#include "app/documentcontroller.h"
#include "filewindowtest.h"
#include "modaldialog.h"
#include "ui_Document.h"

#include "model/defaultstylesetting.h"
#include "model/styleentry.h"
#include "model/usersettings.h"
#include "support/testenvironment.h"
#include "table/subtitletablemodel.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Has CRLF row ends and a blank line after the last cue. The failed-save test compares the file
// with these exact bytes, and other tests rely on the texts 第一行 and "second".
const QByteArray twoLineSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n第一行\r\n\r\n"
                              "2\r\n00:00:03,000 --> 00:00:04,000\r\nsecond\r\n\r\n";

class DocumentWindow : public FileWindowTest
{
protected:
    // A document opened from |bytes| written to |name| in a temporary folder.
    Document *open(const QString &name, const QByteArray &bytes)
    {
        const QString path = writeFile(name, bytes);
        auto *document = track(new Document);
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(document->openFile(path));
        return document;
    }

    // An untitled document: the load step is called by hand, with no file opened.
    Document *newDocument()
    {
        auto *document = track(new Document);
        document->windowControllerDidLoadNib();
        return document;
    }

    // Records the document with the fixture and turns off Qt's deletion on close, so that the
    // pointer stays usable after a test or the code under test closes the window.
    Document *track(Document *document)
    {
        documents.emplace_back(document);
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        return document;
    }

    // The stored texts in row order, with override tags left in and row breaks as the model keeps
    // them.
    static QStringList texts(const Document &document)
    {
        QStringList result;
        for (const SubtitleModel &line : document.subtitles()->array())
            result.append(line.SubtitleString());
        return result;
    }

    // Runs the events already queued, so that updates the window has posted to itself are done
    // before a test looks at them.
    static void finishEvent() { QCoreApplication::processEvents(); }
};

} // namespace

// Covers both directions of the setting: a first new document leaves the built-in value stored,
// and a value stored later reaches the next new document.
TEST_F(DocumentWindow, NewDocumentHasNoLinesAndTheDefaultStyleFromTheSetting)
{
    Document *document = newDocument();
    EXPECT_EQ(document->subtitles()->lineCount(), 0);
    ASSERT_EQ(document->subtitles()->arraStyle().size(), 1);
    EXPECT_EQ(document->subtitles()->arraStyle().first(),
              (StyleEntry{u"Default"_qs, builtInDefaultStyleValue()}));
    EXPECT_EQ(UserSettings().value(UserSettings::defaultStyleKey).toString(),
              builtInDefaultStyleValue());

    // Stored while the first document is still open; the second one has to read the setting afresh
    // instead of reusing the built-in value.
    DefaultStyleSetting::store(u",Arial,20"_qs);
    EXPECT_EQ(newDocument()->subtitles()->arraStyle().first().value, u",Arial,20");
}

// SRT has no styles of its own, so the window supplies one. The ASS text names the style Default
// in its dialogue line but defines none, and the list must stay empty rather than be filled in.
TEST_F(DocumentWindow, OpeningSrtGivesItsLinesAndTheDefaultStyleAndAssOnlyItsOwnStyles)
{
    Document *srt = open(u"a.srt"_qs, twoLineSrt);
    EXPECT_EQ(texts(*srt), (QStringList{u"第一行"_qs, u"second"_qs}));
    EXPECT_EQ(srt->subtitles()->arraStyle().size(), 1);
    EXPECT_EQ(srt->ui()->textTextEncoding->text(), u"UTF-8");
    EXPECT_EQ(srt->ui()->popSytleAtt->count(), 1);

    Document *ass =
        open(u"b.ass"_qs, "[Events]\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,hi\r\n");
    EXPECT_EQ(texts(*ass), QStringList{u"hi"_qs});
    EXPECT_TRUE(ass->subtitles()->arraStyle().isEmpty());
    // Reading the file must not count as an edit, or closing an untouched window would ask about
    // saving.
    EXPECT_FALSE(ass->isEdited());
}

TEST_F(DocumentWindow, AddAndRemoveButtonsMakeNamedStepsAndRemovalIsOneStep)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    QUndoStack *undo = document->subtitles()->undoStack();
    QTest::mouseClick(document->ui()->addButton, Qt::LeftButton);
    finishEvent();
    ASSERT_EQ(document->subtitles()->lineCount(), 3);
    // The file's lines are rows 0 and 1; the new one goes after them as row 2 and becomes the
    // current row.
    EXPECT_EQ(document->currentRow(), 2);
    EXPECT_EQ(undo->undoText(), u"新建字幕");

    // Selecting all three rows and then dropping row 2 leaves rows 0 and 1, so a single click on
    // the button removes two lines at once.
    document->tableView()->selectAll();
    document->tableView()->selectionModel()->select(document->tableModel()->index(2, 0),
                                                    QItemSelectionModel::Deselect |
                                                        QItemSelectionModel::Rows);
    QTest::mouseClick(document->ui()->removeButton, Qt::LeftButton);
    finishEvent();
    EXPECT_EQ(document->subtitles()->lineCount(), 1);
    // The line left over was number 3 and now shows 1.
    EXPECT_EQ(document->tableModel()->index(0, SubtitleTableModel::NumberColumn).data(), u"1"_qs);
    EXPECT_EQ(document->currentRow(), 0);
    // One step for the addition and one for the removal, although the removal took two lines.
    EXPECT_EQ(undo->count(), 2);
    // The numbers follow the positions, so the step holds the removal alone.
    EXPECT_EQ(undo->undoText(), u"删除字幕");
    // A single undo has to bring back both removed lines in their old places, ahead of the added
    // line with its empty text.
    undo->undo();
    EXPECT_EQ(texts(*document), (QStringList{u"第一行"_qs, u"second"_qs, QString(u""_qs)}));
}

TEST_F(DocumentWindow, EditedMarkerFollowsUndoBackToTheSavedState)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    EXPECT_FALSE(document->isWindowModified());
    // Changes the line through the model, not a widget, so the marker has to follow the undo stack
    // whatever made the edit.
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"x"_qs);
    finishEvent();
    EXPECT_TRUE(document->isWindowModified());
    EXPECT_TRUE(document->windowTitle().startsWith(u"a.srt"));
    document->subtitles()->undoStack()->undo();
    EXPECT_FALSE(document->isWindowModified());
    // Saving after the redo moves the saved state: the marker is now off with the edit in place,
    // where before it was off without it.
    document->subtitles()->undoStack()->redo();
    ASSERT_TRUE(document->save());
    EXPECT_FALSE(document->isWindowModified());
}

// What is typed is in the line at once, without leaving the box; a run of typing
// is one undo step, whose undo brings back the text before the run.
TEST_F(DocumentWindow, LineTextBoxStoresAsYouTypeAndARunIsOneStep)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    document->show();
    document->activateWindow(); // for the window's shortcuts
    (void)QTest::qWaitForWindowActive(document);
    document->selectRow(1);
    auto *editor = document->findChild<LineTextBox *>(u"subTextView"_qs);
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // Puts the cursor behind "second", so that the typed characters are added to the text.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, u"!!"_qs);
    EXPECT_EQ(document->subtitles()->line(1).SubtitleString(), u"second!!") << "while typing";
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"next line 1234"_qs);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(editor, Qt::Key_Backspace); // 20 changes in all
    finishEvent();
    // The Return typed in the box is stored as CRLF in the line, while the box itself works with
    // plain line breaks.
    EXPECT_EQ(document->subtitles()->line(1).SubtitleString(), u"second!!\r\nnext line 1");
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 1);
    EXPECT_EQ(document->subtitles()->undoStack()->undoText(), u"编辑章节");
    EXPECT_TRUE(document->isWindowModified());

    // The sole step is undone, so line, box and marker must all go back together to what the file
    // holds.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier); // the window's undo, in the box
    EXPECT_EQ(document->subtitles()->line(1).SubtitleString(), u"second");
    EXPECT_EQ(editor->toPlainText(), u"second");
    EXPECT_FALSE(document->isWindowModified());
}

// A table cell still being edited counts when the document is saved.
TEST_F(DocumentWindow, SavingTakesTheCellBeingEdited)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    document->show();
    document->activateWindow();
    (void)QTest::qWaitForWindowActive(document);
    QTableView *table = document->tableView();
    // visualRect is in the viewport's coordinates, hence the clicks below go to the viewport and
    // not to the table.
    const QRect cell =
        table->visualRect(document->tableModel()->index(1, SubtitleTableModel::TextColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The cell's editor is created by the double click and takes the focus, so it can be reached
    // as the focus widget. This needs the window to be shown and active.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell opened an editor";
    editor->selectAll();
    // No Return and no change of focus follows: the text is still in the editor when save is
    // called, and save itself has to fetch it.
    QTest::keyClicks(editor, u"edited"_qs);

    ASSERT_TRUE(document->save());
    EXPECT_TRUE(readFileBytes(document->filePath()).contains("\r\nedited\r\n"));
}

TEST_F(DocumentWindow, SavesAndReopensInEveryFormatAndEncoding)
{
    // The order is that of the pop-up's entries, since the position in this list is used as the
    // pop-up's index below.
    const QStringList encodings = {u"UTF-8"_qs, u"GBK"_qs, u"Big5"_qs, u"GB18030"_qs, u"UTF-16"_qs};
    for (int position = 0; position < encodings.size(); ++position) {
        // Big5 holds traditional characters only.
        const QString sample =
            position == 2 ? u"app/sample_zh_hant.srt"_qs : u"app/sample_zh.srt"_qs;
        Document *document = open(u"in%1.srt"_qs.arg(position), readFileBytes(fixturePath(sample)));
        const QStringList original = texts(*document);
        // Without this check a sample that gave no lines would pass, as two empty lists compare
        // equal.
        ASSERT_GE(original.size(), 3);
        for (const QString &extension : {u"srt"_qs, u"ass"_qs}) {
            SCOPED_TRACE((encodings[position] + u' ' + extension).toStdString());
            document->ui()->encodeingPopButton->setCurrentIndex(position);
            const QString path = folder.filePath(u"out%1.%2"_qs.arg(position).arg(extension));
            ASSERT_TRUE(document->saveToPath(path, extension == u"srt" ? SubtitleFormat::Srt
                                                                       : SubtitleFormat::Ass));
            // A fresh document is given nothing but the path, so it must find the encoding from
            // the bytes that were written.
            Document reopened;
            ASSERT_TRUE(reopened.openFile(path));
            EXPECT_EQ(texts(reopened), original);
        }
    }
}

// Goes through three ways a save can fail: a character the encoding lacks, a target path that
// cannot exist, and a folder that takes no new files. After each, the bytes on disk are the old
// ones and the document still counts as edited.
TEST_F(DocumentWindow, FailedSaveLeavesTheFileAndTheDocumentUnchanged)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"简体"_qs);
    finishEvent();
    document->ui()->encodeingPopButton->setCurrentIndex(2); // Big5 lacks 简
    EXPECT_FALSE(document->save());
    EXPECT_EQ(readFileBytes(document->filePath()), twoLineSrt);
    EXPECT_TRUE(document->isEdited());
    // The box is looked up after save has returned, so it does not hold up the call and needs no
    // answer queued beforehand.
    auto *box = document->findChild<QMessageBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->informativeText().contains(u"简"));
    box->close();

    // A folder that cannot be written: its path is taken by a file (root can't bypass that).
    document->ui()->encodeingPopButton->setCurrentIndex(0);
    const QString notAFolder = document->filePath();
    // The path runs through a.srt as if it were a folder. The document must also keep its old
    // path, not take over the one that failed.
    EXPECT_FALSE(document->saveToPath(notAFolder + u"/x.srt"_qs, SubtitleFormat::Srt));
    EXPECT_EQ(readFileBytes(notAFolder), twoLineSrt);
    EXPECT_TRUE(document->isEdited());
    EXPECT_EQ(document->filePath(), notAFolder);

    // The file's own folder made read-only: nothing can be put beside the file to
    // replace it with. (Root writes there all the same, so only others test this.)
    const QString ownFolder = QFileInfo(notAFolder).absolutePath();
    // The owner keeps read and execute rights, so the file can still be reached and compared while
    // nothing can be created next to it.
    QFile::setPermissions(ownFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(ownFolder + u"/probe"_qs);
    // Opening the probe shows whether the permissions hold for this user. If it succeeds, the save
    // would too, and the checks are passed over.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
    } else {
        EXPECT_FALSE(document->save());
        EXPECT_EQ(readFileBytes(notAFolder), twoLineSrt);
        EXPECT_TRUE(document->isEdited());
        if (auto *box = document->findChild<QMessageBox *>())
            box->close();
    }
    // Write permission comes back whichever branch ran, because the temporary folder cannot be
    // emptied without it.
    QFile::setPermissions(ownFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Drops |path| onto the document's table as a file manager would.
void dropFile(Document &document, const QString &path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QWidget *viewport = document.tableView()->viewport();
    // A drop is preceded by a drag-enter event, and the view decides there whether it takes the
    // data. The drop is sent after that was accepted.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // Leaves this helper alone when it fails; the calling test goes on, and its own checks then
    // fail as well.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns when the drop has been handled, including any modal box it opened, so
    // callers can check the result directly.
    QApplication::sendEvent(viewport, &drop);
}

// Clicks the button of the next message box whose text is |buttonText|.
void clickInNextBox(const QString &buttonText, QString *boxText = nullptr)
{
    // Only queues the answer and returns. The handler runs later, so the button text is captured
    // by value, and what boxText points to must live until the box has been answered.
    answerNextModal([buttonText, boxText](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        // Both parts are joined, so a caller can look for a phrase without knowing which of the
        // two holds it.
        if (boxText)
            *boxText = box->text() + u' ' + box->informativeText();
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == buttonText) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << buttonText.toStdString() << " in "
                      << box->text().toStdString();
        // Closes the box when no button matched; otherwise its event loop would keep the test
        // waiting.
        box->reject();
    });
}

TEST_F(DocumentWindow, DroppedFileBecomesTheWindowsFileAndSavingWritesIt)
{
    const QByteArray original = "[V4+ Styles]\nStyle: C,Arial,20\n[Events]\n"
                                "Dialogue: 0,0:00:01.00,0:00:02.00,C,,0,0,0,,old\n";
    Document *document = open(u"c.ass"_qs, original);
    // The unsaved change is what makes the drop ask about saving; the answer is queued further
    // down, before the file is dropped.
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"x"_qs);
    finishEvent();
    // "新的一行，这是一个用来检测字符集的中文字幕文件" in GBK.
    const QString dropped = writeFile(
        u"b.srt"_qs,
        "1\n00:00:01,000 --> 00:00:02,000\n"
        "\xd0\xc2\xb5\xc4\xd2\xbb\xd0\xd0\xa3\xac\xd5\xe2\xca\xc7\xd2\xbb\xb8\xf6\xd3\xc3\xc0\xb4"
        "\xbc\xec\xb2\xe2\xd7\xd6\xb7\xfb\xbc\xaf\xb5\xc4\xd6\xd0\xce\xc4\xd7\xd6\xc4\xbb\xce\xc4"
        "\xbc\xfe"
        "\n");

    clickInNextBox(u"不保存"_qs);
    dropFile(*document, dropped);

    EXPECT_EQ(texts(*document), QStringList{u"新的一行，这是一个用来检测字符集的中文字幕文件"_qs});
    // The window takes over the path and name of the dropped file, which decides where the later
    // Ctrl+S writes.
    EXPECT_TRUE(document->filePath().endsWith(u"b.srt"));
    EXPECT_EQ(document->displayName(), u"b.srt");
    EXPECT_EQ(document->ui()->encodeingPopButton->currentIndex(), 3) << "GBK text saves as GB18030";
    EXPECT_EQ(document->subtitles()->arraStyle().size(), 1)
        << "only the default style of an SRT file";
    EXPECT_FALSE(document->isEdited());

    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"改过"_qs);
    finishEvent();
    document->show();
    document->activateWindow();
    (void)QTest::qWaitForWindowActive(document);
    QTest::keyClick(document->tableView(), Qt::Key_S, Qt::ControlModifier);
    // The two characters of 改过 are the four bytes B8 C4 B9 FD. The dropped file had LF row ends,
    // and the saved one has CRLF.
    EXPECT_EQ(readFileBytes(dropped), QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n"
                                                 "\xb8\xc4\xb9\xfd"
                                                 "\r\n\r\n"))
        << "SRT in the file's own encoding";
    // c.ass held an unsaved edit when the drop was answered with 不保存, so its bytes must still be
    // those first written.
    EXPECT_EQ(readFileBytes(folder.filePath(u"c.ass"_qs)), original)
        << "the first file is left alone";
}

// Cancelling leaves all as it was: the edited text, the path of the first file and the edited
// state.
TEST_F(DocumentWindow, DropWithUnsavedChangesCanBeCancelled)
{
    Document *document = open(u"c.srt"_qs, twoLineSrt);
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"x"_qs);
    finishEvent();
    const QString other = writeFile(u"d.srt"_qs, twoLineSrt);
    clickInNextBox(u"取消"_qs);
    dropFile(*document, other);
    EXPECT_EQ(texts(*document).first(), u"x");
    EXPECT_TRUE(document->filePath().endsWith(u"c.srt"));
    EXPECT_TRUE(document->isEdited());
}

TEST_F(DocumentWindow, FilesThatCannotBeReadAreNotOpenedAndSaySo)
{
    // Two ways of failing with different messages: bytes that match no charset, and readable text
    // that has no subtitle lines.
    const struct
    {
        const char *name;
        // A QByteArray and not a C string, because the random bytes hold a zero in the middle; the
        // length 12 is given so that it does not cut them short.
        QByteArray bytes;
        const char16_t *says;
    } cases[] = {
        {"random.srt", QByteArray("\x81\x30\xff\xfe\x00\x9f\x80\xc1\xff\xa0\x01\x02", 12),
         u"无法解码"},
        {"empty-of-lines.ass", "just some words\nand more\n", u"未找到字幕行"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString mine = QString::fromUtf8(c.name) + u".mine.srt"_qs;
        Document *document = open(mine, twoLineSrt);
        const QString path = writeFile(QString::fromUtf8(c.name), c.bytes);
        QString said;
        // The document has no unsaved changes, so the next box is the one about the unreadable
        // file and not a question about saving.
        clickInNextBox(u"取消"_qs, &said);
        dropFile(*document, path);
        EXPECT_TRUE(said.contains(QString::fromUtf16(c.says))) << said.toStdString();
        EXPECT_EQ(texts(*document), (QStringList{u"第一行"_qs, u"second"_qs}));
        EXPECT_TRUE(document->filePath().endsWith(mine));

        QString error;
        // The same failure without a drop: openFile returns false and hands the message back
        // through its second argument.
        Document unopened;
        EXPECT_FALSE(unopened.openFile(path, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf16(c.says))) << error.toStdString();
    }
}

TEST_F(DocumentWindow, FileWithAStrayByteOpensInTheCharsetTheUserPicks)
{
    // "第一行字幕" in GBK with a lone 0x80 after it, which no GBK text holds.
    const QByteArray gbk = "1\n00:00:01,000 --> 00:00:02,000\n"
                           "\xb5\xda\xd2\xbb\xd0\xd0\xd7\xd6\xc4\xbb"
                           "\x80"
                           "\n";
    const QString path = writeFile(u"stray.srt"_qs, gbk);

    DocumentController controller;
    answerNextModal([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        // The inner answer is queued before the button is clicked, as that click opens the charset
        // chooser and would not return until it is answered.
        answerNextModal([](QWidget *chooser) {
            auto *list = chooser->findChild<QComboBox *>();
            ASSERT_NE(list, nullptr);
            // Chosen by its text, so the test does not depend on where GB18030 stands in the list.
            list->setCurrentIndex(list->findText(u"GB18030"_qs));
            QTest::keyClick(chooser, Qt::Key_Return);
        });
        for (QAbstractButton *button : box->buttons()) {
            if (button->text().startsWith(u"以其他编码重新打开"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
    });
    // Both dialogs are answered inside this call; it returns the document once the second reading
    // has worked.
    Document *document = controller.openDocument(path);
    ASSERT_NE(document, nullptr);
    track(document);
    ASSERT_EQ(document->subtitles()->lineCount(), 1);
    // Looks for part of the text, because what the stray byte turns into is left open.
    EXPECT_TRUE(document->subtitles()->line(0).SubtitleString().contains(u"字幕"));
    EXPECT_EQ(document->ui()->textTextEncoding->text(), u"GB18030");
}

TEST_F(DocumentWindow, DragsWithoutFilesAreRefused)
{
    Document *document = newDocument();
    QMimeData text;
    text.setText(u"00:00:01,000"_qs);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that the check at the end shows what the view decided and not the state
    // the event was created with.
    enter.setAccepted(false);
    QApplication::sendEvent(document->tableView()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DocumentWindow, RightClickMenuActsOnTheSelectedLines)
{
    Document *document =
        open(u"a.ass"_qs, "[Events]\n"
                          "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\an8}one{\\i1}x\n"
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\b1}two\n"
                          "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,{\\b1}three\n");
    // The rows need a place on screen, since the clicks below are aimed at their rectangles.
    document->show();
    DragDropTableView *table = document->tableView();
    const auto centreOf = [table, document](int row) {
        return table->visualRect(document->tableModel()->index(row, 1)).center();
    };
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(1));
    // Sends the context-menu event itself, as a platform would after a right click, and returns
    // the menu still open; callers have to close it.
    const auto rightClick = [table, &centreOf](int row) {
        const QPoint at = centreOf(row);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &click);
        return table->contextMenu();
    };
    // Row 1 lies inside the selection of rows 0 and 1 made by the click and Shift+click.
    QMenu *menu = rightClick(1);
    EXPECT_EQ(document->selectedRows(), (std::vector<int>{0, 1}))
        << "a selected line keeps the selection";
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->title().isEmpty()) << "no title line";
    QStringList items;
    QAction *removeTags = nullptr;
    for (QAction *action : menu->actions()) {
        items.append(action->text());
        if (action->text() == u"删除特效指令")
            removeTags = action;
    }
    // Compares from 删除特效指令 to the end, which leaves the entries before it open. The empty string
    // stands for the separator, an action without text.
    EXPECT_EQ(
        items.mid(items.indexOf(u"删除特效指令"_qs)),
        (QStringList{u"删除特效指令"_qs, u"删除字幕"_qs, QString(), u"在文件管理器中显示"_qs}));
    ASSERT_NE(removeTags, nullptr);
    EXPECT_TRUE(removeTags->isEnabled());
    removeTags->trigger();
    menu->close();
    finishEvent();
    // Tags go from both selected lines, at the start as well as in the middle: {\an8}one{\i1}x
    // becomes "onex". Row 2 was not selected and keeps its tag.
    EXPECT_EQ(texts(*document), (QStringList{u"onex"_qs, u"two"_qs, u"{\\b1}three"_qs}));
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 1);

    rightClick(2)->close();
    EXPECT_EQ(document->selectedRows(), std::vector<int>{2}) << "another line is selected alone";
    // Two pixels above the viewport's lower edge, where the three rows do not reach, so the click
    // hits no line.
    const QPoint belowLast(5, table->viewport()->height() - 2);
    QContextMenuEvent below(QContextMenuEvent::Mouse, belowLast,
                            table->viewport()->mapToGlobal(belowLast));
    QApplication::sendEvent(table->viewport(), &below);
    // With no line under the pointer the menu has no entries, so nothing can act on the row
    // selected before.
    EXPECT_TRUE(table->contextMenu()->actions().isEmpty());
    table->contextMenu()->close();
}
