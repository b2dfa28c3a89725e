/*
 * Runs the built cueline program's burn command as a child process and checks exit codes,
 * messages, the video produced and the files left behind. The clip is made once per test suite and
 * copied from there, while each test has its own temporary folder and its own process object. A
 * test puts its inputs in place, starts the command through run() or start(), then reads the
 * folder or probes the output. Exit code 0 stands for a finished burn, 1 for a burn that failed
 * and 2 for a refused command line. The tests skip themselves when ffmpeg is not installed.
 */
#include "fonts/assfontattachment.h"
#include "support/burnprobe.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>

namespace {

const char subtitles[] = "1\n00:00:01,000 --> 00:00:02,000\n压制 burn\n";

struct CommandRun
{
    // Stays -1 when the command times out or crashes, so a check for 0, 1 or 2 cannot pass by
    // accident.
    int exitCode = -1;
    QString err;
};

class BurnCommand : public testing::Test
{
protected:
    // GoogleTest calls this once per test suite, and a derived fixture is a suite of its own, so
    // the clip is made again for each of them. The tests must therefore treat it as read-only and
    // work on copies or separate outputs.
    static void SetUpTestSuite()
    {
        // Without ffmpeg s_clip stays empty, which is what SetUp() looks at to skip the test.
        if (!TestMedia::hasFfmpeg())
            return;
        s_clipFolder = std::make_unique<QTemporaryDir>();
        s_clip = TestMedia::h264Video(QDir(s_clipFolder->path()), QStringLiteral("clip.mp4"), 3);
    }
    // s_clip keeps the path of the deleted folder until the next suite's SetUpTestSuite() assigns
    // a new one.
    static void TearDownTestSuite() { s_clipFolder.reset(); }

    void SetUp() override
    {
        if (s_clip.isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }

    // The clip and the subtitles as |videoName| and |subtitleName| in |folder|.
    static void placeInputs(const QDir &folder, const QString &videoName,
                            const QString &subtitleName)
    {
        // A failed ASSERT returns from this helper alone and the calling test goes on, so expect
        // further failures after the first one. ASSERT is possible here because the function
        // returns void.
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        ASSERT_TRUE(QFile::copy(s_clip, folder.filePath(videoName)));
        // The file is closed, and its bytes written out, when this object goes out of scope at the
        // end of the helper, before the command is started.
        QFile file(folder.filePath(subtitleName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(subtitles);
    }

    // Returns while the command is still running, for tests that read standard output or send a
    // signal. The arguments go to the program as a list without a shell, so quotes, spaces and $
    // arrive unchanged.
    QProcess *start(const QStringList &arguments, const QString &workingFolder = QString())
    {
        // Set at each start because m_process is reused: a folder given for one run must not carry
        // over to the next. Relative names in the arguments resolve against it.
        m_process.setWorkingDirectory(workingFolder.isEmpty() ? m_folder.path() : workingFolder);
        m_process.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"),
                        QStringList{QStringLiteral("burn")} + arguments);
        return &m_process;
    }

    // Waits for the end of the command and collects its standard error; standard output is not
    // read here. The environment set on m_process beforehand still applies, which the font and
    // library tests depend on.
    CommandRun run(const QStringList &arguments, const QString &workingFolder = QString())
    {
        start(arguments, workingFolder);
        CommandRun result;
        // After 60 seconds the default result is returned, with exit code -1 and no error text.
        if (!m_process.waitForFinished(60000))
            return result;
        // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to
        // -1.
        result.exitCode =
            m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
        result.err = QString::fromUtf8(m_process.readAllStandardError());
        return result;
    }

    // Hidden entries are included so that a temporary file with a leading dot shows up too.
    // Sorting by name lets callers compare against a fixed list.
    QStringList folderEntries() const
    {
        return QDir(m_folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    static inline std::unique_ptr<QTemporaryDir> s_clipFolder;
    static inline QString s_clip;
    // Declared before m_process, so it is destroyed after it: a command still running is killed
    // before its folder is removed.
    QTemporaryDir m_folder;
    QProcess m_process;
};

struct AwkwardPlace
{
    // Becomes part of the test's name, where GoogleTest accepts ASCII letters, digits and
    // underscores, so the awkward characters belong in the other fields.
    const char *name;
    const char *folder; // under the test's folder; the command runs in it
    const char *video;
    const char *subtitles;
    const char *output;
    bool absolute; // the paths given in full, else relative to the folder
};

class BurnCommandPaths : public BurnCommand, public testing::WithParamInterface<AwkwardPlace>
{
};

TEST_P(BurnCommandPaths, burns_whatever_characters_the_paths_hold)
{
    const AwkwardPlace &place = GetParam();
    const QDir folder(QDir(m_folder.path()).filePath(QString::fromUtf8(place.folder)));
    const QString video = QString::fromUtf8(place.video);
    const QString subtitleFile = QString::fromUtf8(place.subtitles);
    const QString output = QString::fromUtf8(place.output);
    placeInputs(folder, video, subtitleFile);
    // With "a:b.mp4" and absolute false the bare name is passed, and the command finds it through
    // its working folder. A full path starts with a slash, which hides the case where the part
    // before the colon could be taken for a protocol.
    const auto given = [&](const QString &name) {
        return place.absolute ? folder.filePath(name) : name;
    };
    const CommandRun result =
        run({given(video), given(subtitleFile), QStringLiteral("-o"), given(output),
             QStringLiteral("--preset"), QStringLiteral("ultrafast")},
            folder.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Probing the streams shows that the output is a real video with the picture size and sound
    // expected, which the exit code alone would not prove.
    EXPECT_EQ(BurnProbe::streams(folder.filePath(output)),
              (QStringList{QStringLiteral("h264 320x240"), QStringLiteral("aac 48000 1")}));
    // Sorted by the same character order as the folder listing: in the first case 压 (U+538B) comes
    // before 字 (U+5B57) and 视 (U+89C6), so the output leads. An exact match also proves that no
    // temporary file is left.
    QStringList expected{video, output, subtitleFile};
    expected.sort();
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// Quotes, colons, commas, brackets and semicolons have a meaning in FFmpeg's filter descriptions,
// so a path passed on unescaped would break the first case. The second case covers short relative
// names that look like "protocol:rest".
INSTANTIATE_TEST_SUITE_P(
    Burn, BurnCommandPaths,
    testing::Values(AwkwardPlace{"folder_of_quotes_colons_commas_brackets_and_chinese",
                                 "片 'single' \"double\" a:b, [c] (d) {e} ;$x%",
                                 "视频 [1], a:b.mp4", "字幕 'q' \"q\".srt",
                                 "压制 'out', [1]: \"final\".mkv", true},
                    AwkwardPlace{"relative_names_with_colons", "plain", "a:b.mp4", "c:d.srt",
                                 "e:f.mp4", false}),
    [](const testing::TestParamInfo<AwkwardPlace> &info) { return std::string(info.param.name); });

struct BadCommandLine
{
    const char *name;
    QStringList arguments;
    // A part of the message, searched for in standard error; the rest of the wording may change
    // freely.
    const char *error;
};

class BurnCommandLine : public BurnCommand, public testing::WithParamInterface<BadCommandLine>
{
};

// The inputs do exist, so a refusal comes from the arguments and not from a missing file.
// Comparing the whole folder shows that neither an output nor a temporary file was made.
TEST_P(BurnCommandLine, is_refused_with_exit_code_two_and_writes_nothing)
{
    placeInputs(QDir(m_folder.path()), QStringLiteral("v.mp4"), QStringLiteral("s.srt"));
    const CommandRun result = run(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(GetParam().error)))
        << result.err.toStdString();
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("s.srt"), QStringLiteral("v.mp4")}));
}

// A --crf of 52 is one above 51, the top of the usual H.264 range, and "--crf=x" also covers the
// form with an equals sign. "./v.mp4" names the same file as "v.mp4" in another spelling, so
// comparing the two strings would not be enough to protect the input.
INSTANTIATE_TEST_SUITE_P(
    Burn, BurnCommandLine,
    testing::Values(
        BadCommandLine{"no_output", {"v.mp4", "s.srt"}, "需要 -o OUT"},
        BadCommandLine{"no_subtitles", {"v.mp4", "-o", "o.mp4"}, "VIDEO 和 SUBS"},
        BadCommandLine{"crf_too_high", {"v.mp4", "s.srt", "-o", "o.mp4", "--crf", "52"}, "--crf"},
        BadCommandLine{"crf_not_a_number", {"v.mp4", "s.srt", "-o", "o.mp4", "--crf=x"}, "--crf"},
        BadCommandLine{"unknown_preset",
                       {"v.mp4", "s.srt", "-o", "o.mp4", "--preset", "quick"},
                       "未知的预设 quick"},
        BadCommandLine{
            "negative_height", {"v.mp4", "s.srt", "-o", "o.mp4", "--height", "-1"}, "--height"},
        BadCommandLine{
            "unknown_option", {"v.mp4", "s.srt", "-o", "o.mp4", "--fast"}, "未知的选项 --fast"},
        BadCommandLine{
            "output_is_the_video", {"v.mp4", "s.srt", "-o", "./v.mp4"}, "OUT 不能是 VIDEO 本身"}),
    [](const testing::TestParamInfo<BadCommandLine> &info) {
        return std::string(info.param.name);
    });

TEST_F(BurnCommand, help_describes_the_command)
{
    // Uses start() because help is expected on standard output, which run() does not return.
    start({QStringLiteral("--help")});
    ASSERT_TRUE(m_process.waitForFinished(10000));
    EXPECT_EQ(m_process.exitCode(), 0);
    const QString help = QString::fromUtf8(m_process.readAllStandardOutput());
    EXPECT_TRUE(help.startsWith(QStringLiteral("用法：cueline burn VIDEO SUBS -o OUT")));
    EXPECT_TRUE(help.contains(QStringLiteral("--preset")));
}

TEST_F(BurnCommand, unreadable_subtitles_fail_with_exit_code_one)
{
    placeInputs(QDir(m_folder.path()), QStringLiteral("v.mp4"), QStringLiteral("s.srt"));
    // The command line itself is well formed, so this is a failure with code 1 rather than a
    // refusal with code 2.
    const CommandRun result = run({QStringLiteral("v.mp4"), QStringLiteral("gone.srt"),
                                   QStringLiteral("-o"), QStringLiteral("o.mp4")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("gone.srt"))) << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(QDir(m_folder.path()).filePath(QStringLiteral("o.mp4"))));
}

// FFmpeg's filters and encoders load with burn only; burn loads no window library.
TEST_F(BurnCommand, only_burn_loads_the_burner_and_it_loads_no_window_library)
{
    placeInputs(QDir(m_folder.path()), QStringLiteral("v.mp4"), QStringLiteral("s.srt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes the glibc loader report on standard error which libraries it looks for and loads. The
    // setting stays on m_process, so the burn further down is traced as well.
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    m_process.setProcessEnvironment(environment);
    // Started by hand because start() puts "burn" in front of the arguments. Reading standard
    // error here also empties it, so the later result holds the burn's trace alone.
    const CommandRun convert = [&] {
        m_process.setWorkingDirectory(m_folder.path());
        m_process.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"),
                        {QStringLiteral("convert"), QStringLiteral("s.srt"), QStringLiteral("-o"),
                         QStringLiteral("s.ass")});
        m_process.waitForFinished(20000);
        return CommandRun{m_process.exitCode(),
                          QString::fromUtf8(m_process.readAllStandardError())};
    }();
    ASSERT_EQ(convert.exitCode, 0);
    // Guards the negative checks below: with no trace at all they would pass without proving
    // anything.
    ASSERT_TRUE(convert.err.contains(u"libQt6Core")) << "LD_DEBUG lists what is loaded";
    EXPECT_FALSE(convert.err.contains(u"libcueline_burner"));
    EXPECT_FALSE(convert.err.contains(u"libavfilter"));
    EXPECT_FALSE(convert.err.contains(u"libavcodec"));

    const CommandRun burn =
        run({QStringLiteral("v.mp4"), QStringLiteral("s.srt"), QStringLiteral("-o"),
             QStringLiteral("o.mp4"), QStringLiteral("--preset"), QStringLiteral("ultrafast")});
    ASSERT_EQ(burn.exitCode, 0);
    EXPECT_TRUE(burn.err.contains(u"libcueline_burner"));
    EXPECT_FALSE(burn.err.contains(u"libQt6Widgets"));
    EXPECT_FALSE(burn.err.contains(u"libQt6Gui"));
    EXPECT_FALSE(burn.err.contains(u"libcueline_editor"));
}

// The fonts a player would take: those attached to the script, and those of a
// fonts folder beside it. Fontconfig is given only WenQuanYi, so a line in DejaVu
// Sans Mono is drawn in it only through one of those.
class BurnCommandFonts : public BurnCommand
{
protected:
    static inline const QString monoFont =
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

    void SetUp() override
    {
        BurnCommand::SetUp();
        // GTEST_SKIP in the base SetUp() returns from that function only, so the skip has to be
        // noticed here before going on.
        if (IsSkipped())
            return;
        if (!QFile::exists(monoFont))
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        QFile config(QDir(m_folder.path()).filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The cache goes into the test's folder, so a run neither uses nor changes the user's font
        // cache.
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                    "<dir>/usr/share/fonts/truetype/wqy</dir>\n"
                                    "<cachedir>%1/fontcache</cachedir>\n</fontconfig>\n")
                         .arg(m_folder.path())
                         .toUtf8());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        m_process.setProcessEnvironment(environment);
    }

    // The script's 320x240 grid equals the clip's picture size, so font size and margins are in
    // picture pixels. The style asks for DejaVu Sans Mono, and |fontRows|, when present, are
    // appended as a [Fonts] section.
    static QByteArray script(const QStringList &fontRows)
    {
        QByteArray text = "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n"
                          "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, "
                          "SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, "
                          "StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
                          "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
                          "Style: Default,DejaVu Sans Mono,40,&H00FFFFFF,&H00FFFFFF,&H00000000,"
                          "&H00000000,0,0,0,0,100,100,0,0,1,2,0,2,10,10,10,1\n\n"
                          "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                          "MarginV, Effect, Text\n"
                          "Dialogue: 0,0:00:00.00,0:00:03.00,Default,,0,0,0,,Wig gly 0Oil\n";
        if (!fontRows.isEmpty())
            text += "\n[Fonts]\n" + fontRows.join(u'\n').toUtf8() + '\n';
        return text;
    }

    // Burns |subtitles| as "NAME.ass" in its own folder, with |fontsBeside| in a
    // fonts folder beside it; returns the picture at 1 s.
    QByteArray burnedPicture(const QString &name, const QByteArray &subtitles,
                             const QStringList &fontsBeside = {})
    {
        const QDir folder(QDir(m_folder.path()).filePath(name));
        // EXPECT is used throughout because ASSERT cannot be used in a function that returns a
        // value. The fonts folder is made even when it stays empty.
        EXPECT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("fonts"))));
        QFile file(folder.filePath(QStringLiteral("s.ass")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(subtitles);
        // The burn runs while this object is still alive, so the script has to be closed first for
        // its bytes to be on disk.
        file.close();
        for (const QString &font : fontsBeside)
            EXPECT_TRUE(QFile::copy(
                font, folder.filePath(QStringLiteral("fonts/") + QFileInfo(font).fileName())));
        const QString output = folder.filePath(QStringLiteral("o.mp4"));
        const CommandRun result = run({s_clip, file.fileName(), QStringLiteral("-o"), output,
                                       QStringLiteral("--preset"), QStringLiteral("ultrafast")});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return BurnProbe::greyPictureAt(output, 1);
    }
};

TEST_F(BurnCommandFonts, draws_with_attached_fonts_and_those_beside_the_script)
{
    QFile font(monoFont);
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    const QStringList attached =
        AssFontAttachment::encode(QStringLiteral("DejaVuSansMono_0.ttf"), font.readAll());
    // Each script has its own folder, so the font lying beside one cannot help the others.
    const QByteArray substitute = burnedPicture(QStringLiteral("none"), script({}));
    const QByteArray withAttached = burnedPicture(QStringLiteral("attached"), script(attached));
    const QByteArray withBeside = burnedPicture(QStringLiteral("beside"), script({}), {monoFont});

    // The style aligns the line to the bottom with a margin of 10, so it ends near row 240 - 10 =
    // 230, which is 170 + 60. Leaving out the rest of the picture keeps it from diluting the mean.
    const QRect textArea(0, 170, 320, 60);
    // The first two checks show that either source changes the drawn font, the third that both
    // lead to the same one.
    EXPECT_GT(BurnProbe::meanDifference(substitute, withAttached, 320, textArea), 3);
    EXPECT_GT(BurnProbe::meanDifference(substitute, withBeside, 320, textArea), 3);
    EXPECT_LT(BurnProbe::meanDifference(withAttached, withBeside, 320, textArea), 1);
}

// A kill while the new video is being written takes its temporary file with it.
TEST_F(BurnCommand, killed_midway_leaves_no_file)
{
    placeInputs(QDir(m_folder.path()), QStringLiteral("v.mp4"), QStringLiteral("s.srt"));
    // The slow preset keeps the encoder busy long enough for the signal to arrive in the middle of
    // the work.
    start({QStringLiteral("v.mp4"), QStringLiteral("s.srt"), QStringLiteral("-o"),
           QStringLiteral("o.mp4"), QStringLiteral("--preset"), QStringLiteral("veryslow")});
    // The third entry, beside the two inputs, is the file being written. Sending the signal
    // earlier could end the command before there was anything to clean up.
    ASSERT_EVENTUALLY(folderEntries().size() == 3, 20000);
    ::kill(pid_t(m_process.processId()), SIGTERM);
    ASSERT_TRUE(m_process.waitForFinished(20000));
    // 128 + 15 = 143 has to be returned by the program itself: had the signal simply ended it, Qt
    // would report a crash. It shows that the program handled the signal and then exited.
    EXPECT_EQ(m_process.exitCode(), 128 + SIGTERM);
    EXPECT_EQ(folderEntries(), (QStringList{QStringLiteral("s.srt"), QStringLiteral("v.mp4")}));
}

} // namespace
