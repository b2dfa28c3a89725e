// The files Cueline writes, read by the programs people play them with: every corpus
// file (when the corpus is there) and every file of the project's own fixtures
// converted to SRT is read by ffmpeg, and converted to ASS by libass, with the lines
// Cueline holds; GBK and Big5 outputs decode back to the same text.
// The tests skip where ffmpeg or the libass probe is missing.
#include "formats/assformat.h"
#include "formats/openedsubtitle.h"
#include "formats/srttags.h"
#include "formats/subtitlefile.h"
#include "formats/textdecoding.h"
#include "support/testenvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int toolTimeoutMs = 60000;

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
    if (!process.waitForFinished(toolTimeoutMs)) {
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

Output cueline(const QStringList &arguments)
{
    return run(QStringLiteral(CUELINE_BIN_DIR "/cueline"), arguments);
}

SubtitleFormat formatOfPath(const QString &path)
{
    return subtitleFormatOfName(path).value_or(SubtitleFormat::Ass);
}

// The lines `cueline convert` starts from: the file read as the editor reads it.
SubtitleData readAsCuelineDoes(const QString &path)
{
    return readSubtitleFile(path).data;
}

// Line breaks as LF, without blanks at either end: how players show a text. Empty
// rows go too: an SRT cue cannot hold one (it would end the cue), so ffmpeg, reading
// a text that had one, keeps the cue and drops the row.
QString shown(QString text)
{
    text.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
    while (text.contains(u"\n\n"_qs))
        text.replace(u"\n\n"_qs, u"\n"_qs);
    return text.trimmed();
}

// The cues of an SRT text as ffmpeg writes it, each as its time row, LF and its
// text: "N", the time row, the text, an empty row. A text may hold empty rows itself,
// so a cue ends only where the next number and time row follow.
QStringList cues(const QString &srt)
{
    const QStringList rows = srt.split(u'\n');
    QStringList found;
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
        found.append(timeRow + u'\n' + shown(text.join(u'\n')));
    }
    return found;
}

// The cues of |srtPath| as ffmpeg's demuxer finds them, the format left to ffmpeg,
// in ffmpeg's order (by start time).
Output ffmpegCues(const QString &srtPath, QStringList *found)
{
    Output result =
        run(u"ffmpeg"_qs, {u"-nostdin"_qs, u"-v"_qs, u"error"_qs, u"-i"_qs, srtPath, u"-map"_qs,
                           u"0:s:0"_qs, u"-c:s"_qs, u"copy"_qs, u"-f"_qs, u"srt"_qs, u"-"_qs});
    *found = cues(QString::fromUtf8(result.out));
    return result;
}

struct LibassReading
{
    QStringList styles;
    QStringList events;     // "STYLE<TAB>TEXT"
    QStringList everything; // the header, every style field, every event field
};

Output libassReading(const QString &assPath, LibassReading *reading)
{
    Output result = run(QStringLiteral(CUELINE_BIN_DIR "/assprobe"), {assPath});
    for (const QString &row : QString::fromUtf8(result.out).split(u'\n')) {
        if (row.startsWith(u"style "))
            reading->styles.append(row.mid(6));
        else if (row.startsWith(u"event "))
            reading->events.append(row.mid(6));
        if (row.startsWith(u"header ") || row.startsWith(u"stylefields ") ||
            row.startsWith(u"eventfields "))
            reading->everything.append(row);
    }
    return result;
}

// Reports the count and then each text that differs, rather than two whole lists.
void expectSameTexts(const QStringList &peer, const QStringList &ours)
{
    EXPECT_EQ(peer.size(), ours.size()) << "first texts: peer \"" << peer.value(0).toStdString()
                                        << "\", ours \"" << ours.value(0).toStdString() << '"';
    int reported = 0;
    for (qsizetype i = 0; i < qMin(peer.size(), ours.size()) && reported < 3; ++i) {
        if (peer.at(i) != ours.at(i)) {
            ADD_FAILURE() << "text " << i + 1 << ": peer \"" << peer.at(i).toStdString()
                          << "\", ours \"" << ours.at(i).toStdString() << '"';
            ++reported;
        }
    }
}

// A cue as compared: "start --> end", LF, the text shown. A cue that ends before it
// starts has no duration for ffmpeg, which then writes some other end: its end is "?".
QString cueKey(const QString &start, const QString &end, const QString &text)
{
    return start + u" --> "_qs + (end < start ? u"?"_qs : end) + u'\n' + text;
}

// The cues ffmpeg makes of the SRT file of |lines|, sorted: ffmpeg orders them by
// start (file order among equal starts), drops a cue equal to the one before it
// (same times and text) and leaves out cues that show no text.
QStringList cuesAsFfmpegKeepsThem(const LineList &lines)
{
    QList<std::pair<QString, QString>> kept; // start, key
    for (const SubtitleModel &line : lines) {
        const QString text = shown(line.SubtitleString());
        if (text.isEmpty())
            continue;
        const QString start = line.FromTime().replace(u'.', u',');
        kept.append({start, cueKey(start, line.ToTime().replace(u'.', u','), text)});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    QStringList cues;
    for (const auto &entry : kept)
        cues.append(entry.second);
    cues.sort();
    return cues;
}

// ffmpeg's cues ("start --> end\ntext") as keys, sorted; an end ffmpeg made up for
// a cue of ours that ends before it starts becomes "?".
QStringList peerKeys(const QStringList &cues, const QStringList &expected)
{
    QStringList keys;
    for (const QString &cue : cues) {
        const QString start = cue.section(u" --> "_qs, 0, 0);
        const QString rest = cue.section(u" --> "_qs, 1);
        const QString end = rest.section(u'\n', 0, 0);
        const QString text = rest.section(u'\n', 1);
        const QString unknownEnd = start + u" --> ?\n"_qs + text;
        keys.append(expected.contains(unknownEnd) ? unknownEnd : cueKey(start, end, text));
    }
    keys.sort();
    return keys;
}

class Interop : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"ffmpeg"_qs).isEmpty())
            GTEST_SKIP() << "ffmpeg is not on PATH";
        if (!QFileInfo(QStringLiteral(CUELINE_BIN_DIR "/assprobe")).isExecutable())
            GTEST_SKIP() << "built without libass";
    }

    QString converted(const QString &input, const QString &format,
                      const QString &encoding = u"utf-8"_qs)
    {
        const QString output =
            folder.filePath(QFileInfo(input).completeBaseName() + u'.' + encoding + u'.' + format);
        const Output result =
            cueline({u"convert"_qs, input, u"-o"_qs, output, u"--encoding"_qs, encoding});
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return output;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(Interop, FfmpegReadsEveryConvertedSrtWithTheSameCues)
{
    for (const QString &input : subtitleTestFiles()) {
        SCOPED_TRACE(QFileInfo(input).fileName().toStdString());
        SubtitleData ours = readAsCuelineDoes(input);
        // SRT has no comments: the writer leaves comment lines out.
        ours.array.removeIf([](const SubtitleModel &line) { return line.isComment(); });
        const QString output = converted(input, u"srt"_qs);
        QStringList read;
        const Output result = ffmpegCues(output, &read);
        // A file without cues (its rows were all skipped) is no subtitle to ffmpeg.
        if (ours.array.isEmpty() && readFileBytes(output).isEmpty())
            continue;
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QStringList expected = cuesAsFfmpegKeepsThem(ours.array);
        expectSameTexts(peerKeys(read, expected), expected);
    }
}

TEST_F(Interop, LibassReadsEveryConvertedAssWithTheSameEventsAndStyles)
{
    for (const QString &input : subtitleTestFiles()) {
        SCOPED_TRACE(QFileInfo(input).fileName().toStdString());
        SubtitleData ours = readAsCuelineDoes(input);
        if (formatOfPath(input) ==
            SubtitleFormat::Srt) // the style `cueline convert` gives an SRT file
            ours.arraStyle.append({u"Default"_qs, QString()});
        const QString output = converted(input, u"ass"_qs);
        LibassReading reading;
        const Output result = libassReading(output, &reading);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        // An event naming no style of the script gets libass's fallback style.
        QStringList events;
        for (const SubtitleModel &line : ours.array) {
            if (line.isComment()) // libass reads no comment rows
                continue;
            const bool known =
                std::any_of(ours.arraStyle.begin(), ours.arraStyle.end(),
                            [&](const StyleEntry &style) { return style.key == line.StyleName(); });
            // SRT's tags are written as override blocks, which libass reads as such.
            const QString text = ours.textMarkup == TextMarkup::Srt
                                     ? SrtTags::toOverrideBlocks(line.SubtitleString())
                                     : line.SubtitleString();
            events.append((known ? line.StyleName() : u"?"_qs) + u'\t' +
                          AssFormat::getFormatAssSub(text));
        }
        QStringList read = reading.events;
        for (qsizetype i = 0; i < read.size() && i < events.size(); ++i) {
            if (events.at(i).startsWith(u"?\t"))
                read[i] = u"?"_qs + read.at(i).mid(read.at(i).indexOf(u'\t'));
        }
        expectSameTexts(read, events);
        for (const StyleEntry &style : ours.arraStyle)
            EXPECT_TRUE(reading.styles.contains(style.key)) << style.key.toStdString();
    }
}

// ASS files whose round trip libass reads otherwise on purpose: Cueline reads them
// by rules that keep more than libass does.
const QHash<QString, const char *> assReadDifferently = {
    {u"androidx_ass_colon_hundredths_reduced_format.ass"_qs,
     "times written 0:00:04:56 are 4.56 s; libass reads the colon as the end of the time"},
    {u"androidx_ass_utf16be_bom.ass"_qs, "a time written 0:00:04:56 is 4.56 s"},
    {u"androidx_ass_utf16le_bom_crlf.ass"_qs, "a time written 0:00:04:56 is 4.56 s"},
    {u"androidx_ass_invalid_timecodes.ass"_qs,
     "rows whose times are no times are skipped; libass reads them as 0"},
    {u"gaupol_ass_negative_times.ass"_qs, "a negative time is 0:00:00.00"},
    {u"astisub_v4_cr_only_line_ends.ssa"_qs,
     "a three-digit fraction is read as meant (03.766 is 3.766 s); libass reads 766 "
     "hundredths"},
    {u"gaupol_v4_negative_times.ssa"_qs, "a negative time is 0:00:00.00"},
    {u"keptvalues.ass"_qs,
     "a time written 0:00:04:56 is 4.56 s, and a negative time is 0:00:00.00"},
};

// What libass reads of a script, less what the writer writes itself on purpose:
// Timer (always 100.0000, the same speed as a missing one); event texts trimmed, as
// the editor keeps them.
// SSA v4 styles are rewritten by the standard mapping (TertiaryColour as the outline
// colour, AlphaLevel dropped); libass reads an SSA script's styles by rules of its
// own (the outline in BackColour, AlphaLevel on every colour, a half-transparent
// shadow), so their fields are compared only for v4+ scripts.
QStringList comparable(const QStringList &everything, bool ssa)
{
    QStringList rows;
    for (const QString &row : everything) {
        if (ssa && row.startsWith(u"stylefields "))
            continue;
        QStringList fields = row.split(u'\t');
        if (row.startsWith(u"header ")) {
            fields[2] = u"-"_qs;
        } else if (row.startsWith(u"eventfields ")) {
            fields.last() = fields.last().trimmed();
        }
        rows.append(fields.join(u'\t'));
    }
    return rows;
}

// The rows of an ASS text that stay as text through a round trip: [Script Info]
// comment rows and rows outside the ones the writer writes itself, other sections.
QStringList keptRows(const SubtitleData &data)
{
    QStringList rows = data.scriptInfo.commentRows;
    for (const ScriptInfoRow &row : data.scriptInfo.otherRows)
        rows.append(row.key + u": "_qs + row.value);
    for (const KeptSection &section : data.keptSections)
        rows.append(section.rows);
    return rows;
}

TEST_F(Interop, AssRoundTripKeepsWhatLibassReadsAndTheRowsItKeeps)
{
    for (const QString &input : subtitleTestFiles()) {
        if (subtitleFormatOfName(input) == SubtitleFormat::Srt)
            continue;
        const QString name = QFileInfo(input).fileName();
        SCOPED_TRACE(name.toStdString());
        // libass reads UTF-8: it gets the original as Cueline decodes it.
        const DecodedText decoded = decodeSubtitleBytes(readFileBytes(input));
        if (!decoded.ok)
            continue;
        const QString original = folder.filePath(name + u".original.ass"_qs);
        QFile file(original);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(decoded.text.toUtf8());
        file.close();
        LibassReading before;
        if (!libassReading(original, &before).ok)
            continue;
        const QString output = converted(input, u"ass"_qs);
        LibassReading after;
        ASSERT_TRUE(libassReading(output, &after).ok);
        if (!assReadDifferently.contains(name)) {
            const bool ssa = decoded.text.contains(u"[V4 Styles]"_qs, Qt::CaseInsensitive);
            expectSameTexts(comparable(before.everything, ssa), comparable(after.everything, ssa));
        }

        SubtitleData read;
        AssFormat::parseASS(decoded.text, read);
        const QString written = QString::fromUtf8(readFileBytes(output));
        QStringList writtenRows = written.split(u"\r\n"_qs);
        for (const QString &row : keptRows(read))
            EXPECT_TRUE(writtenRows.contains(row)) << row.toStdString();
        const auto comments = [](const QStringList &rows) {
            return std::count_if(rows.begin(), rows.end(), [](const QString &row) {
                return row.trimmed().startsWith(u"Comment:");
            });
        };
        QString originalText = decoded.text;
        originalText.replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n');
        EXPECT_EQ(comments(writtenRows), comments(originalText.split(u'\n')));
    }
}

struct LegacyOutputCase
{
    const char *input;    // under the corpus, or under the fixtures for "fixtures/..."
    const char *encoding; // cueline's name
    const char *iconvName;
    bool asAss;
};

TEST_F(Interop, GbkAndBig5OutputsDecodeBackToTheSameText)
{
    std::vector<LegacyOutputCase> cases = {
        {"fixtures/encodings/zh_hans_gbk.srt", "gbk", "GBK", true},
        {"fixtures/encodings/zh_hans_gbk_v4_noeol.ssa", "gbk", "GBK", true},
        {"fixtures/encodings/zh_hant_big5.srt", "big5", "BIG5", false},
        {"fixtures/encodings/zh_hans_gb18030.srt", "gb18030", "GB18030", true},
    };
    const std::vector<LegacyOutputCase> corpusCases = {
        {"encodings/aspasia_zh_gbk_tiny.srt", "gbk", "GBK", true},
        {"encodings/ums_zh_hans_gb18030_gaps_crlf.srt", "gbk", "GBK", true},
        // SRT only: an SRT file converted to ASS gets the default style, whose font
        // name 微软雅黑 has simplified characters that Big5 lacks.
        {"encodings/ums_zh_hant_big5_bad_numbering_crlf.srt", "big5", "BIG5", false},
        // GB18030: its texts hold ♪, which GBK lacks.
        {"ass/csf_zh_en_blade_runner_bilingual_4styles_utf8bom.ass", "gb18030", "GB18030", true},
    };
    if (hasCorpus())
        cases.insert(cases.end(), corpusCases.begin(), corpusCases.end());
    for (const auto &c : cases) {
        for (const QString format : {u"srt"_qs, u"ass"_qs}) {
            if (format == u"ass" && !c.asAss)
                continue;
            SCOPED_TRACE(std::string(c.input) + " as " + c.encoding + " " + format.toStdString());
            const QString name = QString::fromLatin1(c.input);
            const QString input =
                name.startsWith(u"fixtures/") ? fixturePath(name.mid(9)) : corpusPath(name);
            const QString encoding = QString::fromLatin1(c.encoding);
            const QString utf8Path = converted(input, format);
            const QByteArray utf8 = readFileBytes(utf8Path);
            const QString legacy = converted(input, format, encoding);
            ASSERT_FALSE(utf8.isEmpty());

            // Another decoder gives the very text the UTF-8 output holds.
            const Output iconv = run(u"iconv"_qs, {u"-f"_qs, QString::fromLatin1(c.iconvName),
                                                   u"-t"_qs, u"UTF-8"_qs, legacy});
            EXPECT_TRUE(iconv.ok) << iconv.error.toStdString();
            EXPECT_TRUE(iconv.out == utf8);

            // Cueline detects the encoding of its own output and reads from it what it
            // reads from the UTF-8 output.
            const QString back = folder.filePath(u"back."_qs + format);
            const QString backFromUtf8 = folder.filePath(u"back-utf8."_qs + format);
            ASSERT_TRUE(cueline({u"convert"_qs, legacy, u"-o"_qs, back}).ok);
            ASSERT_TRUE(cueline({u"convert"_qs, utf8Path, u"-o"_qs, backFromUtf8}).ok);
            EXPECT_TRUE(readFileBytes(back) == readFileBytes(backFromUtf8));

            // ffmpeg told the encoding decodes the same cues.
            if (format == u"srt") {
                const QStringList common{u"-nostdin"_qs, u"-v"_qs, u"error"_qs};
                const Output fromLegacy =
                    run(u"ffmpeg"_qs,
                        common + QStringList{u"-sub_charenc"_qs, encoding.toUpper(), u"-i"_qs,
                                             legacy, u"-f"_qs, u"srt"_qs, u"-"_qs});
                const Output fromUtf8 =
                    run(u"ffmpeg"_qs,
                        common + QStringList{u"-i"_qs, utf8Path, u"-f"_qs, u"srt"_qs, u"-"_qs});
                EXPECT_TRUE(fromLegacy.ok) << fromLegacy.error.toStdString();
                EXPECT_FALSE(fromLegacy.out.isEmpty());
                EXPECT_TRUE(fromLegacy.out == fromUtf8.out);
            }
        }
    }
}
