// WebVTT and LRC files Cueline writes, read by ffmpeg: every corpus file converted
// to .vtt and to .lrc gives ffmpeg the same cues at the same times (to the
// millisecond in WebVTT, the centisecond in LRC); and a WebVTT file ffmpeg writes
// gives Cueline the cues ffmpeg itself reads from it. The tests skip where ffmpeg or
// the corpus is missing.
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"
#include "formats/textruns.h"
#include "model/timecode.h"
#include "support/testenvironment.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Output
{
    bool ok = false;
    QByteArray out;
    QString error;
};

Output run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Output result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        result.error = u"no end within a minute"_qs;
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.error = QString::fromUtf8(process.readAllStandardError());
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

struct Cue
{
    qint64 from;
    qint64 to;
    QString text; // rows joined by LF, tags left out

    friend bool operator==(const Cue &, const Cue &) = default;
    friend auto operator<=>(const Cue &a, const Cue &b)
    {
        return std::tie(a.from, a.to) <=> std::tie(b.from, b.to);
    }
};

qint64 srtMs(QStringView time)
{
    return TimeCode::convertStringTosmTime(time.trimmed());
}

// The cues of the SRT text ffmpeg writes: "N", the time row, the text, an empty row;
// a cue ends only where the next number and time row follow.
QList<Cue> srtCues(const QString &srt)
{
    const QStringList rows = srt.split(u'\n');
    QList<Cue> found;
    const auto startsCue = [&rows](qsizetype i, qsizetype number) {
        return i + 1 < rows.size() && rows.at(i) == QString::number(number) &&
               rows.at(i + 1).contains(u" --> ");
    };
    qsizetype i = 0;
    while (startsCue(i, found.size() + 1)) {
        const QString timeRow = rows.at(i + 1);
        i += 2;
        QStringList text;
        while (i < rows.size() && !(rows.at(i).isEmpty() && startsCue(i + 1, found.size() + 2)))
            text.append(rows.at(i++));
        ++i;
        found.append({srtMs(timeRow.section(u" --> "_qs, 0, 0)),
                      srtMs(timeRow.section(u" --> "_qs, 1)),
                      plainTextOf(text.join(u'\n'), TextMarkup::Srt).trimmed()});
    }
    return found;
}

// What ffmpeg reads from |path|, the format left to ffmpeg, written as SRT.
Output ffmpegCues(const QString &path, QList<Cue> *cues)
{
    Output result = run(u"ffmpeg"_qs, {u"-nostdin"_qs, u"-v"_qs, u"error"_qs, u"-i"_qs, path,
                                       u"-f"_qs, u"srt"_qs, u"-"_qs});
    *cues = srtCues(QString::fromUtf8(result.out));
    return result;
}

SubtitleData readAsCuelineDoes(const QString &path)
{
    return readSubtitleBytes(readFileBytes(path), subtitleFormatOfName(path)).data;
}

// The lines that show text, as cues, in the order of their starts: comments and
// lines without text are no cue in either format; a line that ends before it starts
// is written lasting no time.
QList<Cue> shownCues(const SubtitleData &data)
{
    QList<Cue> cues;
    for (const SubtitleModel &line : data.array) {
        const QString text = plainTextOf(line.SubtitleString(), data.textMarkup).trimmed();
        const qint64 from = srtMs(line.FromTime());
        const qint64 to = std::max(from, srtMs(line.ToTime()));
        if (!line.isComment() && !text.isEmpty())
            cues.append({from, to, text});
    }
    std::stable_sort(cues.begin(), cues.end(),
                     [](const Cue &a, const Cue &b) { return a.from < b.from; });
    return cues;
}

// The cues of a file Cueline wrote that show text, as ffmpeg passes them on: of
// WebVTT it drops a cue whose times and text, as written, equal those of the one
// before it (a cue without text in between counts).
QList<Cue> cuesOfWrittenFile(const QString &path, SubtitleFormat format,
                             QList<qsizetype> *skippedRows = nullptr)
{
    SubtitleData data;
    SubtitleFile::parse(QString::fromUtf8(readFileBytes(path)), format, data, skippedRows);
    QList<Cue> cues;
    for (const SubtitleModel &line : data.array) {
        if (!line.isComment())
            cues.append({srtMs(line.FromTime()), srtMs(line.ToTime()), line.SubtitleString()});
    }
    std::stable_sort(cues.begin(), cues.end(),
                     [](const Cue &a, const Cue &b) { return a.from < b.from; });
    if (format == SubtitleFormat::WebVtt)
        cues.erase(std::unique(cues.begin(), cues.end()), cues.end());
    cues.removeIf([&data](const Cue &cue) {
        return plainTextOf(cue.text, data.textMarkup).trimmed().isEmpty();
    });
    return cues;
}

// The rows of an LRC file Cueline wrote (one stamp a row), as ffmpeg passes them
// on: in time order, each lasting until the next row's stamp, one equal to the row
// before it in time, length and text dropped, then those without text left out.
QList<Cue> lrcRowsAsFfmpegPassesThem(const QString &path)
{
    QList<Cue> rows;
    for (const QString &row : QString::fromUtf8(readFileBytes(path)).split(u'\n')) {
        const qsizetype close = row.indexOf(u']');
        const qsizetype colon = row.indexOf(u':');
        if (!row.startsWith(u'[') || row.size() < 2 || !row.at(1).isDigit() || close < 0)
            continue;
        const qint64 ms =
            (row.sliced(1, colon - 1).toInt() * 60 + row.sliced(colon + 1, 2).toInt()) * 1000 +
            row.sliced(colon + 4, 2).toInt() * 10;
        rows.append({ms, ms, row.sliced(close + 1)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Cue &a, const Cue &b) { return a.from < b.from; });
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        rows[i].to = rows.at(i + 1).from;
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([](const Cue &cue) { return cue.text.isEmpty(); });
    return rows;
}

qint64 centiseconds(qint64 ms)
{
    return (ms + 5) / 10 * 10;
}

void expectSameTimes(QList<Cue> peer, QList<Cue> ours, bool withEnds = true)
{
    std::stable_sort(peer.begin(), peer.end());
    std::stable_sort(ours.begin(), ours.end());
    ASSERT_EQ(peer.size(), ours.size());
    int reported = 0;
    for (qsizetype i = 0; i < ours.size() && reported < 3; ++i) {
        if (peer.at(i).from != ours.at(i).from || (withEnds && peer.at(i).to != ours.at(i).to)) {
            ADD_FAILURE() << "cue " << i + 1 << ": ffmpeg " << peer.at(i).from << "-"
                          << peer.at(i).to << ", ours " << ours.at(i).from << "-" << ours.at(i).to
                          << " \"" << ours.at(i).text.toStdString() << '"';
            ++reported;
        }
    }
}

class VttLrcPeers : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"ffmpeg"_qs).isEmpty())
            GTEST_SKIP() << "ffmpeg is not on PATH";
        if (!hasCorpus())
            GTEST_SKIP() << "the corpus (../shared/corpus) is not there";
    }

    QString converted(const QString &input, const QString &extension)
    {
        const QString output =
            folder.filePath(QFileInfo(input).completeBaseName() + u'.' + extension);
        const Output result = run(QStringLiteral(CUELINE_BIN_DIR "/cueline"),
                                  {u"convert"_qs, input, u"-o"_qs, output});
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return output;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(VttLrcPeers, FfmpegReadsEveryCorpusFileConvertedToWebVttWithTheSameCues)
{
    for (const QString &input : corpusSubtitleFiles()) {
        SCOPED_TRACE(QFileInfo(input).fileName().toStdString());
        const QList<Cue> ours = shownCues(readAsCuelineDoes(input));
        const QString vtt = converted(input, u"vtt"_qs);
        QList<Cue> read;
        const Output result = ffmpegCues(vtt, &read);
        ASSERT_TRUE(result.ok || ours.isEmpty()) << result.error.toStdString();
        read.removeIf([](const Cue &cue) { return cue.text.isEmpty(); });
        QList<Cue> written = cuesOfWrittenFile(vtt, SubtitleFormat::WebVtt);
        expectSameTimes(read, written);
        // ffmpeg dropped only repeated cues: every line is there.
        for (const Cue &cue : ours) {
            EXPECT_TRUE(std::any_of(
                written.begin(), written.end(),
                [&cue](const Cue &found) { return found.from == cue.from && found.to == cue.to; }))
                << cue.from << " " << cue.text.toStdString();
        }
    }
}

TEST_F(VttLrcPeers, FfmpegReadsEveryCorpusFileConvertedToLrcWithTheSameCues)
{
    for (const QString &input : corpusSubtitleFiles()) {
        SCOPED_TRACE(QFileInfo(input).fileName().toStdString());
        const QList<Cue> ours = shownCues(readAsCuelineDoes(input));
        const QString lrc = converted(input, u"lrc"_qs);
        QList<Cue> read;
        const Output result = ffmpegCues(lrc, &read);
        ASSERT_TRUE(result.ok || ours.isEmpty()) << result.error.toStdString();
        // The empty rows that end a line before a gap are cues of nothing to ffmpeg.
        read.removeIf([](const Cue &cue) { return cue.text.isEmpty(); });
        // ffmpeg ends a line at the next stamp even when that is at the same time, so
        // that of two lines sung together one lasts no time; Cueline shows both until
        // the next later stamp (below).
        expectSameTimes(read, lrcRowsAsFfmpegPassesThem(lrc));
        const QList<Cue> written = cuesOfWrittenFile(lrc, SubtitleFormat::Lrc);
        // Lyrics hold a start a line, to the centisecond; a line ends where the next
        // later one starts, or earlier.
        for (qsizetype i = 0; i < ours.size(); ++i) {
            const Cue &cue = ours.at(i);
            qsizetype later = i + 1;
            while (later < ours.size() &&
                   centiseconds(ours.at(later).from) == centiseconds(cue.from))
                ++later;
            const qint64 next = later < ours.size() ? centiseconds(ours.at(later).from) : -1;
            const qint64 end = next >= 0 && (cue.to <= cue.from || next < centiseconds(cue.to))
                                   ? next
                                   : centiseconds(cue.to);
            EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                    [&](const Cue &found) {
                                        return found.from == centiseconds(cue.from) &&
                                               (found.to == end || cue.to <= cue.from);
                                    }))
                << cue.from << " " << cue.text.toStdString();
        }
    }
}

// ffmpeg's WebVTT made from the corpus's SRT files (from a script it writes the
// override tags' leftovers and drawings as text). The texts differ where ffmpeg's
// own reader does (it turns a stray "-->" into "--", keeps a "\\" of a tag): the
// times are compared.
TEST_F(VttLrcPeers, CuelineReadsTheWebVttFfmpegWritesWithTheCuesFfmpegReads)
{
    for (const QString &input : corpusSubtitleFiles()) {
        if (subtitleFormatOfName(input) != SubtitleFormat::Srt)
            continue;
        SCOPED_TRACE(QFileInfo(input).fileName().toStdString());
        const QString vtt =
            folder.filePath(QFileInfo(input).completeBaseName() + u".ffmpeg.vtt"_qs);
        const Output written = run(
            u"ffmpeg"_qs, {u"-nostdin"_qs, u"-v"_qs, u"error"_qs, u"-y"_qs, u"-i"_qs, input, vtt});
        if (!written.ok) // a file ffmpeg cannot read itself
            continue;
        QList<Cue> peer;
        ASSERT_TRUE(ffmpegCues(vtt, &peer).ok);
        peer.removeIf([](const Cue &cue) { return cue.text.isEmpty(); });
        QList<qsizetype> skipped;
        QList<Cue> ours = cuesOfWrittenFile(vtt, SubtitleFormat::WebVtt, &skipped);
        if (skipped.isEmpty()) {
            expectSameTimes(peer, ours);
            continue;
        }
        // A text that starts with an empty row ends its cue there: the rows after it
        // are no cue, and ffmpeg, reading them, loses the cues that follow as well.
        for (const Cue &cue : peer) {
            EXPECT_TRUE(std::any_of(ours.begin(), ours.end(), [&cue](const Cue &found) {
                return found.from == cue.from && found.to == cue.to;
            })) << cue.from;
        }
    }
}
