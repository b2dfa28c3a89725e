// The editor started and quit with no video leaves no folder for the player's
// copy of the lines, in the temporary folder or in the runtime folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PlayerCopyFolder, AStartWithoutAVideoLeavesNoFolderBehind)
{
    QTemporaryDir temporary;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The editor quits as soon as its window accepts input.
    environment.insert(QStringLiteral("CUELINE_REPORT_READY"), QStringLiteral("1"));
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"), {});

    ASSERT_TRUE(editor.waitForFinished(30000));
    EXPECT_EQ(editor.exitCode(), 0) << editor.readAllStandardError().toStdString();

    const auto entries = [](const QTemporaryDir &folder) {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    EXPECT_EQ(entries(temporary), QStringList());
    EXPECT_EQ(entries(runtime), QStringList());
}

} // namespace
