// Hostile files opened as documents: each opens (possibly empty) and shows, edits and
// saves like any other, without crashing or hanging the window.
#include "hostilefiles.h"

#include "app/document.h"
#include "support/testenvironment.h"
#include "ui_Document.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
        document.setAttribute(Qt::WA_DeleteOnClose, false);
        QString error;
        ASSERT_TRUE(document.openFile(path, &error)) << error.toStdString();
        const int expectedLines = srt ? file.srtLines : file.assLines;
        if (expectedLines >= 0)
            EXPECT_EQ(document.subtitles()->lineCount(), expectedLines);
        EXPECT_FALSE(document.textEncodingStr().isEmpty());
        EXPECT_FALSE(document.isEdited());

        // Painted, with the first line in the text editor.
        document.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&document));
        document.selectRow(0);
        QCoreApplication::processEvents();
        document.tableView()->viewport()->repaint();

        // Whatever opened can be saved again, in UTF-8 and in its own type.
        document.ui()->encodeingPopButton->setCurrentIndex(0);
        const QString copy = folder.filePath(u"copy"_qs + (srt ? u".srt"_qs : u".ass"_qs));
        EXPECT_TRUE(document.saveToPath(copy, document.fileTypeStr()));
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
