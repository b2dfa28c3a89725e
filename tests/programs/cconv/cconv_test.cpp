// The real cconv program: what it writes, and what it refuses to write through.
#include "support/smalldisk.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CconvRun
{
    int exitCode = -1;
    QString err;
};

class Cconv : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(program()).isExecutable())
            GTEST_SKIP() << "bin/cconv is not built";
        input = folder.filePath(u"in.srt"_qs);
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n简体字\r\n\r\n");
    }

    static QString program() { return QStringLiteral(CUELINE_BIN_DIR "/cconv"); }

    CconvRun run(const QStringList &arguments)
    {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(program(), arguments);
        CconvRun result;
        if (!process.waitForFinished(60000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    QTemporaryDir folder;
    QString input;
};

} // namespace

TEST_F(Cconv, doubleDashEndsTheOptions)
{
    ASSERT_TRUE(QFile::copy(input, folder.filePath(u"-dash.srt"_qs)));
    const CconvRun result =
        run({u"-o"_qs, u"out.srt"_qs, u"-t"_qs, u"utf8-tw"_qs, u"--"_qs, u"-dash.srt"_qs});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(readFileBytes(folder.filePath(u"out.srt"_qs)).contains("簡體字"));
}

// An output that is the user's own link is written through, as `cueline convert`
// writes it: the link stays and the file it points to gets the result.
TEST_F(Cconv, anOwnOutputLinkIsWrittenThrough)
{
    const QString linked = folder.filePath(u"linked.srt"_qs);
    QFile file(linked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    const QString output = folder.filePath(u"out.srt"_qs);
    ASSERT_TRUE(QFile::link(linked, output));
    EXPECT_EQ(run({u"-o"_qs, output, u"-t"_qs, u"utf8-tw"_qs, input}).exitCode, 0);
    EXPECT_TRUE(QFileInfo(output).isSymLink());
    EXPECT_TRUE(readFileBytes(linked).contains("簡體字"));
}

TEST_F(Cconv, aFullDiskIsNamedAndTheOldOutputKept)
{
    SmallDisk disk(64);
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString output = disk.filePath(u"out.srt"_qs);
    {
        QFile old(output);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(disk.leaveFree(0));
    const CconvRun result = run({u"-o"_qs, output, u"-t"_qs, u"utf8-tw"_qs, input});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(u"磁盘空间不足")) << result.err.toStdString();
    EXPECT_EQ(readFileBytes(output), "old");
}
