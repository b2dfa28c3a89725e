// 文件 → 以其他编码重新打开…: reading the window's file again in a character set
// the user picks.
#include "filewindowtest.h"
#include "menuclicks.h"
#include "modaldialog.h"

#include "ui_Document.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QToolButton>
#include <QUndoStack>

namespace {

// Drives the menu item, the charset chooser and the message boxes as a user would, then checks the
// line texts, the encoding label and the edited state. A modal window holds up the call that opens
// it, so a test first registers its answers with pickInNextChooser or clickInNextBox and only then
// calls chooseReopen or clicks a button. One GBK sample serves as the file whose reading changes
// with the charset picked.
const QString reopenItem = u"以其他编码重新打开…"_qs;
const QString gbkText = u"新的一行，这是一个用来检测字符集的中文字幕文件"_qs;
// Has to stay the GBK form of gbkText, which the first test expects back exactly. The number and
// time rows are ASCII, so they survive a reading as windows-1252 or UTF-8 and the file still
// yields one line, with only its text garbled.
const QByteArray gbkSrt =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\n"
    "\xd0\xc2\xb5\xc4\xd2\xbb\xd0\xd0\xa3\xac\xd5\xe2\xca\xc7\xd2\xbb\xb8\xf6\xd3\xc3\xc0\xb4"
    "\xbc\xec\xb2\xe2\xd7\xd6\xb7\xfb\xbc\xaf\xb5\xc4\xd6\xd0\xce\xc4\xd7\xd6\xc4\xbb\xce\xc4"
    "\xbc\xfe\r\n\r\n";

class ReopenInCharset : public FileWindowTest
{
protected:
    // Picks |charset| in the chooser that opens next.
    static void pickInNextChooser(const QString &charset)
    {
        answerNextModal([charset](QWidget *chooser) {
            auto *list = chooser->findChild<QComboBox *>();
            ASSERT_NE(list, nullptr);
            // findText gives -1 for a charset the list lacks, and setting that index would clear
            // the choice instead of failing here.
            ASSERT_GE(list->findText(charset), 0);
            list->setCurrentIndex(list->findText(charset));
            QTest::keyClick(chooser, Qt::Key_Return);
        });
    }

    // Clicks |button| in the message box that opens next (the first button when
    // empty); |then| runs before the click, to answer what the click opens.
    static void clickInNextBox(const QString &button, QString *said = nullptr,
                               std::function<void()> then = {})
    {
        // The box opens after this function has returned, so |button| and |then| are captured by
        // value. |said| is a bare pointer: the caller's string must live until the box has been
        // answered.
        answerNextModal([button, said, then](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            if (said)
                *said = box->text() + u' ' + box->informativeText();
            for (QAbstractButton *choice : box->buttons()) {
                if (button.isEmpty() || choice->text() == button) {
                    if (then)
                        then();
                    QTest::mouseClick(choice, Qt::LeftButton);
                    return;
                }
            }
            // Closes the box when no button matched, so the blocked call returns and the test
            // fails instead of hanging.
            ADD_FAILURE() << "no button " << button.toStdString();
            box->reject();
        });
    }

    static void chooseReopen(Document &document)
    {
        chooseFromMenuBar(document.menuBar(), document.ui()->menuFile, reopenItem);
        QCoreApplication::processEvents();
    }

    static QStringList texts(const Document &document)
    {
        QStringList result;
        for (const SubtitleModel &line : document.subtitles()->array())
            result.append(line.SubtitleString());
        return result;
    }
};

} // namespace

TEST_F(ReopenInCharset, GbkFileReadAsAnotherSetReadsRightAfterAskingAboutChanges)
{
    // The same file is read three ways in turn: as detected, as windows-1252 and finally as GBK,
    // with an edit made before the last.
    Document &document = openShown(u"gbk.srt"_qs, gbkSrt);
    pickInNextChooser(u"windows-1252"_qs);
    chooseReopen(document);
    ASSERT_EQ(document.subtitles()->lineCount(), 1);
    // windows-1252 takes one byte per character, so the two bytes of a Chinese character come out
    // as two unrelated ones.
    EXPECT_NE(texts(document).first(), gbkText);
    EXPECT_EQ(document.ui()->textTextEncoding->text(), u"windows-1252");

    // Adding a line makes the document edited and takes the count from 1 to 2, which the cancelled
    // attempt must leave alone.
    QTest::mouseClick(document.ui()->addButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(document.isEdited());
    QString said;
    // No chooser answer is registered here, because cancelling has to end the command before a
    // charset is asked for.
    clickInNextBox(u"取消"_qs, &said);
    chooseReopen(document);
    EXPECT_TRUE(said.contains(u"未保存")) << said.toStdString();
    EXPECT_EQ(document.subtitles()->lineCount(), 2) << "cancelling leaves the window as it was";
    EXPECT_TRUE(document.isEdited());
    EXPECT_EQ(document.ui()->textTextEncoding->text(), u"windows-1252");

    // With unsaved changes two windows come in turn, the question and then the chooser, so the
    // second answer is registered from inside the first.
    clickInNextBox(u"放弃更改并重新打开"_qs, nullptr, [] { pickInNextChooser(u"GBK"_qs); });
    chooseReopen(document);
    // Comparing the whole list also proves that the added line is gone.
    EXPECT_EQ(texts(document), QStringList{gbkText});
    EXPECT_EQ(document.ui()->textTextEncoding->text(), u"GBK");
    EXPECT_EQ(document.ui()->encodeingPopButton->currentText(), u"GBK") << "saves as it was read";
    EXPECT_FALSE(document.isEdited());
    EXPECT_EQ(document.subtitles()->undoStack()->count(), 0) << "a fresh history, as when opened";
}

TEST_F(ReopenInCharset, UnreadableBytesShowAsReplacementsAndAFileWithoutLinesIsRefused)
{
    Document &document = openShown(u"gbk.srt"_qs, gbkSrt);
    pickInNextChooser(u"UTF-8"_qs);
    chooseReopen(document);
    ASSERT_EQ(document.subtitles()->lineCount(), 1);
    EXPECT_TRUE(texts(document).first().contains(QChar::ReplacementCharacter));
    EXPECT_EQ(document.ui()->textTextEncoding->text(), u"UTF-8");

    // Read as UTF-16, the bytes hold no time row.
    QString said;
    // UTF-16LE joins two bytes into one unit: the "00" of a time, 0x30 0x30, becomes U+3030, so no
    // digits or arrow are left to find. The chooser comes first and the refusal after it, the
    // order in which the answers are registered.
    pickInNextChooser(u"UTF-16LE"_qs);
    clickInNextBox({}, &said);
    chooseReopen(document);
    EXPECT_TRUE(said.contains(u"UTF-16LE")) << said.toStdString();
    EXPECT_TRUE(texts(document).first().contains(QChar::ReplacementCharacter))
        << "the window stays as it was";
    EXPECT_EQ(document.ui()->textTextEncoding->text(), u"UTF-8");
}

TEST_F(ReopenInCharset, AWindowWithoutAFileCannotReopen)
{
    Document document;
    document.windowControllerDidLoadNib();
    QAction *reopen = nullptr;
    for (QAction *action : document.ui()->menuFile->actions()) {
        if (action->text() == reopenItem)
            reopen = action;
    }
    // Tells a missing menu item apart from one that is there but disabled.
    ASSERT_NE(reopen, nullptr);
    EXPECT_FALSE(reopen->isEnabled());
}

// A charset detection chose is shown with a button for another beside it; a file
// read as UTF-8 was not guessed and has none.
TEST_F(ReopenInCharset, AGuessedCharsetIsOneClickFromAnother)
{
    Document &read =
        openShown(u"utf8.srt"_qs, u"1\r\n00:00:01,000 --> 00:00:02,000\r\n中文\r\n"_qs.toUtf8());
    auto *certain = read.findChild<QToolButton *>(u"charsetGuessButton"_qs);
    ASSERT_NE(certain, nullptr);
    // The button exists in this window too and is merely hidden, hence the null check before it.
    EXPECT_FALSE(certain->isVisible());

    Document &guessed = openShown(u"gbk.srt"_qs, gbkSrt);
    auto *button = guessed.findChild<QToolButton *>(u"charsetGuessButton"_qs);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << guessed.ui()->textTextEncoding->text().toStdString();
    // Nothing has been edited, so the click leads straight to the chooser, with no question to
    // answer first.
    pickInNextChooser(u"Big5"_qs);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(guessed.ui()->textTextEncoding->text(), u"Big5");
    EXPECT_NE(texts(guessed).first(), gbkText);
}
