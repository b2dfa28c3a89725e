// A document whose file another program removed: 保存 writes it again.
#include "app/document.h"
#include "documentwindowdriver.h"
#include "ui_Document.h"

#include <QFile>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void typeIntoLine(Document &document, int row, const QString &text)
{
    clickRow(document, row);
    LineTextBox *editor = document.ui()->subTextView;
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

} // namespace

// Nothing on disk can be lost, so 保存 asks nothing: it writes the file again and says
// so in the status bar.
TEST(RemovedFile, SaveWritesItAgainWithoutAskingAndSaysSo)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"film.srt"_qs);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n第一行\r\n\r\n");
    }
    Document document;
    document.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(document.openFile(path));
    document.show();
    typeIntoLine(document, 0, u" two"_qs);
    ASSERT_TRUE(QFile::remove(path));

    // A question, should one come, is cancelled and kept, so that the test goes on.
    QString asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked = box->text() + u'\n' + box->informativeText();
            box->reject();
        }
    });
    answer.start(20);
    document.ui()->actionSave->trigger();
    answer.stop();

    EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
    EXPECT_TRUE(readBytes(path).contains("第一行 two"));
    EXPECT_FALSE(document.isWindowModified());
    const QString message = document.statusBar()->currentMessage();
    EXPECT_TRUE(message.contains(u"film.srt") && message.contains(u"已被删除"))
        << message.toStdString();
}
