// Hostile files opened as documents: each opens and shows, edits and saves like any
// other, or is refused with the reason, without crashing or hanging the window.
#include "support/hostilefiles.h"

#include "app/document.h"
#include "documentwindowdriver.h"
#include "support/smalldisk.h"
#include "support/testenvironment.h"
#include "ui_Document.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens each hostile file as SRT and as ASS, paints it, saves a copy and reads the copy back; the
// second half drives saves whose file is disturbed on disk. Each save case is a table row of
// functions: arrange puts the file in place, meanwhile acts on it after the first save, and check
// judges what the second save left. They share one SavePlace, which carries the path, the bytes to
// expect and the question asked. Questions are answered by a timer that has to be running before
// the step that raises them.
class HostileDocuments : public testing::TestWithParam<HostileFile>
{
protected:
    QTemporaryDir folder;
};

} // namespace

TEST_P(HostileDocuments, OpenShowSelectAndSave)
{
    const HostileFile &file = GetParam();
    for (const bool srt : {true, false}) {
        SCOPED_TRACE(srt ? "SRT" : "ASS");
        const QString path = writeHostileFile(folder.path(), file, srt);
        Document document;
        // The document lives on the stack, so the close() at the end of the pass must not delete
        // it.
        document.setAttribute(Qt::WA_DeleteOnClose, false);
        QString error;
        // A negative count leaves the outcome open: the file may be refused, or open with however
        // many lines. Zero or more means it has to open with exactly that many, and the saved copy
        // has to read back the same.
        const int expectedLines = srt ? file.srtLines : file.assLines;
        if (!document.openFile(path, &error)) {
            // Only a file with no line to find may be refused, and never silently.
            EXPECT_LT(expectedLines, 0) << error.toStdString();
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(document.subtitles()->lineCount(), 0);
            continue;
        }
        if (expectedLines >= 0)
            EXPECT_EQ(document.subtitles()->lineCount(), expectedLines);
        EXPECT_FALSE(document.ui()->textTextEncoding->text().isEmpty());
        EXPECT_FALSE(document.isEdited());

        // Painted, with the first line in the text editor.
        document.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&document));
        document.selectRow(0);
        QCoreApplication::processEvents();
        // repaint() paints at once where update() would only schedule it, so trouble in drawing
        // the cells shows up here.
        document.tableView()->viewport()->repaint();

        // Whatever opened can be saved again, in UTF-8 and in its own type.
        document.ui()->encodeingPopButton->setCurrentIndex(0);
        const QString copy = folder.filePath(u"copy"_qs + (srt ? u".srt"_qs : u".ass"_qs));
        EXPECT_TRUE(document.saveToPath(copy, document.subtitles()->file().format));
        // A second document makes the count come from the bytes on disk, not from lines still held
        // in memory.
        Document reopened;
        reopened.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(reopened.openFile(copy));
        if (expectedLines >= 0)
            EXPECT_EQ(reopened.subtitles()->lineCount(), expectedLines);
        document.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileDocuments, testing::ValuesIn(hostileFiles()),
                         [](const testing::TestParamInfo<HostileFile> &info) {
                             return std::string(info.param.name);
                         });

// --- Saving where things go wrong ----------------------------------------------------

namespace {

// Two lines, so row 1 is the last one, 第二行; the save tests type into that row.
const QByteArray savedSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\n第一行\r\n\r\n"
                            "2\r\n00:00:03,000 --> 00:00:04,000\r\n第二行\r\n\r\n";

// The test fills in folder, arrange sets path, meanwhile may set before, and answerNextQuestion
// writes question. The disk stays null unless a case needs one of its own.
struct SavePlace
{
    QString folder;
    std::unique_ptr<SmallDisk> disk;
    QString path;
    QByteArray before; // the file as it should stay, when it should
    QString question;  // what 保存 asked, when it asked
};

struct HostileSave
{
    const char *name;
    bool needsRoot;
    // Puts the file in place; returns its path.
    std::function<QString(SavePlace &place)> arrange;
    // What happens behind the editor's back between two saves.
    std::function<void(SavePlace &place)> meanwhile;
    // Compared with the whole button text, so it has to match exactly. With nullptr no answering
    // timer is started.
    const char *answer; // the button clicked when 保存 asks, or nullptr
    std::function<void(const SavePlace &place, Document &document)> check;
};

void PrintTo(const HostileSave &save, std::ostream *os)
{
    *os << save.name;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Answers the next question box with |button|, keeping its words in |asked|.
void answerNextQuestion(const QString &button, QString *asked)
{
    // Start this before the step that asks: a question that blocks its caller still runs an event
    // loop, and the timer fires inside it. The string behind |asked| has to live until then.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, button, asked] {
        // The cast gives null both when nothing is modal and when the modal widget is no message
        // box; the timer then tries again 20 ms later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *asked = box->text() + u'\n' + box->informativeText();
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == button)
                QTest::mouseClick(candidate, Qt::LeftButton);
        }
        // The handler is running from this timer's own signal, so the timer cannot be deleted on
        // the spot.
        poll->deleteLater();
    });
    poll->start(20);
}

// Clicking the row brings its text into the editor, and Ctrl+End goes past the last character even
// in a text of several lines. Called on row 1 with " one" and then " two", it turns 第二行 into 第二行
// one two.
void typeAtTheEnd(Document &document, int row, const QString &text)
{
    clickRow(document, row);
    LineTextBox *editor = document.ui()->subTextView;
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

// Writes the original two lines plus a third, without the " one" saved before, so the result
// differs from what the editor last wrote. The bytes are kept in before, for the case where they
// must survive.
QString changeOutside(SavePlace &place)
{
    place.before = savedSrt + "3\r\n00:00:05,000 --> 00:00:06,000\r\n别人加的\r\n\r\n";
    writeBytes(place.path, place.before);
    return place.path;
}

QString plainFile(SavePlace &place)
{
    place.path = place.folder + u"/film.srt"_qs;
    writeBytes(place.path, savedSrt);
    return place.path;
}

const QList<HostileSave> hostileSaves = {
    {"full_disk", true,
     [](SavePlace &place) {
         place.disk = std::make_unique<SmallDisk>(64);
         place.path = place.disk->filePath(u"film.srt"_qs);
         writeBytes(place.path, savedSrt);
         return place.path;
     },
     [](SavePlace &place) {
         // Read after the first save, so these bytes already hold " one"; the failed second save
         // must leave them as they are.
         place.before = readFileBytes(place.path);
         place.disk->leaveFree(0);
     },
     nullptr,
     [](const SavePlace &place, Document &document) {
         ASSERT_TRUE(place.disk->mounted()) << "no tmpfs";
         EXPECT_EQ(readFileBytes(place.path), place.before);
         EXPECT_TRUE(document.isWindowModified());
         // This box does not hold up the save: it is still open as a child of the window once
         // trigger() has returned, so the check finds it and closes it itself.
         auto *box = document.findChild<QMessageBox *>();
         ASSERT_NE(box, nullptr);
         EXPECT_TRUE(box->informativeText().contains(u"磁盘空间不足"))
             << box->informativeText().toStdString();
         box->close();
     }},
    {"changed_outside_cancel", false, plainFile, [](SavePlace &place) { changeOutside(place); },
     "取消",
     [](const SavePlace &place, Document &document) {
         EXPECT_TRUE(place.question.contains(u"被其他程序修改过")) << place.question.toStdString();
         EXPECT_EQ(readFileBytes(place.path), place.before);
         EXPECT_TRUE(document.isWindowModified());
     }},
    {"changed_outside_overwrite", false, plainFile, [](SavePlace &place) { changeOutside(place); },
     "覆盖",
     [](const SavePlace &place, Document &document) {
         EXPECT_FALSE(place.question.isEmpty());
         // Both edits must be there, the one saved before the outside change and the one typed
         // after it.
         EXPECT_TRUE(readFileBytes(place.path).contains("第二行 one two"));
         EXPECT_FALSE(document.isWindowModified());
     }},
    {"foreign_owner", true,
     [](SavePlace &place) {
         // Owner and mode are changed before the document opens the file. Saving by putting a new
         // file in its place would leave it owned by root, so the check after two saves shows that
         // both were kept.
         plainFile(place);
         ::chown(QFile::encodeName(place.path).constData(), 12345, 12345);
         ::chmod(QFile::encodeName(place.path).constData(), 0640);
         return place.path;
     },
     [](SavePlace &) {}, nullptr,
     [](const SavePlace &place, Document &document) {
         EXPECT_FALSE(document.isWindowModified());
         struct stat status
         {
         };
         ASSERT_EQ(::stat(QFile::encodeName(place.path).constData(), &status), 0);
         EXPECT_EQ(status.st_uid, 12345u);
         EXPECT_EQ(status.st_gid, 12345u);
         // The mask drops the file type bits: a regular file's 0100640 becomes 0640.
         EXPECT_EQ(status.st_mode & 07777, 0640u);
     }},
};

class HostileSaves : public testing::TestWithParam<HostileSave>
{
protected:
    QTemporaryDir folder;
};

} // namespace

// Typed, saved, and after what happened meanwhile typed and saved again with 保存.
TEST_P(HostileSaves, NothingIsLostOrTakenOver)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "this case needs root";
    // Declared before the document and so destroyed after it: a disk made for the case outlives
    // the window that has a file open on it.
    SavePlace place;
    place.folder = folder.path();
    auto document = std::make_unique<Document>();
    document->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document->openFile(GetParam().arrange(place)));
    document->show();
    typeAtTheEnd(*document, 1, u" one"_qs);
    document->ui()->actionSave->trigger();
    // The second save only means something if the first one went through, so the test stops here
    // otherwise.
    ASSERT_FALSE(document->isWindowModified());

    GetParam().meanwhile(place);
    typeAtTheEnd(*document, 1, u" two"_qs);
    if (GetParam().answer)
        answerNextQuestion(QString::fromUtf8(GetParam().answer), &place.question);
    document->ui()->actionSave->trigger();
    GetParam().check(place, *document);
    // A cancelled or failed save leaves the edit pending; marking the stack clean ends the test
    // without one.
    document->subtitles()->undoStack()->setClean();
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSaves, testing::ValuesIn(hostileSaves),
                         [](const testing::TestParamInfo<HostileSave> &info) {
                             return std::string(info.param.name);
                         });

// A file changed outside while nothing is unsaved: the window offers to reload it.
TEST(HostileSavesReload, AChangeOutsideIsOfferedForReloading)
{
    QTemporaryDir folder;
    SavePlace place;
    place.folder = folder.path();
    auto document = std::make_unique<Document>();
    document->setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document->openFile(plainFile(place)));
    document->show();
    typeAtTheEnd(*document, 1, u" one"_qs);
    document->ui()->actionSave->trigger();
    ASSERT_FALSE(document->isWindowModified());

    // Set up before the file changes, since the offer comes from the event loop and not from a
    // call made here.
    answerNextQuestion(u"重新载入"_qs, &place.question);
    changeOutside(place);
    // Waits at most 500 times 20 ms, 10 seconds. qWait runs the event loop, which both the offer
    // and the answering timer need; going from 2 lines to 3 shows that the file was read again.
    for (int wait = 0; wait < 500 && document->subtitles()->lineCount() != 3; ++wait)
        QTest::qWait(20);
    ASSERT_EQ(document->subtitles()->lineCount(), 3);
    EXPECT_EQ(document->subtitles()->line(2).SubtitleString(), u"别人加的");
    EXPECT_FALSE(document->isWindowModified());
    EXPECT_TRUE(place.question.contains(u"重新载入")) << place.question.toStdString();
}
