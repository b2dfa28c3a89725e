// `cueline convert` to and from WebVTT, BCC, LRC and TTML: what the output format
// loses is warned of on standard error before it is written, a file of these
// formats that does not parse is refused with the row or JSON path, and an LRC
// input's last line lasts --lrc-last-duration.
#include "support/testenvironment.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Result
{
    int exitCode = -1;
    QString err;
};

Result cueline(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CUELINE_BIN_DIR "/cueline"), arguments);
    Result run;
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitCode();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const char script[] = "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
                      "Format: Name, Fontname, Fontsize\r\nStyle: Default,Arial,20\r\n"
                      "Style: Top,Arial,20\r\n\r\n[Events]\r\n"
                      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                      "Effect, Text\r\n"
                      "Dialogue: 0,0:00:01.00,0:00:02.00,Top,,0,0,0,,{\\pos(10,10)\\i1}一\r\n"
                      "Comment: 0,0:00:02.00,0:00:03.00,Default,,0,0,0,,备注\r\n"
                      "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,二\r\n";

class DeliveryConvert : public testing::Test
{
protected:
    QString write(const char *name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString path(const char *name) { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder;
};

} // namespace

TEST_F(DeliveryConvert, WarnsOfWhatTheOutputCannotHoldAndWritesIt)
{
    const QString input = write("in.ass", script);
    const std::pair<const char *, const char16_t *> cases[] = {
        {"out.lrc", u"警告：保存为 LRC 歌词 将丢失：1 条注释行、样式、位置、2 个特效标签。"},
        {"out.bcc", u"警告：保存为 B站字幕 (BCC) 将丢失：1 条注释行、样式、位置、2 个特效标签。"},
        {"out.srt", u"警告：保存为 SRT 将丢失：1 条注释行、样式。"},
        // The \pos becomes the cue's position and line.
        {"out.vtt", u"警告：保存为 WebVTT 将丢失：样式。"},
    };
    for (const auto &[output, warning] : cases) {
        SCOPED_TRACE(output);
        const Result run = cueline({u"convert"_qs, input, u"-o"_qs, path(output)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf16(warning))) << run.err.toStdString();
        EXPECT_TRUE(QFile::exists(path(output)));
    }
    const Result ass = cueline({u"convert"_qs, input, u"-o"_qs, path("out.ass")});
    EXPECT_TRUE(ass.err.isEmpty()) << ass.err.toStdString();
}

TEST_F(DeliveryConvert, RefusesAFileThatDoesNotParseWithWhereAndWritesNothing)
{
    const std::pair<const char *, const char16_t *> cases[] = {
        {"bad.bcc", u"body[1].to："},
        {"bad.vtt", u"第 6 行："},
        {"bad.lrc", u"未找到字幕行"},
        {"bad.ttml", u"第 2 行："},
    };
    write("bad.bcc",
          "{\"body\":[{\"from\":1,\"to\":2,\"content\":\"a\"},{\"from\":1,\"content\":\"b\"}]}");
    write("bad.vtt", "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\n\n1:2 --> 3:4\nB\n");
    write("bad.lrc", "[ti:没有时间]\n只是文字\n");
    write("bad.ttml", "<tt>\n<p begin=\"1s\">a</p></tt>\n");
    for (const auto &[name, where] : cases) {
        SCOPED_TRACE(name);
        const Result run = cueline({u"convert"_qs, path(name), u"-o"_qs, path("out.srt")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf16(where))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("out.srt")));
    }
}

TEST_F(DeliveryConvert, SwappedBccTimesAreReadWithAWarning)
{
    const QString input =
        write("swapped.bcc", "{\"body\":[{\"from\":3,\"to\":1,\"content\":\"a\"}]}");
    const Result run = cueline({u"convert"_qs, input, u"-o"_qs, path("out.srt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(u"body[0]：from 晚于 to，已对调"_qs)) << run.err.toStdString();
    EXPECT_TRUE(readFileBytes(path("out.srt")).contains("00:00:01,000 --> 00:00:03,000"));
}

TEST_F(DeliveryConvert, LrcLastLineLastsTheGivenSeconds)
{
    const QString input = write("song.lrc", "[00:01.00]一\n[00:02.50]二\n");
    const std::pair<const char *, const char *> cases[] = {
        {nullptr, "00:00:02,500 --> 00:00:07,500"}, {"1.25", "00:00:02,500 --> 00:00:03,750"}};
    for (const auto &[seconds, lastCue] : cases) {
        QStringList arguments{u"convert"_qs, input, u"-o"_qs, path("song.srt")};
        if (seconds)
            arguments << u"--lrc-last-duration"_qs << QString::fromLatin1(seconds);
        EXPECT_EQ(cueline(arguments).exitCode, 0);
        const QByteArray srt = readFileBytes(path("song.srt"));
        EXPECT_TRUE(srt.contains("00:00:01,000 --> 00:00:02,500")) << srt.toStdString();
        EXPECT_TRUE(srt.contains(lastCue)) << srt.toStdString();
    }
}
