// Links planted in a folder everybody may write: the editor's writer, `cueline
// convert`, the batch operations and cconv follow a link only where the kernel
// would, so another user cannot make them replace or create a file of their choice.
#include "files/safefilewrite.h"

#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A bare number is enough for chown; no account has to exist.
constexpr uid_t otherUser = 12345;

struct LinkCase
{
    const char *name;
    mode_t folderMode;
    bool folderIsOtherUsers;
    bool linkIsOtherUsers;
    bool linksTheFolder; // the link stands for the private folder, not for the file
    // When false the link dangles, and following it would create the file.
    bool targetExists;
    bool followed;
};

void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.name;
}

// Linux's rule for protected links: in a sticky folder that everybody may write, a link is
// followed only if it belongs to the user following it or to the folder's owner. The writer is
// root, so under 01777 root's own links are followed, and the other user's link only in the folder
// that user owns. With 0777 there is no sticky bit, the rule does not apply and the link is
// followed.
const LinkCase linkCases[] = {
    {"other_users_link_in_sticky_folder_to_a_private_file", 01777, false, true, false, true, false},
    {"other_users_link_in_sticky_folder_into_a_private_folder", 01777, false, true, false, false,
     false},
    {"other_users_folder_link_in_sticky_folder", 01777, false, true, true, true, false},
    {"own_link_in_sticky_folder", 01777, false, false, false, true, true},
    {"own_folder_link_in_sticky_folder", 01777, false, false, true, true, true},
    {"folder_owners_link_in_sticky_folder", 01777, true, true, false, true, true},
    {"other_users_link_in_folder_without_sticky_bit", 0777, false, true, false, true, true},
};

enum class Writer { Library, Convert, Cconv, Batch };

// The result also becomes part of the test names, so it may hold only letters, digits and
// underscores.
const char *nameOf(Writer writer)
{
    // There is no default, so the compiler can warn about a new Writer that has no name yet.
    switch (writer) {
    case Writer::Library:
        return "SafeFileWrite";
    case Writer::Convert:
        return "convert";
    case Writer::Cconv:
        return "cconv";
    case Writer::Batch:
        return "batch";
    }
    return "";
}

void PrintTo(Writer writer, std::ostream *os)
{
    *os << nameOf(writer);
}

struct Written
{
    bool ok = false;
    QString error;
};

// Success takes a normal exit with code 0, so a crash counts as a failure. Standard error becomes
// the error text, where the test looks for the reason.
Written runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CUELINE_BIN_DIR "/") + program, arguments);
    Written written;
    // Also false when the program could not start. After the minute is up, the QProcess destructor
    // kills what still runs.
    if (!process.waitForFinished(60000))
        return {false, u"did not finish"_qs};
    written.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    written.error = QString::fromLocal8Bit(process.readAllStandardError());
    return written;
}

// Library writes a fixed text and ignores the input; the other writers run a program on it.
Written writeWith(Writer writer, const QString &input, const QString &output)
{
    switch (writer) {
    case Writer::Library: {
        Written written;
        written.ok = SafeFileWrite::writeFile(output, "1\r\n", &written.error);
        return written;
    }
    case Writer::Convert:
        return runProgram(u"cueline"_qs, {u"convert"_qs, input, u"-o"_qs, output});
    case Writer::Cconv:
        return runProgram(u"cconv"_qs, {u"-o"_qs, output, u"-t"_qs, u"utf8-tw"_qs, input});
    case Writer::Batch: // the output has the input's name, in the folder given
        // Only the folder of the output is passed on, so the link is met only if the input has the
        // same file name.
        return runProgram(u"cueline"_qs, {u"batch"_qs, u"utf8"_qs, u"-o"_qs,
                                          QFileInfo(output).absolutePath(), input});
    }
    return {};
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool changeMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

class SharedFolderLinks : public testing::TestWithParam<std::tuple<LinkCase, Writer>>
{
};

} // namespace

TEST_P(SharedFolderLinks, AreFollowedOnlyWhereTheKernelWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const auto &[c, writer] = GetParam();
    QTemporaryDir root;
    const QString shared = root.filePath(u"shared"_qs);
    const QString privateFolder = root.filePath(u"private"_qs);
    ASSERT_TRUE(QDir().mkdir(shared) && changeMode(shared, c.folderMode));
    if (c.folderIsOtherUsers)
        ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), otherUser, otherUser), 0);
    // Root's own folder, closed to others: the other user could get at its content only by having
    // root follow a link.
    ASSERT_TRUE(QDir().mkdir(privateFolder) && changeMode(privateFolder, 0700));
    const QString target = privateFolder + u"/secret.srt"_qs;
    const QByteArray before = "root's own file";
    if (c.targetExists)
        ASSERT_TRUE(writeBytes(target, before) && changeMode(target, 0600));
    const QString link = shared + (c.linksTheFolder ? u"/folder"_qs : u"/secret.srt"_qs);
    ASSERT_TRUE(QFile::link(c.linksTheFolder ? privateFolder : target, link));
    // lchown changes the link itself; chown would follow it and give the target away.
    if (c.linkIsOtherUsers)
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), otherUser, otherUser), 0);
    // Has the target's name on purpose: batch names its output after the input, and under another
    // name it would write beside the link.
    const QString input = root.filePath(u"secret.srt"_qs);
    ASSERT_TRUE(writeBytes(input, "1\r\n00:00:01,000 --> 00:00:02,000\r\n简体字\r\n\r\n"));

    // A folder link is crossed in the middle of the path, a file link is its last part; both have
    // to be checked.
    const QString output = c.linksTheFolder ? link + u"/secret.srt"_qs : link;
    const Written written = writeWith(writer, input, output);
    // Holds in both outcomes, since following a link writes its target and refusing leaves
    // everything alone.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    if (c.followed) {
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        // The writers produce different texts, so it is enough that the old text is gone and the
        // file is not empty.
        EXPECT_NE(readFileBytes(target), before);
        EXPECT_FALSE(readFileBytes(target).isEmpty());
        return;
    }
    EXPECT_FALSE(written.ok);
    // The message has to speak of a symbolic link and name the shared folder, so that a failure
    // for some other reason does not pass.
    EXPECT_TRUE(written.error.contains(u"符号链接") && written.error.contains(shared))
        << written.error.toStdString();
    EXPECT_EQ(QFileInfo::exists(target), c.targetExists);
    if (c.targetExists)
        EXPECT_EQ(readFileBytes(target), before);
    // Shows a file created through the link as well as a temporary left next to the target.
    EXPECT_EQ(QDir(privateFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              c.targetExists ? QStringList{u"secret.srt"_qs} : QStringList());
}

// Seven links times four writers make 28 tests, each with a fresh set of folders.
INSTANTIATE_TEST_SUITE_P(Cases, SharedFolderLinks,
                         testing::Combine(testing::ValuesIn(linkCases),
                                          testing::Values(Writer::Library, Writer::Convert,
                                                          Writer::Cconv, Writer::Batch)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    nameOf(std::get<1>(info.param));
                         });
