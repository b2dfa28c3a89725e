/*
 * Drives Document windows through their widgets and checks the lines, styles, undo steps, title
 * and files that result. Each test gets a fresh DocumentWindow fixture, which clears the user
 * settings, keeps its files in a temporary folder and owns the documents made by open() and
 * newDocument(). Where a result may depend on queued events, finishEvent() runs them before the
 * check.
 */
#include "app/document.h"
#include "ui_Document.h"

#include "editing/subtitletablemodel.h"
#include "model/defaultstylesetting.h"
#include "model/styleentry.h"
#include "model/usersettings.h"
#include "support/testenvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Two lines with CRLF ends, the first one not ASCII; the failed-save test compares the file with
// exactly these bytes.
const QByteArray twoLineSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n第一行\r\n\r\n"
                              "2\r\n00:00:03,000 --> 00:00:04,000\r\nsecond\r\n\r\n";

class DocumentWindow : public testing::Test
{
protected:
    // The default style lives in the user settings, so a value stored by one test could otherwise
    // change what the next one sees.
    void SetUp() override { UserSettings().clear(); }

    // A document opened from |bytes| written to |name| in a temporary folder.
    Document *open(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffered bytes, so that openFile() reads the whole file.
        file.close();
        auto *document = track(new Document);
        EXPECT_TRUE(document->openFile(path));
        return document;
    }

    // A document without a file, set up by calling windowControllerDidLoadNib() directly.
    Document *newDocument()
    {
        auto *document = track(new Document);
        document->windowControllerDidLoadNib();
        return document;
    }

    // Takes ownership of the document. Deletion on close is switched off, as a document closed
    // during a test would otherwise be deleted a second time by its unique_ptr.
    Document *track(Document *document)
    {
        documents.emplace_back(document);
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        return document;
    }

    // The lines' texts in document order, for comparing a whole document at once.
    static QStringList texts(const Document &document)
    {
        QStringList result;
        for (const SubtitleModel &line : document.subtitles()->array())
            result.append(line.SubtitleString());
        return result;
    }

    static void finishEvent() { QCoreApplication::processEvents(); }

    // Declared before the documents and so destroyed after them: the folder is still there while
    // they are deleted.
    QTemporaryDir folder;
    std::vector<std::unique_ptr<Document>> documents;
};

} // namespace

TEST_F(DocumentWindow, NewDocumentHasNoLinesAndTheDefaultStyleFromTheSetting)
{
    Document *document = newDocument();
    EXPECT_EQ(document->subtitles()->lineCount(), 0);
    ASSERT_EQ(document->subtitles()->arraStyle().size(), 1);
    EXPECT_EQ(document->subtitles()->arraStyle().first(),
              (StyleEntry{u"Default"_qs, builtInDefaultStyleValue()}));
    // The setting reads back as the built-in value although SetUp() cleared it.
    EXPECT_EQ(UserSettings().value(u"style"_qs).toString(), builtInDefaultStyleValue());

    // A style stored now must show up in the next document made.
    DefaultStyleSetting::store(u",Arial,20"_qs);
    EXPECT_EQ(newDocument()->subtitles()->arraStyle().first().value, u",Arial,20");
}

TEST_F(DocumentWindow, OpeningSrtGivesItsLinesAndTheDefaultStyleAndAssOnlyItsOwnStyles)
{
    Document *srt = open(u"a.srt"_qs, twoLineSrt);
    EXPECT_EQ(texts(*srt), (QStringList{u"第一行"_qs, u"second"_qs}));
    EXPECT_EQ(srt->subtitles()->arraStyle().size(), 1);
    EXPECT_EQ(srt->ui()->textTextEncoding->text(), u"UTF-8");
    EXPECT_EQ(srt->ui()->popSytleAtt->count(), 1);

    // This file has no styles section, so its style list stays empty: the default style is given
    // to SRT files, not to ASS files that lack one.
    Document *ass = open(u"b.ass"_qs, "[Events]\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,hi\r\n");
    EXPECT_EQ(texts(*ass), QStringList{u"hi"_qs});
    EXPECT_TRUE(ass->subtitles()->arraStyle().isEmpty());
    EXPECT_FALSE(ass->isEdited());
}

TEST_F(DocumentWindow, AddAndRemoveButtonsMakeNamedStepsAndRemovalIsOneStep)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    QUndoStack *undo = document->subtitles()->undoStack();
    QTest::mouseClick(document->ui()->addButton, Qt::LeftButton);
    finishEvent();
    ASSERT_EQ(document->subtitles()->lineCount(), 3);
    // The new line is appended after the two opened ones and becomes the current row.
    EXPECT_EQ(document->currentRow(), 2);
    EXPECT_EQ(undo->undoText(), u"新建字幕");

    // Selects all three lines and takes the added one out again, which leaves rows 0 and 1 to be
    // removed.
    document->tableView()->selectAll();
    document->tableView()->selectionModel()->select(document->tableModel()->index(2, 0),
                                                    QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    QTest::mouseClick(document->ui()->removeButton, Qt::LeftButton);
    finishEvent();
    EXPECT_EQ(document->subtitles()->lineCount(), 1);
    // The line left over is the added one, now numbered 1.
    EXPECT_EQ(document->subtitles()->line(0).Index(), u"1");
    EXPECT_EQ(document->currentRow(), 0);
    // One step for adding and one for removing two lines together make 2.
    EXPECT_EQ(undo->count(), 2);
    EXPECT_EQ(undo->undoText(), u"编辑章节");
    undo->undo();
    // A single undo restores both removed lines, in their places before the empty added line.
    EXPECT_EQ(texts(*document), (QStringList{u"第一行"_qs, u"second"_qs, QString(u""_qs)}));
}

TEST_F(DocumentWindow, EditedMarkerFollowsUndoBackToTheSavedState)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    EXPECT_FALSE(document->isWindowModified());
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"x"_qs);
    finishEvent();
    EXPECT_TRUE(document->isWindowModified());
    EXPECT_TRUE(document->windowTitle().startsWith(u"a.srt"));
    document->subtitles()->undoStack()->undo();
    // The marker is expected to follow the undo at once, without finishEvent().
    EXPECT_FALSE(document->isWindowModified());
    // The redo makes the document differ from the opened file again, so that save() has a change
    // to clear.
    document->subtitles()->undoStack()->redo();
    ASSERT_TRUE(document->save());
    EXPECT_FALSE(document->isWindowModified());
}

TEST_F(DocumentWindow, LineTextEditorCommitsOnceWhenEditingEnds)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    document->show();
    document->selectRow(1);
    LineTextEdit *editor = document->ui()->subTextView;
    editor->setFocus();
    // Moves to the end of the text, so that the typed characters are appended to "second".
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, u"!!"_qs);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"next"_qs);
    // The line keeps its old text for as long as the typing goes on.
    EXPECT_EQ(document->subtitles()->line(1).SubtitleString(), u"second");
    document->selectRow(0); // another line selected: the edit is committed
    finishEvent();
    // The editor's line break is stored in the line as CRLF.
    EXPECT_EQ(document->subtitles()->line(1).SubtitleString(), u"second!!\r\nnext");
    // Seven keys changed the text (two marks, Return and four letters), yet there is one undo
    // step.
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 1);
    // The commit went to row 1 although the editor already shows row 0.
    EXPECT_EQ(editor->toPlainText(), u"第一行");
}

TEST_F(DocumentWindow, SavesAndReopensInEveryFormatAndEncoding)
{
    const QStringList encodings = {u"UTF-8"_qs, u"GBK"_qs, u"Big5"_qs, u"GB18030"_qs, u"UTF-16"_qs};
    // The position also serves as the index into the encoding box, so the list above must keep the
    // order of that box.
    for (int position = 0; position < encodings.size(); ++position) {
        // Big5 holds traditional characters only.
        const QString sample = position == 2 ? u"app/sample_zh_hant.srt"_qs : u"app/sample_zh.srt"_qs;
        Document *document = open(u"in%1.srt"_qs.arg(position), readFileBytes(fixturePath(sample)));
        const QStringList original = texts(*document);
        // Guards the comparisons below: two empty documents would be equal as well.
        ASSERT_GE(original.size(), 3);
        for (const QString &extension : {u"srt"_qs, u"ass"_qs}) {
            // Names the encoding and format in any failure message from this round.
            SCOPED_TRACE((encodings[position] + u' ' + extension).toStdString());
            document->ui()->encodeingPopButton->setCurrentIndex(position);
            const QString path = folder.filePath(u"out%1.%2"_qs.arg(position).arg(extension));
            ASSERT_TRUE(document->saveToPath(path, extension == u"srt" ? u"SRT 字幕"_qs : u"ASS 字幕"_qs));
            // A separate document is used, so the texts can come only from the written file. No
            // encoding is passed to openFile(), which has to find the right one by itself.
            Document reopened;
            ASSERT_TRUE(reopened.openFile(path));
            EXPECT_EQ(texts(reopened), original);
        }
    }
}

TEST_F(DocumentWindow, FailedSaveLeavesTheFileAndTheDocumentUnchanged)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"简体"_qs);
    finishEvent();
    document->ui()->encodeingPopButton->setCurrentIndex(2); // Big5 lacks 简
    EXPECT_FALSE(document->save());
    // The file must hold its old bytes, not a partly written or emptied version.
    EXPECT_EQ(readFileBytes(document->filePath()), twoLineSrt);
    EXPECT_TRUE(document->isEdited());
    // save() has returned while its message box still exists as a child of the document, so it can
    // be looked up here.
    auto *box = document->findChild<QMessageBox *>();
    ASSERT_NE(box, nullptr);
    // The message has to name the character that could not be encoded.
    EXPECT_TRUE(box->informativeText().contains(u"简"));
    box->close();

    // A folder that cannot be written: its path is taken by a file (root can't bypass that).
    document->ui()->encodeingPopButton->setCurrentIndex(0);
    const QString notAFolder = document->filePath();
    EXPECT_FALSE(document->saveToPath(notAFolder + u"/x.srt"_qs, u"SRT 字幕"_qs));
    EXPECT_EQ(readFileBytes(notAFolder), twoLineSrt);
    EXPECT_TRUE(document->isEdited());
    // A save that failed must not make the new path the document's own.
    EXPECT_EQ(document->filePath(), notAFolder);

    // The file's own folder made read-only: nothing can be put beside the file to
    // replace it with. (Root writes there all the same, so only others test this.)
    const QString ownFolder = QFileInfo(notAFolder).absolutePath();
    QFile::setPermissions(ownFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Trying to create a file shows whether the read-only permission binds this user; if it does
    // not, the check is left out.
    QFile probe(ownFolder + u"/probe"_qs);
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
    } else {
        EXPECT_FALSE(document->save());
        EXPECT_EQ(readFileBytes(notAFolder), twoLineSrt);
        EXPECT_TRUE(document->isEdited());
        if (auto *box = document->findChild<QMessageBox *>())
            box->close();
    }
    // Write permission is given back so that the temporary folder can be emptied and removed.
    QFile::setPermissions(ownFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner);
}

TEST_F(DocumentWindow, DroppingAFileReplacesTheLinesAndAppendsItsStyles)
{
    Document *document = open(u"c.ass"_qs, "[V4+ Styles]\nStyle: C,Arial,20\n[Events]\n"
                                           "Dialogue: 0,0:00:01.00,0:00:02.00,C,,0,0,0,,old\n");
    // Puts a step on the undo stack, so that the count of 0 further down shows that the drop
    // emptied it.
    document->subtitles()->setLineValue(0, SubtitleModel::Property::SubtitleString, u"x"_qs);
    finishEvent();
    const QString dropped = folder.filePath(u"b.ass"_qs);
    QFile file(dropped);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[V4+ Styles]\nStyle: B,Arial,20\n[Events]\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,B,,0,0,0,,new one\n"
               "Dialogue: 0,0:00:03.00,0:00:04.00,B,,0,0,0,,new two\n");
    file.close();

    QMimeData mime;
    // Two files are dropped, but the lines and styles below must come from the first one alone.
    mime.setUrls({QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(folder.filePath(u"c.ass"_qs))});
    QWidget *viewport = document->tableView()->viewport();
    // Drag events of an item view arrive at its viewport, so they are sent there and not to the
    // table.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);

    EXPECT_EQ(texts(*document), (QStringList{u"new one"_qs, u"new two"_qs}));
    // Style C of the opened file stays first and the dropped file's B follows at position 1.
    ASSERT_EQ(document->subtitles()->arraStyle().size(), 2);
    EXPECT_EQ(document->subtitles()->arraStyle().at(1).key, u"B");
    // The shown name is taken from the dropped b.ass, while the file path checked at the end is
    // still that of the opened c.ass.
    EXPECT_EQ(document->displayName(), u"b");
    EXPECT_EQ(document->subtitles()->undoStack()->count(), 0);
    EXPECT_TRUE(document->filePath().endsWith(u"c.ass"));
}

TEST_F(DocumentWindow, DragsWithoutFilesAreRefused)
{
    Document *document = newDocument();
    QMimeData text;
    text.setText(u"00:00:01,000"_qs);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Starts the event as not accepted, so that only an answer from the table could turn it into
    // accepted.
    enter.setAccepted(false);
    QApplication::sendEvent(document->tableView()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DocumentWindow, RightClickSelectsTheClickedLineAloneAndShowsTwoDisabledItems)
{
    Document *document = open(u"a.srt"_qs, twoLineSrt);
    document->show();
    DragDropTableView *table = document->tableView();
    // With both lines selected beforehand, the check below proves that the click drops the other
    // line from the selection.
    table->selectAll();
    // The middle of a cell in the second row, in viewport coordinates, as the event expects.
    const QPoint onSecond = table->visualRect(document->tableModel()->index(1, 1)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onSecond, table->viewport()->mapToGlobal(onSecond));
    QApplication::sendEvent(table->viewport(), &click);
    EXPECT_EQ(document->selectedRows(), std::vector<int>{1});
    QMenu *menu = table->contextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), u"MyFirst");
    const QList<QAction *> items = menu->actions();
    // Two commands and the separator between them make 3.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), u"删除特效指令");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), u"在Finder 中显示");
    EXPECT_FALSE(items[0]->isEnabled() || items[2]->isEnabled());
    // The next right-click deletes this menu, so neither it nor its items may be used after that.
    menu->close();

    // Two pixels above the bottom edge, which lies below the last row because two lines do not
    // fill the table.
    const QPoint belowLast(onSecond.x(), table->viewport()->height() - 2);
    QContextMenuEvent below(QContextMenuEvent::Mouse, belowLast, table->viewport()->mapToGlobal(belowLast));
    QApplication::sendEvent(table->viewport(), &below);
    // A click that hits no line leaves the selection from the first click in place.
    EXPECT_EQ(document->selectedRows(), std::vector<int>{1});
    // The menu is still built, but without commands.
    EXPECT_TRUE(table->contextMenu()->actions().isEmpty());
    table->contextMenu()->close();
}
