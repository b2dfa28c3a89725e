#pragma once

#include "app/document.h"

#include "model/usersettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A test that writes its files into a temporary folder and opens each in a shown,
// active document window, to drive it as a user would.
class FileWindowTest : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }

    // |bytes| written to |name| in the temporary folder; returns its path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    Document &openShown(const QString &name, const QByteArray &bytes)
    {
        auto document = std::make_unique<Document>();
        document->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(document->openFile(writeFile(name, bytes)));
        document->show();
        document->activateWindow();
        // The offscreen platform may never report the window active; the tests
        // drive it all the same.
        (void)QTest::qWaitForWindowActive(document.get());
        documents.push_back(std::move(document));
        return *documents.back();
    }

    static void save(Document &document)
    {
        QTest::keyClick(document.tableView(), Qt::Key_S, Qt::ControlModifier);
    }

    QTemporaryDir folder;
    std::vector<std::unique_ptr<Document>> documents;
};
