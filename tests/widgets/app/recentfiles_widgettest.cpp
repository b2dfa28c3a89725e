/*
 * Opens an SRT file through the controller and waits, for a limited time, until the path held by
 * its document is first among the recent files, as the list need not be written when openDocument
 * returns.
 */
#include "app/document.h"
#include "app/documentcontroller.h"
#include "support/eventually.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The recent files are written once the window is up, and still written.
TEST(RecentFiles, AnOpenedFileIsRememberedOnceItsWindowIsShown)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"最近.srt"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:02,000\nhello\n");
    // Closing writes out what is still buffered, so the controller finds the whole file.
    file.close();
    DocumentController controller;
    Document *document = controller.openDocument(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EVENTUALLY(DocumentController::recentFiles().value(0) == document->filePath(), 5000);
    document->close();
}
