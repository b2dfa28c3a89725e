// Every SRT file of the corpus (when it is there) and of the project's own fixtures,
// read by Cueline and by the readers people rely on, ffmpeg and python3-srt: the same
// cues with the same texts, except in the files listed below, where Cueline reads
// otherwise on purpose. Each peer is given the text Cueline decoded, as UTF-8, so
// that only the reading is compared. The tests skip where a peer is missing.
#include "formats/srtformat.h"
#include "formats/textdecoding.h"
#include "support/testenvironment.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int toolTimeoutMs = 60000;

struct Peer
{
    const char *name;
    QString program;
    QStringList arguments; // the UTF-8 file follows
};

// The python3 that has the srt module: the system's, which python3-srt installs into,
// or the first on PATH.
QString pythonWithSrt()
{
    for (const QString &candidate :
         {u"/usr/bin/python3"_qs, QStandardPaths::findExecutable(u"python3"_qs)}) {
        if (candidate.isEmpty())
            continue;
        QProcess probe;
        probe.start(candidate, {u"-c"_qs, u"import srt"_qs});
        if (probe.waitForFinished(toolTimeoutMs) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

// python3-srt's cues, skipping what it cannot read, as a JSON list of texts.
const char *const pythonScript = R"(import json, srt, sys
text = open(sys.argv[1], encoding='utf-8').read()
print(json.dumps([cue.content for cue in srt.parse(text, ignore_errors=True)]))
)";

QByteArray run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(toolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        *error = u"no end within a minute"_qs;
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        *error = QString::fromUtf8(process.readAllStandardError());
    return process.readAllStandardOutput();
}

// A text as players show it: rows joined by LF, each without blanks at its ends,
// empty rows left out (ffmpeg drops them, python3-srt keeps them), blanks at both
// ends trimmed.
QString shown(const QString &text)
{
    QStringList rows;
    for (const QString &row : QString(text).replace(u"\r\n"_qs, u"\n"_qs).split(u'\n')) {
        for (const QString &part : row.split(u'\r')) {
            if (!part.trimmed().isEmpty())
                rows.append(part.trimmed());
        }
    }
    return rows.join(u'\n');
}

// ffmpeg writes each cue as its number, its time row, its text and an empty row; a
// cue ends only where the next number and time row follow.
QStringList ffmpegTexts(const QByteArray &output)
{
    const QStringList rows = QString::fromUtf8(output).split(u'\n');
    QStringList texts;
    const auto startsCue = [&rows](qsizetype i, qsizetype number) {
        return i + 1 < rows.size() && rows.at(i) == QString::number(number) &&
               rows.at(i + 1).contains(u" --> ");
    };
    qsizetype i = 0;
    while (startsCue(i, texts.size() + 1)) {
        i += 2;
        QStringList text;
        while (i < rows.size() && !(rows.at(i).isEmpty() && startsCue(i + 1, texts.size() + 2)))
            text.append(rows.at(i++));
        ++i;
        texts.append(shown(text.join(u'\n')));
    }
    return texts;
}

QStringList pythonTexts(const QByteArray &output)
{
    QStringList texts;
    for (const QJsonValue &text : QJsonDocument::fromJson(output).array())
        texts.append(shown(text.toString()));
    return texts;
}

// Files where Cueline's cues differ from a peer's on purpose, and why. A file not
// listed must give every peer's count and texts.
struct Difference
{
    const char *file;
    const char *peer; // "ffmpeg", "python3-srt"
    const char *reason;
};

const std::vector<Difference> differences = {
    {"androidx_srt_missing_timecode.srt", "ffmpeg",
     "cue 5's time row lacks its end time: its rows belong to no cue and are passed over (and "
     "counted as skipped), where ffmpeg adds them to the text of cue 4"},
    {"androidx_srt_no_hours_and_millis.srt", "ffmpeg",
     "a time without a fraction (00:00:02) is read as ,000, as python3-srt does; ffmpeg drops "
     "that cue"},
    {"astisub_utf16le_bom_mixed_time_forms.srt", "ffmpeg",
     "the first cue's start 00:01:39 has no fraction and is read as ,000; ffmpeg drops the cue"},
    {"pysrt_invalid_no_milliseconds.srt", "ffmpeg",
     "times without a fraction are read as ,000; ffmpeg reads no cue at all"},
    {"androidx_srt_no_hours_and_millis.srt", "python3-srt",
     "00:00,000 holds minutes and seconds only, which is no time: the cue is passed over. "
     "python3-srt takes the comma for a field separator and reads 0 h 0 min 0 s"},
    {"androidx_srt_negative_timestamps.srt", "python3-srt",
     "a negative time is read as 00:00:00,000 and its cue kept; python3-srt drops the cue"},
    {"gaupol_srt_negative_times_coordinates.srt", "python3-srt",
     "a negative time is read as 00:00:00,000 and its cue kept; python3-srt drops the cue"},
    {"clocktimetext.srt", "python3-srt",
     "a text row that opens with a clock time after an empty row (\"12:00:00 is when we "
     "meet.\") stays in the cue's text, as in ffmpeg; python3-srt drops it as unparseable"},
    {"ums_zh_hant_big5_bad_numbering_crlf.srt", "python3-srt",
     "a time row right after a text row starts a cue, as in ffmpeg; python3-srt keeps the number "
     "\" 0\" (with a blank before it) and the time row inside the text before"},
};

const char *differenceReason(const QString &file, const char *peer)
{
    for (const Difference &difference : differences) {
        if (file == QLatin1String(difference.file) && qstrcmp(peer, difference.peer) == 0)
            return difference.reason;
    }
    return nullptr;
}

// The texts of the cues a peer keeps, sorted: ffmpeg orders cues by start and both
// peers leave out cues without text.
QStringList comparable(QStringList texts)
{
    texts.removeAll(QString());
    texts.sort();
    return texts;
}

class SrtPeers : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"ffmpeg"_qs).isEmpty())
            GTEST_SKIP() << "ffmpeg is not on PATH";
    }

    // |read| gives a peer's texts of the UTF-8 file at a path, or an error.
    void compareWith(const char *peerName,
                     const std::function<QStringList(const QString &, QString *)> &read)
    {
        int compared = 0;
        for (const QString &path : subtitleTestFiles()) {
            if (!path.endsWith(u".srt"_qs, Qt::CaseInsensitive))
                continue;
            const QString file = QFileInfo(path).fileName();
            SCOPED_TRACE(file.toStdString());
            const DecodedText decoded = decodeSubtitleBytes(readFileBytes(path));
            ASSERT_TRUE(decoded.ok);
            const QString utf8Path = folder.filePath(file);
            QFile utf8(utf8Path);
            ASSERT_TRUE(utf8.open(QIODevice::WriteOnly));
            utf8.write(decoded.text.toUtf8());
            utf8.close();

            LineList lines;
            SrtFormat::parseSRT(decoded.text, lines);
            QStringList ours;
            for (const SubtitleModel &line : lines)
                ours.append(shown(line.SubtitleString()));

            QString error;
            const QStringList theirs = comparable(read(utf8Path, &error));
            const bool same = error.isEmpty() && theirs == comparable(ours);
            if (const char *reason = differenceReason(file, peerName)) {
                EXPECT_FALSE(same) << "listed as read otherwise, yet read alike: " << reason;
                continue;
            }
            ++compared;
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(theirs.size(), comparable(ours).size());
            EXPECT_EQ(theirs.join(u"\n---\n"_qs).toStdString(),
                      comparable(ours).join(u"\n---\n"_qs).toStdString());
        }
        EXPECT_GT(compared, hasCorpus() ? 30 : 10);
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(SrtPeers, everyCorpusFileAsFfmpegReadsIt)
{
    compareWith("ffmpeg", [](const QString &path, QString *error) {
        return ffmpegTexts(
            run(u"ffmpeg"_qs,
                {u"-nostdin"_qs, u"-v"_qs, u"error"_qs, u"-f"_qs, u"srt"_qs, u"-i"_qs, path,
                 u"-map"_qs, u"0:s:0"_qs, u"-c:s"_qs, u"copy"_qs, u"-f"_qs, u"srt"_qs, u"-"_qs},
                error));
    });
}

TEST_F(SrtPeers, everyCorpusFileAsPythonSrtReadsIt)
{
    const QString python = pythonWithSrt();
    if (python.isEmpty())
        GTEST_SKIP() << "python3-srt is not installed";
    compareWith("python3-srt", [&python](const QString &path, QString *error) {
        return pythonTexts(run(python, {u"-c"_qs, QString::fromUtf8(pythonScript), path}, error));
    });
}
