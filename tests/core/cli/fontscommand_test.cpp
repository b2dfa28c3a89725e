#include "core/fonts/testfonts.h"
#include "fonts/fontembedding.h"
#include "formats/subtitlefile.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CommandRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

class FontsCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_TEST_FONTS();
        QFile file(script());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TestFonts::script);
    }

    QString script() const { return dir.filePath(u"script.ass"_qs); }
    QString out() const { return dir.filePath(u"fonts"_qs); }

    CommandRun run(const QStringList &arguments) const
    {
        QProcess process;
        process.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"),
                      QStringList{u"fonts"_qs} + arguments);
        CommandRun result;
        if (!process.waitForFinished(60000))
            return result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(FontsCommand, checkReportsFontsFilesAndMissingGlyphs)
{
    const CommandRun result = run({u"check"_qs, script()});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(u"  文泉驿微米黑：精确匹配 → "_qs + TestFonts::wqy +
                                    u" 第 0 个字体；第 1 行\n"_qs))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(u"  @Noto Sans CJK SC（竖排）：精确匹配 → "_qs +
                                    TestFonts::notoRegular + u" 第 2 个字体"_qs));
    EXPECT_TRUE(result.out.contains(u"  文泉驿微米黑（粗体）：其他字重或样式（仿粗体）"_qs));
    EXPECT_TRUE(result.out.contains(u"  No Such Font 123：未找到，由 "_qs));
    EXPECT_TRUE(result.out.contains(u"  第 4 行（DejaVu Sans）：U+4E2D 中\n"_qs));
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
}

TEST_F(FontsCommand, anSrtFileDrawsInTheDefaultStyleOfTheSettings)
{
    const QString srt = dir.filePath(u"film.srt"_qs);
    QFile file(srt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n字幕\r\n");
    file.close();
    const CommandRun result = run({u"check"_qs, srt});
    EXPECT_EQ(result.exitCode, 0);
    // The built-in default style asks for 微软雅黑 Bold in bold.
    EXPECT_TRUE(result.out.contains(u"  微软雅黑 Bold（粗体）："_qs)) << result.out.toStdString();
}

TEST_F(FontsCommand, strictFailsOnAMissingFontOrGlyph)
{
    EXPECT_EQ(run({u"check"_qs, u"--strict"_qs, script()}).exitCode, 1);
}

TEST_F(FontsCommand, checkJson)
{
    const CommandRun result = run({u"check"_qs, script(), u"--json"_qs});
    ASSERT_EQ(result.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_FALSE(root[u"allFound"_qs].toBool());
    QStringList matches;
    for (const QJsonValue &font : root[u"fonts"_qs].toArray())
        matches.append(font[u"match"_qs].toString());
    EXPECT_EQ(matches.count(u"substitute"_qs), 1);
    // 文泉驿微米黑 in bold, and the Bold face asked for by its full name in a regular line.
    EXPECT_EQ(matches.count(u"otherStyle"_qs), 2);
    EXPECT_EQ(root[u"faces"_qs].toArray().first()[u"embedding"_qs].toString(), u"allowed"_qs);
    EXPECT_EQ(root[u"missingGlyphs"_qs].toArray().size(), 1);
}

TEST_F(FontsCommand, collectAndSubsetWriteTheFontsAndNameTheMissingOne)
{
    for (const QString &command : {u"collect"_qs, u"subset"_qs}) {
        const QString folder = out() + u'-' + command;
        const CommandRun result = run({command, script(), u"-o"_qs, folder});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.err, u"cueline: 字体 No Such Font 123 未安装，没有写出\n"_qs);
        const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(result.out.count(u'\n'), files.size()) << result.out.toStdString();
        if (command == u"collect")
            EXPECT_EQ(files, QStringList({u"DejaVuSans-Bold.ttf"_qs, u"DejaVuSans.ttf"_qs,
                                          u"NotoSansCJK-Bold.ttc"_qs, u"NotoSansCJK-Regular.ttc"_qs,
                                          u"wqy-microhei.ttc"_qs}));
        else
            EXPECT_EQ(files,
                      QStringList({u"DejaVuSans-Bold.ttf"_qs, u"DejaVuSans.ttf"_qs,
                                   u"NotoSansCJKsc-Bold.otf"_qs, u"NotoSansCJKsc-Regular.otf"_qs,
                                   u"WenQuanYiMicroHei.ttf"_qs}));
    }
    EXPECT_EQ(readFileBytes(out() + u"-collect/wqy-microhei.ttc"_qs),
              readFileBytes(TestFonts::wqy));
}

// The fonts go into the script's [Fonts] section; embedding again replaces them.
TEST_F(FontsCommand, embedAttachesTheFontsToTheSavedScript)
{
    const QString saved = dir.filePath(u"embedded.ass"_qs);
    for (const QString &input : {script(), saved}) {
        const CommandRun result = run({u"embed"_qs, input, u"-o"_qs, saved, u"--json"_qs});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.err, u"cueline: 字体 No Such Font 123 未安装，没有写出\n"_qs);
        const QJsonObject root = QJsonDocument::fromJson(result.out.toUtf8()).object();
        const QStringList names = root[u"attached"_qs].toVariant().toStringList();
        EXPECT_EQ(names,
                  QStringList({u"WenQuanYiMicroHei_0.ttf"_qs, u"NotoSansCJKsc-Regular_0.otf"_qs,
                               u"NotoSansCJKsc-Bold_0.otf"_qs, u"DejaVuSans_0.ttf"_qs,
                               u"DejaVuSans-Bold_0.ttf"_qs}));
        SubtitleData data;
        SubtitleFile::parse(QString::fromUtf8(readFileBytes(saved)), SubtitleFormat::Ass, data);
        EXPECT_EQ(data.array.size(), 8);
        QStringList attached;
        for (const AttachedFont &font : FontEmbedding::attached(data.keptSections))
            attached.append(font.name);
        EXPECT_EQ(attached, names);
    }
    // Whole files: the collection itself, as the script's font (one event, one file).
    const QString oneEvent = dir.filePath(u"one.ass"_qs);
    QFile file(oneEvent);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray script(TestFonts::script);
    file.write(script.left(script.indexOf("Dialogue: 0,0:00:02.00")));
    file.close();
    const CommandRun whole = run({u"embed"_qs, oneEvent, u"-o"_qs, saved, u"--whole"_qs});
    ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    EXPECT_TRUE(whole.out.contains(u"wqy-microhei_0.ttc\n"_qs)) << whole.out.toStdString();
    SubtitleData data;
    SubtitleFile::parse(QString::fromUtf8(readFileBytes(saved)), SubtitleFormat::Ass, data);
    bool found = false;
    for (const AttachedFont &font : FontEmbedding::attached(data.keptSections))
        found |=
            font.name == u"wqy-microhei_0.ttc"_qs && font.bytes == readFileBytes(TestFonts::wqy);
    EXPECT_TRUE(found);
}

// "-o -": the script, fonts and all, on standard output, and nothing else there.
TEST_F(FontsCommand, embedWritesTheScriptToStandardOutput)
{
    const CommandRun result = run({u"embed"_qs, script(), u"-o"_qs, u"-"_qs});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    ASSERT_TRUE(result.out.startsWith(u"[Script Info]")) << result.out.left(200).toStdString();
    SubtitleData data;
    SubtitleFile::parse(result.out, SubtitleFormat::Ass, data);
    EXPECT_EQ(FontEmbedding::attached(data.keptSections).size(), 5);
    EXPECT_EQ(data.array.size(), 8);
}

// With a prefix the subsets and the script's font names take it together.
TEST_F(FontsCommand, embedWithAPrefixRenamesTheFontsAndTheScript)
{
    const QString saved = dir.filePath(u"renamed.ass"_qs);
    const CommandRun result =
        run({u"embed"_qs, script(), u"-o"_qs, saved, u"--prefix"_qs, u"CL-"_qs});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    SubtitleData data;
    SubtitleFile::parse(QString::fromUtf8(readFileBytes(saved)), SubtitleFormat::Ass, data);
    ASSERT_EQ(data.arraStyle.size(), 3);
    EXPECT_TRUE(data.arraStyle.at(0).value.startsWith(u",CL-文泉驿微米黑,"));
    EXPECT_TRUE(data.arraStyle.at(2).value.startsWith(u",@CL-Noto Sans CJK SC,"));
    EXPECT_EQ(data.array.at(3).SubtitleString(), u"{\\fnCL-DejaVu Sans}AVAWA To 中"_qs);
    // Nobody has this font: its name stays as the script spells it.
    EXPECT_EQ(data.array.at(6).SubtitleString(), u"{\\fnNo Such Font 123}abc"_qs);
    EXPECT_EQ(FontEmbedding::attached(data.keptSections).size(), 5);
}

struct BadCall
{
    const char *name;
    QStringList arguments; // FILE stands for the script
    int exitCode;
};

class FontsCommandBadCall : public FontsCommand, public testing::WithParamInterface<BadCall>
{
};

TEST_P(FontsCommandBadCall, saysWhyOnOneLine)
{
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(u"FILE"_qs, script());
    arguments.replaceInStrings(u"DIR"_qs, out());
    const CommandRun result = run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(u"cueline: "_qs)) << result.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out()));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FontsCommandBadCall,
    testing::Values(
        BadCall{"unknownCommand", {u"shrink"_qs, u"FILE"_qs}, 2},
        BadCall{"embedWithoutOutput", {u"embed"_qs, u"FILE"_qs}, 2},
        BadCall{"prefixWithWhole",
                {u"embed"_qs, u"FILE"_qs, u"-o"_qs, u"DIR.ass"_qs, u"--whole"_qs, u"--prefix"_qs,
                 u"CL"_qs},
                2},
        BadCall{"prefixNotForAName",
                {u"embed"_qs, u"FILE"_qs, u"-o"_qs, u"DIR.ass"_qs, u"--prefix"_qs, u"前缀"_qs},
                2},
        BadCall{
            "jsonBesideTheScript", {u"embed"_qs, u"FILE"_qs, u"-o"_qs, u"-"_qs, u"--json"_qs}, 2},
        BadCall{"embedIntoSrt", {u"embed"_qs, u"FILE"_qs, u"-o"_qs, u"DIR.srt"_qs}, 2},
        BadCall{
            "wholeIsForEmbed", {u"subset"_qs, u"FILE"_qs, u"-o"_qs, u"DIR"_qs, u"--whole"_qs}, 2},
        BadCall{"noFile", {u"check"_qs}, 2},
        BadCall{"collectWithoutOutput", {u"collect"_qs, u"FILE"_qs}, 2},
        BadCall{"checkWithOutput", {u"check"_qs, u"FILE"_qs, u"-o"_qs, u"DIR"_qs}, 2},
        BadCall{
            "strictIsForCheck", {u"subset"_qs, u"FILE"_qs, u"-o"_qs, u"DIR"_qs, u"--strict"_qs}, 2},
        BadCall{"unknownOption", {u"check"_qs, u"FILE"_qs, u"--fast"_qs}, 2},
        BadCall{"missingScript", {u"check"_qs, u"/nonexistent/a.ass"_qs}, 1},
        BadCall{"scriptIsAFolder", {u"subset"_qs, u"/tmp"_qs, u"-o"_qs, u"DIR"_qs}, 1}),
    [](const testing::TestParamInfo<BadCall> &info) { return std::string(info.param.name); });

} // namespace
