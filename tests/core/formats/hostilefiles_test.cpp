// The real program, run on hostile files: each one is read or refused with a one-line
// message, never crashes, never hangs and never needs memory out of proportion.
#include "support/hostilefiles.h"
#include "support/smalldisk.h"
#include "support/testenvironment.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro under -fsanitize=address. The sanitizer's own bookkeeping swells the
// resident size, so the memory checks return early and the 200 MB test is skipped in such a build.
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif

// Generous: the largest file takes seconds; only a hang gets near it.
constexpr int hangTimeoutMs = 60000;
const QString timeProgram = QStringLiteral("/usr/bin/time");

struct ProgramRun
{
    // The defaults describe a run that never ended: runCueline returns them, apart from the
    // elapsed time, after a timeout.
    bool finished = false;
    int exitCode = -1;
    QString errorOutput;
    qint64 peakKb = -1; // -1 when it could not be measured
    qint64 elapsedMs = 0;
};

// Runs `cueline ARGUMENTS` under /usr/bin/time, which reports the peak resident size.
ProgramRun runCueline(const QStringList &arguments, const QString &folder)
{
    const QString cueline = QStringLiteral(CUELINE_BIN_DIR "/cueline");
    const QString report = folder + u"/time-report"_qs;
    // Every run in a folder shares this path, so an old report must not be left to be read as the
    // result of the next run.
    QFile::remove(report);
    const bool measured = QFileInfo(timeProgram).isExecutable();
    QProcess process;
    // %M is the peak resident size in kilobytes. It goes to a file of its own, because standard
    // error must hold nothing but the program's messages for the checks on it to work.
    if (measured)
        process.start(timeProgram,
                      QStringList{u"-f"_qs, u"%M"_qs, u"-o"_qs, report, cueline} + arguments);
    else
        process.start(cueline, arguments);
    QElapsedTimer clock;
    clock.start();
    ProgramRun run;
    // Also false when the program could not be started at all, so that case fails the finished
    // check too.
    run.finished = process.waitForFinished(hangTimeoutMs);
    run.elapsedMs = clock.elapsed();
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.errorOutput = QString::fromUtf8(process.readAllStandardError());
    // A crash becomes -1, which no check accepts. This catches it only when the program was
    // started directly; under time, the process seen here is time itself.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (measured) {
        // The last line is the size in kilobytes; a line before it may tell of a signal.
        const QByteArray text = readFileBytes(report).trimmed();
        // With a single line lastIndexOf gives -1, so mid(0) takes the whole text. With "Command
        // terminated by signal 11" before the number, only the number is taken.
        run.peakKb = text.mid(text.lastIndexOf('\n') + 1).toLongLong();
        // The time program exits normally even when the program it ran was killed by a signal, so
        // the report is what reveals the crash.
        if (text.contains("terminated by signal"))
            run.exitCode = -1;
    }
    return run;
}

// Read, or refused with one line that names the file; nothing else.
void expectReadOrRefused(const ProgramRun &run, const QString &path)
{
    // A failed ASSERT leaves only this helper; the calling test goes on with its next check.
    ASSERT_TRUE(run.finished) << "no end within " << hangTimeoutMs << " ms";
    ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1)
        << "exit " << run.exitCode << ": " << run.errorOutput.toStdString();
    if (run.exitCode == 1) {
        // Exactly one line break means one complete line: neither a message without its end nor a
        // second line passes.
        EXPECT_EQ(run.errorOutput.count(u'\n'), 1) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.startsWith(u"cueline: ")) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.contains(path)) << run.errorOutput.toStdString();
    } else if (!run.errorOutput.isEmpty()) {
        // Read, with the rows that could not be read named.
        EXPECT_EQ(run.errorOutput.count(u'\n'), 1) << run.errorOutput.toStdString();
        EXPECT_TRUE(run.errorOutput.contains(u"跳过")) << run.errorOutput.toStdString();
    }
}

class HostileFiles : public testing::Test
{
protected:
    // What the program needs for nothing at all: with 16 MB for the libraries and
    // tables loaded on demand (ICU's converters), the allowance on top of 6 bytes per
    // byte of input.
    qint64 baselineKb()
    {
        // Measured on first use and kept for the rest of the test. GoogleTest builds a new fixture
        // for each test, so each test that needs the value measures it once. The extra run
        // overwrites the shared time report, which does no harm because the caller's figures are
        // already in its ProgramRun.
        if (m_baselineKb < 0) {
            const QString empty = folder.filePath(u"baseline.srt"_qs);
            // The temporary QFile closes at the end of the statement and leaves a file of zero
            // bytes.
            QFile(empty).open(QIODevice::WriteOnly);
            m_baselineKb = runCueline({u"info"_qs, empty}, folder.path()).peakKb;
        }
        return m_baselineKb;
    }

    void expectProportionateMemory(const ProgramRun &run, qint64 inputBytes)
    {
        if (run.peakKb < 0 || underAddressSanitizer)
            return; // not measurable here; the plain build's run measures it
        // Multiplying before dividing keeps small inputs from rounding to nothing: 500 bytes allow
        // 3000 / 1024 = 2 KB, where dividing first would give 0. An input of 200 MB (209715200
        // bytes) allows 1228800 KB on top of the baseline and the fixed 16384 KB.
        const qint64 limitKb = baselineKb() + 16 * 1024 + 6 * inputBytes / 1024;
        EXPECT_LT(run.peakKb, limitKb) << "input " << inputBytes << " bytes";
    }

    static void report(const QString &what, const ProgramRun &run)
    {
        std::printf("[hostile] %-44s exit %d  %6lld ms  peak %7lld KB\n", qPrintable(what),
                    run.exitCode, static_cast<long long>(run.elapsedMs),
                    static_cast<long long>(run.peakKb));
    }

    QTemporaryDir folder;

private:
    qint64 m_baselineKb = -1;
};

} // namespace

TEST_F(HostileFiles, InfoAndConvertReadOrRefuseEveryCase)
{
    for (const HostileFile &file : hostileFiles()) {
        for (const bool srt : {true, false}) {
            const QString input = writeHostileFile(folder.path(), file, srt);
            const qint64 size = QFileInfo(input).size();
            // A negative count means that the case promises no number of lines, so the file may be
            // read or refused. Zero or more means that it has to be read.
            const int expectedLines = srt ? file.srtLines : file.assLines;
            SCOPED_TRACE(QFileInfo(input).fileName().toStdString());

            const ProgramRun info = runCueline({u"info"_qs, input}, folder.path());
            report(u"info "_qs + QFileInfo(input).fileName(), info);
            expectReadOrRefused(info, input);
            expectProportionateMemory(info, size);
            if (expectedLines >= 0) {
                ASSERT_EQ(info.exitCode, 0);
            }

            for (const QString format : {u"srt"_qs, u"ass"_qs}) {
                const QString output = folder.filePath(u"out."_qs + format);
                // Output from the previous case would otherwise make the existence check below
                // pass or fail for the wrong reason.
                QFile::remove(output);
                const ProgramRun convert =
                    runCueline({u"convert"_qs, input, u"-o"_qs, output}, folder.path());
                report(u"convert "_qs + QFileInfo(input).fileName() + u" to "_qs + format, convert);
                // The message has to name the input, even though the command also carries an
                // output path.
                expectReadOrRefused(convert, input);
                expectProportionateMemory(convert, size);
                // Holds in both directions: success must leave an output file, and a refusal must
                // leave none.
                EXPECT_EQ(QFileInfo::exists(output), convert.exitCode == 0);
            }
        }
    }
}

TEST_F(HostileFiles, ReportedLineCountsOfTheWellFormedCases)
{
    for (const HostileFile &file : hostileFiles()) {
        for (const bool srt : {true, false}) {
            const int expectedLines = srt ? file.srtLines : file.assLines;
            if (expectedLines < 0)
                continue;
            const QString input = writeHostileFile(folder.path(), file, srt);
            QProcess process;
            // Started directly because runCueline does not keep standard output, where the count
            // is printed.
            process.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"), {u"info"_qs, input});
            ASSERT_TRUE(process.waitForFinished(hangTimeoutMs));
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            // The line break belongs to the match: without it an expected count of 4 would also be
            // found in 42.
            EXPECT_TRUE(out.contains(u"字幕行数：%1\n"_qs.arg(expectedLines)))
                << file.name << (srt ? ".srt: " : ".ass: ") << out.toStdString();
        }
    }
}

TEST_F(HostileFiles, TwoHundredMegabyteSrtTakesSecondsAndProportionateMemory)
{
    if (underAddressSanitizer)
        GTEST_SKIP() << "the plain build times and measures the large file";
    const QString input = folder.filePath(u"large.srt"_qs);
    qint64 lines = 0;
    // The size asked for is 200 × 1048576 = 209715200 bytes; the limit below uses the size the
    // file really has.
    ASSERT_TRUE(writeLargeSrt(input, 200ll << 20, &lines));
    const qint64 size = QFileInfo(input).size();

    const ProgramRun info = runCueline({u"info"_qs, input}, folder.path());
    report(u"info large.srt"_qs, info);
    expectReadOrRefused(info, input);
    expectProportionateMemory(info, size);

    for (const QString format : {u"srt"_qs, u"ass"_qs}) {
        const QString output = folder.filePath(u"large-out."_qs + format);
        const ProgramRun convert =
            runCueline({u"convert"_qs, input, u"-o"_qs, output}, folder.path());
        report(u"convert large.srt to "_qs + format, convert);
        expectReadOrRefused(convert, input);
        // A refusal would satisfy the check above, but a conversion of this file has to succeed.
        EXPECT_EQ(convert.exitCode, 0);
        expectProportionateMemory(convert, size);
        // Removed at once, so that the two large outputs never take up disk space together.
        QFile::remove(output);
    }
}

// --- Places that are not what they seem --------------------------------------------

namespace {

// The folder and files of one case, and what was there before the run.
struct Place
{
    QString folder;
    // Set only by the full disk cases. Place owns the disk, so it lasts through the run and the
    // check and goes when the test body ends.
    std::unique_ptr<SmallDisk> disk;
    QString input;
    QString output;
    QByteArray before;
};

struct HostilePlace
{
    // Becomes the last part of the test name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    bool needsRoot; // device nodes, mounts, other users' files
    // Arranges the case in |place|; returns the arguments of the run.
    std::function<QStringList(Place &place)> arrange;
    // What must hold after the run.
    std::function<void(const Place &place, const ProgramRun &run)> check;
};

// GoogleTest finds this function by argument lookup and prints the name; otherwise it would dump
// the raw bytes of the struct.
void PrintTo(const HostilePlace &place, std::ostream *os)
{
    *os << place.name;
}

QByteArray placeSrt(qsizetype bytes)
{
    // Adds whole blocks until the size is reached, so the result may run slightly over. A request
    // for 3000 bytes gives 57 blocks and 3003 bytes; one for 10000 gives 186 blocks and 10014
    // bytes. All blocks share the same times.
    QByteArray srt;
    for (int n = 1; srt.size() < bytes; ++n)
        srt += QByteArray::number(n) + "\r\n00:00:01,000 --> 00:00:02,000\r\n第" +
               QByteArray::number(n) + "行字幕\r\n\r\n";
    return srt;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString inputIn(Place &place)
{
    // Records the path as well as returning it, so the check can read the input again after the
    // run.
    place.input = place.folder + u"/in.srt"_qs;
    writeBytes(place.input, placeSrt(10000));
    return place.input;
}

bool makeFifo(const QString &path)
{
    // Opening a FIFO normally blocks until the other end is opened too, and nobody does that here.
    // A program that opened it before looking at its type would hang until the timeout.
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool makeNullDevice(const QString &path)
{
    // Character device 1, 3 is the null device on Linux. Creating a node needs root, hence
    // needsRoot in the case that uses it.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

mode_t typeOf(const QString &path)
{
    // lstat does not follow a symbolic link, so the link itself is reported. The zeroed struct
    // makes a path that does not exist give 0, which equals none of the types compared.
    struct stat status
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & S_IFMT;
}

void expectRefused(const ProgramRun &run, const char *words)
{
    ASSERT_TRUE(run.finished);
    // Stricter than expectReadOrRefused: success is a failure here, and the message must give the
    // expected reason.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errorOutput.count(u'\n'), 1) << run.errorOutput.toStdString();
    EXPECT_TRUE(run.errorOutput.contains(QString::fromUtf8(words)))
        << run.errorOutput.toStdString();
}

// A full disk with |free| bytes left: the old output stays byte for byte.
HostilePlace fullDisk(const char *name, qint64 free)
{
    return {name, true,
            [free](Place &place) {
                // The lambda runs long after fullDisk has returned, which is why the number of
                // free bytes is captured by value.
                place.disk = std::make_unique<SmallDisk>(64);
                place.output = place.disk->filePath(u"out.srt"_qs);
                place.before = placeSrt(3000);
                writeBytes(place.output, place.before);
                // The old output has to be on the disk before this call, or writing it would use
                // up the bytes meant to stay free. The input lies in the ordinary folder and takes
                // none of them. Its 10014 bytes do not fit into 8192 free ones beside the old
                // output.
                place.disk->leaveFree(free);
                return QStringList{u"convert"_qs, inputIn(place), u"-o"_qs, place.output};
            },
            [](const Place &place, const ProgramRun &run) {
                ASSERT_TRUE(place.disk->mounted()) << "no tmpfs";
                expectRefused(run, "磁盘空间不足");
                EXPECT_EQ(readFileBytes(place.output), place.before);
            }};
}

const QList<HostilePlace> hostilePlaces = {
    {"device_input", false,
     [](Place &) {
         // This device already exists on the system, so unlike the output case it needs no root.
         return QStringList{u"info"_qs, u"/dev/null"_qs};
     },
     [](const Place &, const ProgramRun &run) { expectRefused(run, "不是普通文件"); }},
    {"fifo_input", false,
     [](Place &place) {
         place.input = place.folder + u"/fifo.srt"_qs;
         makeFifo(place.input);
         return QStringList{u"convert"_qs, place.input, u"-o"_qs, place.folder + u"/x.ass"_qs};
     },
     [](const Place &place, const ProgramRun &run) {
         expectRefused(run, "不是普通文件");
         // Refusing the input must not leave even an empty output behind.
         EXPECT_FALSE(QFileInfo::exists(place.folder + u"/x.ass"_qs));
     }},
    {"device_output", true,
     [](Place &place) {
         place.output = place.folder + u"/null.srt"_qs;
         makeNullDevice(place.output);
         return QStringList{u"convert"_qs, inputIn(place), u"-o"_qs, place.output};
     },
     [](const Place &place, const ProgramRun &run) {
         expectRefused(run, "不是普通文件");
         // A save that renames a new file over the path would turn the node into a regular file,
         // and this would show it.
         EXPECT_EQ(typeOf(place.output), mode_t(S_IFCHR));
     }},
    {"fifo_output", false,
     [](Place &place) {
         place.output = place.folder + u"/fifo.srt"_qs;
         makeFifo(place.output);
         return QStringList{u"convert"_qs, inputIn(place), u"-o"_qs, place.output};
     },
     [](const Place &place, const ProgramRun &run) {
         expectRefused(run, "不是普通文件");
         EXPECT_EQ(typeOf(place.output), mode_t(S_IFIFO));
     }},
    fullDisk("full_disk_8k_free", 8192),
    fullDisk("full_disk_nothing_free", 0),
    {"own_symlink_in_output_folder", false,
     [](Place &place) {
         place.output = place.folder + u"/linked.srt"_qs;
         place.before = "the file the link points to";
         writeBytes(place.output, place.before);
         QDir().mkdir(place.folder + u"/out"_qs);
         // The batch output takes the input's file name, so the program finds this link where it
         // wants to write out/in.srt.
         QFile::link(place.output, place.folder + u"/out/in.srt"_qs);
         return QStringList{u"batch"_qs, u"utf8"_qs, u"-o"_qs, place.folder + u"/out"_qs,
                            inputIn(place)};
     },
     [](const Place &place, const ProgramRun &run) {
         EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
         // The write goes through the link: the file it points to receives the new content. The
         // input is UTF-8 already, so converting it to UTF-8 must give the same bytes.
         EXPECT_EQ(readFileBytes(place.output), readFileBytes(place.input));
         // The link must still be a link, not a regular file put in its place.
         EXPECT_EQ(typeOf(place.folder + u"/out/in.srt"_qs), mode_t(S_IFLNK));
     }},
    {"foreign_owner", true,
     [](Place &place) {
         place.output = place.folder + u"/theirs.srt"_qs;
         writeBytes(place.output, "old");
         ::chown(QFile::encodeName(place.output).constData(), 12345, 12345);
         ::chmod(QFile::encodeName(place.output).constData(), 0640);
         return QStringList{u"convert"_qs, inputIn(place), u"-o"_qs, place.output};
     },
     [](const Place &place, const ProgramRun &run) {
         EXPECT_EQ(run.exitCode, 0) << run.errorOutput.toStdString();
         struct stat status
         {
         };
         ASSERT_EQ(::stat(QFile::encodeName(place.output).constData(), &status), 0);
         // A new file made by root would belong to root, so replacing the old one has to carry
         // over its owner, group and mode.
         EXPECT_EQ(status.st_uid, 12345u);
         EXPECT_EQ(status.st_gid, 12345u);
         // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits.
         EXPECT_EQ(status.st_mode & 07777, 0640u);
         // Without this, a run that never touched the file would pass the checks on owner and
         // mode.
         EXPECT_NE(readFileBytes(place.output), "old");
     }},
};

class HostilePlaces : public testing::TestWithParam<HostilePlace>
{
protected:
    QTemporaryDir folder;
};

} // namespace

TEST_P(HostilePlaces, NothingIsLostOrWrittenThrough)
{
    // Tested before arrange runs, so a skipped case mounts and creates nothing.
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "this case needs root";
    Place place;
    place.folder = folder.path();
    // The arguments come from arrange because the paths exist only now; check then gets the same
    // Place, with what arrange recorded in it.
    const QStringList arguments = GetParam().arrange(place);
    const ProgramRun run = runCueline(arguments, folder.path());
    GetParam().check(place, run);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostilePlaces, testing::ValuesIn(hostilePlaces),
                         [](const testing::TestParamInfo<HostilePlace> &info) {
                             return std::string(info.param.name);
                         });
