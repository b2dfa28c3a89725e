/*
 * Turns the bytes of a subtitle file into the data of a document, or into an error with no data.
 * The path runs from reading the file through decoding, choosing the format and parsing to a check
 * that the text may count as subtitles at all; the first step that fails ends it. The same check
 * also serves callers that only have text and want to know whether it is worth converting. Styles
 * are added last, so a refused file carries none.
 */
#include "openedsubtitle.h"

#include "assformat.h"
#include "files/regularfile.h"
#include "model/defaultstylesetting.h"
#include "srtformat.h"
#include "subtitlefile.h"
#include "textdecoding.h"

#include <algorithm>

namespace {

// An empty text is blank too, since all_of is true of an empty range.
bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Files that rightly hold no line: an empty one, and a script that has its
// sections but no events yet.
bool isStreamedFormat(SubtitleFormat format)
{
    // SRT and ASS are the two formats for which hasALine() has a reader that can stop after one
    // line; the others are parsed whole.
    return format == SubtitleFormat::Srt || format == SubtitleFormat::Ass;
}

// Besides a blank text: a script with its sections, and a WebVTT, BCC or TTML file
// that reads (an empty one is what those files are before any line is added). Lyrics
// without a time stamp are no lyrics.
bool mayHoldNoLines(QStringView text, SubtitleFormat format)
{
    if (isBlank(text))
        return true;
    // The name may say ASS while the text is something else, so the text itself must be recognised
    // as a script before it may lack events.
    if (format == SubtitleFormat::Ass)
        return subtitleFormatOfText(text) == SubtitleFormat::Ass;
    // Text that is not blank must show a line in these formats: prose saved as .srt is no subtitle
    // file.
    if (isStreamedFormat(format) || format == SubtitleFormat::Lrc)
        return false;
    // The parsed lines are thrown away; what counts is whether the reader refused the text.
    SubtitleData data;
    ReadOutcome outcome;
    SubtitleFile::parse(text, format, data, nullptr, &outcome);
    return outcome.ok();
}

// Asks the SRT and ASS readers for one line at most, so a long file is not read to its end just to
// learn that it has any.
bool hasALine(QStringView text, SubtitleFormat format)
{
    LineList first;
    if (format == SubtitleFormat::Srt)
        return SrtFormat::BlockReader(text, LineTexts::Borrowed).read(first, 1) > 0;
    if (format == SubtitleFormat::Ass)
        return AssFormat::ScriptReader(text, LineTexts::Borrowed).readDialogues(first, 1) > 0;
    SubtitleData data;
    SubtitleFile::parse(text, format, data);
    return !data.array.isEmpty();
}

} // namespace

bool holdsSubtitleLines(QStringView text, SubtitleFormat format)
{
    // The order saves work: a blank text or a readable WebVTT never reaches the second test, and
    // for ordinary SRT the first one ends at the first character that is no space.
    return mayHoldNoLines(text, format) || hasALine(text, format);
}

QString noSubtitleLinesReason(const QString &charsetName)
{
    const QString reason = QStringLiteral("未找到字幕行");
    if (charsetName.isEmpty())
        return reason;
    return reason + QStringLiteral("（字符集：%1）").arg(charsetName);
}

StyleList stylesAddedOnOpening(SubtitleFormat format)
{
    // Every format but ASS gets the Default style, so lines from WebVTT or lyrics have one as
    // well.
    if (format == SubtitleFormat::Ass)
        return {};
    return {StyleEntry{QStringLiteral("Default"), DefaultStyleSetting::load()}};
}

SubtitleData newSubtitleData()
{
    SubtitleData data;
    // Srt stands here for a format without styles of its own; Ass would give an empty list.
    data.arraStyle.append(stylesAddedOnOpening(SubtitleFormat::Srt));
    return data;
}

QStringList reopenCharsets()
{
    return {QStringLiteral("UTF-8"),        QStringLiteral("GB18030"),
            QStringLiteral("GBK"),          QStringLiteral("Big5"),
            QStringLiteral("Big5-HKSCS"),   QStringLiteral("UTF-16LE"),
            QStringLiteral("UTF-16BE"),     QStringLiteral("Shift_JIS"),
            QStringLiteral("EUC-KR"),       QStringLiteral("windows-1250"),
            QStringLiteral("windows-1251"), QStringLiteral("windows-1252"),
            QStringLiteral("ISO-8859-1")};
}

DecodedText decodeForOpening(const QByteArray &bytes, const QString &charset, NamedCharset use)
{
    if (charset.isEmpty())
        return decodeSubtitleBytes(bytes);
    DecodedText decoded;
    if (use == NamedCharset::Strict) {
        decoded = decodeStrictlyAs(bytes, charset.toLatin1());
    } else if (std::optional<QString> text = decodeBytesAs(bytes, charset)) {
        // When decodeBytesAs() gives nothing, text and ok stay as DecodedText initialises them,
        // and the caller sees the failure in ok.
        decoded.text = std::move(*text);
        decoded.ok = true;
    }
    // Set after both branches because the strict one replaces the whole struct, and set on failure
    // too, so a message can name the chosen set.
    decoded.charsetName = charset;
    return decoded;
}

OpenedSubtitle readSubtitleBytes(const QByteArray &bytes,
                                 std::optional<SubtitleFormat> formatByName, const QString &charset)
{
    OpenedSubtitle opened;
    DecodedText decoded = decodeForOpening(bytes, charset, NamedCharset::Lossy);
    // Taken before the check so that a failed opening still tells which character set was tried.
    opened.charsetName = decoded.charsetName;
    if (!decoded.ok) {
        opened.error =
            charset.isEmpty()
                ? QStringLiteral("无法解码（检测到的字符集：%1）。").arg(decoded.charsetName)
                : QStringLiteral("无法以 %1 解码。").arg(charset);
        opened.tryOtherEncoding = true;
        return opened;
    }
    const QString text = std::move(decoded.text);
    // Looked at only when the name does not say it: the look reads the whole text.
    opened.format = formatByName ? *formatByName : subtitleFormatOfText(text);
    QList<qsizetype> skipped;
    ReadOutcome outcome;
    SubtitleFile::parse(text, opened.format, opened.data, &skipped, &outcome);
    // Filled in before the outcome is looked at, so a refused text also reports the rows it
    // skipped.
    opened.skippedRows = SubtitleFile::skippedRowsMessage(skipped);
    opened.warnings = outcome.warnings;
    if (!outcome.ok()) {
        opened.error = outcome.error + u'。';
        // The parser may have added lines before it gave up; a fresh SubtitleData keeps the
        // promise of no data with an error.
        opened.data = SubtitleData();
        return opened;
    }
    // No lines is only an error when the format does not allow it: an empty .srt opens, one
    // holding a letter does not. A wrong character set can hide the lines, hence the offer of
    // another encoding.
    if (opened.data.array.isEmpty() && !mayHoldNoLines(text, opened.format)) {
        opened.error = noSubtitleLinesReason(opened.charsetName) + u'。';
        opened.tryOtherEncoding = true;
        opened.data = SubtitleData();
        return opened;
    }
    opened.data.arraStyle.append(stylesAddedOnOpening(opened.format));
    return opened;
}

OpenedSubtitle readSubtitleFile(const QString &path, const QString &charset)
{
    OpenedSubtitle opened;
    // A failed read has to leave its words in opened.error, as ok() looks at nothing else.
    const std::optional<QByteArray> bytes = RegularFile::read(path, &opened.error);
    if (!bytes)
        return opened;
    return readSubtitleBytes(*bytes, subtitleFormatOfName(path), charset);
}
