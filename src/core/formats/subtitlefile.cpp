/*
 * Reads decoded text into SubtitleData and writes SubtitleData out as encoded bytes, choosing the
 * reader or writer by format. SRT and ASS are read straight into the caller's data, while the
 * other four formats are read into a separate object that is merged only on success. Writing first
 * adapts the data to the target format, copying it only if something must change, then makes one
 * text and encodes it. When encoding fails, the same adapted data is searched piece by piece to
 * name the place. BCC skips that path, because its writer gives bytes itself.
 */
#include "subtitlefile.h"

#include "subtitlefilewriting.h"

#include "assformat.h"
#include "bccformat.h"
#include "srtformat.h"
#include "srttags.h"
#include "ttmlformat.h"
#include "vttformat.h"
#include "vttplacement.h"
#include "vtttags.h"

#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <future>
#include <optional>
#include <vector>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#endif

namespace SubtitleFile {

QString srtTypeName()
{
    return QStringLiteral("SRT 字幕");
}

QString assTypeName()
{
    return QStringLiteral("ASS 字幕");
}

QString typeNameOf(SubtitleFormat format)
{
    switch (format) {
    case SubtitleFormat::Srt:
        return srtTypeName();
    case SubtitleFormat::Ass:
        return assTypeName();
    case SubtitleFormat::WebVtt:
        return QStringLiteral("WebVTT 字幕");
    case SubtitleFormat::Bcc:
        return QStringLiteral("B站字幕 (BCC)");
    case SubtitleFormat::Lrc:
        return QStringLiteral("LRC 歌词");
    case SubtitleFormat::Ttml:
        return QStringLiteral("TTML 字幕");
    }
    return assTypeName();
}

SubtitleFormat formatOfTypeName(QStringView typeName)
{
    // SRT and ASS are left out of the loop because the last line settles them by content: any
    // other name holding "SRT" is SRT, and an unknown or empty name becomes ASS.
    for (SubtitleFormat format :
         {SubtitleFormat::WebVtt, SubtitleFormat::Bcc, SubtitleFormat::Lrc, SubtitleFormat::Ttml}) {
        if (typeName == typeNameOf(format))
            return format;
    }
    return typeName.contains(u"SRT") ? SubtitleFormat::Srt : SubtitleFormat::Ass;
}

namespace {

// The BCC and TTML readers take no list of skipped rows, so |skippedRows| stays as the caller
// passed it for those two.
ReadOutcome parseNewer(QStringView text, SubtitleFormat format, SubtitleData &data,
                       QList<qsizetype> *skippedRows, qint64 lrcLastDurationMs)
{
    switch (format) {
    case SubtitleFormat::WebVtt:
        return VttFormat::parse(text, data, skippedRows);
    case SubtitleFormat::Bcc:
        return BccFormat::parse(text, data);
    case SubtitleFormat::Lrc:
        return LrcFormat::parse(text, data, lrcLastDurationMs, skippedRows);
    case SubtitleFormat::Ttml:
        return TtmlFormat::parse(text, data);
    case SubtitleFormat::Srt:
    case SubtitleFormat::Ass:
        break;
    }
    return {};
}

} // namespace

void parse(QStringView text, SubtitleFormat format, SubtitleData &data,
           QList<qsizetype> *skippedRows, ReadOutcome *outcome, qint64 lrcLastDurationMs)
{
    if (format == SubtitleFormat::Srt) {
        // The SRT reader is handed only the line list, so the markup has to be set here; the ASS
        // reader gets the whole |data|.
        data.textMarkup = TextMarkup::Srt;
        SrtFormat::parseSRT(text, data.array, skippedRows);
    } else if (format == SubtitleFormat::Ass) {
        AssFormat::parseASS(text, data, skippedRows);
    } else {
        // A fresh object keeps a failed read from leaving half its lines in |data|. It starts with
        // the caller's markup, so a reader that sets none leaves that unchanged after the merge.
        SubtitleData read;
        read.textMarkup = data.textMarkup;
        ReadOutcome result = parseNewer(text, format, read, skippedRows, lrcLastDurationMs);
        if (result.ok()) {
            data.array.append(read.array);
            data.keptSections.append(read.keptSections);
            data.textMarkup = read.textMarkup;
        }
        // Moved only after ok() was asked above. For SRT and ASS |outcome| is not touched at all.
        if (outcome)
            *outcome = std::move(result);
    }
}

QString skippedRowsMessage(const QList<qsizetype> &rows)
{
    if (rows.isEmpty())
        return {};
    // The total is always given, but only the first ten rows are named: 12 skipped rows give the
    // count 12, ten numbers and "…".
    constexpr qsizetype named = 10;
    QStringList numbers;
    for (qsizetype i = 0; i < qMin(rows.size(), named); ++i)
        numbers.append(QString::number(rows.at(i)));
    const QString more = rows.size() > named ? QStringLiteral("…") : QString();
    return QStringLiteral("跳过 %1 行（第 %2%3 行）")
        .arg(rows.size())
        .arg(numbers.join(u'、'), more);
}

namespace {

const QString simplifiedDefaultFont = QStringLiteral("微软雅黑");
const QString traditionalDefaultFont = QStringLiteral("微軟正黑體");

bool isBuiltInDefault(const StyleEntry &style)
{
    // The whole value must match, so a Default style with even one field changed counts as the
    // user's own and keeps its font.
    return style.key == u"Default" && style.value == builtInDefaultStyleValue();
}

// The value starts with a comma, then the font name.
QStringView fontNameOf(const StyleEntry &style)
{
    const QStringView rest = QStringView(style.value).mid(1);
    // For ",Arial,20" this gives "Arial". Without a second comma indexOf() is -1, and left() then
    // returns all that remains.
    return rest.left(rest.indexOf(u','));
}

} // namespace

// The built-in default style names a simplified-Chinese font that Big5 cannot
// spell; a Big5 file gets its traditional counterpart instead. A font the user
// chose is the user's: it is written as chosen, or the save fails naming it.
bool spellFontsFor(OutputEncoding encoding, StyleList &styles)
{
    if (encoding != OutputEncoding::Big5)
        return false;
    bool changed = false;
    for (StyleEntry &style : styles) {
        if (isBuiltInDefault(style)) {
            // Position 1 skips the leading comma; four characters go and five come in, so the
            // later fields move along by one. The replacement goes by length and does not look at
            // the text, so simplifiedDefaultFont must stay the font that
            // builtInDefaultStyleValue() names.
            style.value.replace(1, simplifiedDefaultFont.size(), traditionalDefaultFont);
            changed = true;
        }
    }
    return changed;
}

// The texts of |lines| with SRT's tags made override blocks.
void tagsToOverrideBlocks(LineList &lines)
{
    for (SubtitleModel &line : lines) {
        if (line.SubtitleString().contains(u'<'))
            line.setSubtitleString(SrtTags::toOverrideBlocks(line.SubtitleString()));
    }
}

namespace {

bool holdsTags(const LineList &lines)
{
    // The same test as in tagsToOverrideBlocks(), so writtenFor() copies the data only when that
    // function would have a text to convert.
    return std::any_of(lines.cbegin(), lines.cend(), [](const SubtitleModel &line) {
        return line.SubtitleString().contains(u'<');
    });
}

// |data| as |format| writes it in |encoding|: fonts spelt for the encoding and, in
// ASS, SRT's tags made override blocks. The lines are shared unless that changes them.
// WebVTT's tags that SRT and ASS have no counterpart for go, the others become theirs.
// In ASS a cue's settings become the \an and \pos they say, in |area|.
void vttTagsFor(SubtitleFormat format, LineList &lines, const PlayArea &area)
{
    for (SubtitleModel &line : lines) {
        const QString &text = line.SubtitleString();
        // '&' counts as well as '<' because WebVTT escapes characters as entities such as "&lt;",
        // so a text without any tag may still need converting.
        if (text.contains(u'<') || text.contains(u'&'))
            line.setSubtitleString(format == SubtitleFormat::Srt ? VttTags::toSrtTags(text)
                                                                 : VttTags::toOverrideBlocks(text));
        if (format != SubtitleFormat::Ass || line.isComment() || line.CurrentScroll().isEmpty())
            continue;
        const VttPlacement::Placed placed =
            VttPlacement::fromCueSettings(line.CurrentScroll(), area);
        // The text is fetched again to get the converted one. Adding the block before the
        // conversion would send the block through it too.
        line.setSubtitleString(placed.overrideBlock + line.SubtitleString());
        line.setCurrentScroll(placed.otherSettings);
    }
}

// WebVTT's blocks and the header members of BCC and LRC are no section of a script.
bool isScriptSection(const KeptSection &section)
{
    // value(0) gives an empty string for a section without rows, which therefore does not count as
    // a script section.
    return section.rows.value(0).trimmed().startsWith(u'[');
}

// Returns either |data| itself or |scratch|, so both must outlive the result. |scratch| is filled
// only when something has to change, and |data| is never modified.
const SubtitleData &writtenFor(const SubtitleData &data, SubtitleFormat format,
                               OutputEncoding encoding, SubtitleData &scratch)
{
    if (format != SubtitleFormat::Srt && format != SubtitleFormat::Ass)
        return data;
    // Asked only for ASS, where kept sections become part of the script. With no sections all_of()
    // is true, so nothing is foreign.
    const bool foreignSections =
        format == SubtitleFormat::Ass &&
        !std::all_of(data.keptSections.begin(), data.keptSections.end(), isScriptSection);
    if (data.textMarkup == TextMarkup::WebVtt || foreignSections) {
        scratch = data;
        scratch.keptSections.removeIf(
            [](const KeptSection &section) { return !isScriptSection(section); });
        if (data.textMarkup == TextMarkup::WebVtt) {
            vttTagsFor(format, scratch.array, PlayArea::of(scratch.scriptInfo));
            // The markup must follow the texts just converted, or they would still be labelled as
            // WebVTT.
            scratch.textMarkup = format == SubtitleFormat::Srt ? TextMarkup::Srt : TextMarkup::Ass;
        }
        if (format == SubtitleFormat::Ass)
            spellFontsFor(encoding, scratch.arraStyle);
        return scratch;
    }
    if (format == SubtitleFormat::Srt)
        return data;
    // Only ASS gets this far. The fonts are tried on a copy of the styles alone, so the full copy
    // below is made only if a font or a tag really changes.
    StyleList styles = data.arraStyle;
    const bool fontsSpelt = spellFontsFor(encoding, styles);
    const bool tagged = data.textMarkup == TextMarkup::Srt && holdsTags(data.array);
    if (!fontsSpelt && !tagged)
        return data;
    scratch = data;
    scratch.arraStyle = styles;
    if (tagged) {
        tagsToOverrideBlocks(scratch.array);
        scratch.textMarkup = TextMarkup::Ass;
    }
    return scratch;
}

// What is wrong with |text| in |encoding| ("字符“这”…无法用 Big5 编码"); empty when nothing.
QString unencodable(QStringView text, OutputEncoding encoding)
{
    // Each call has its own encoder, so a failure in one piece cannot affect the check of the
    // next. finish() has to succeed too before the text counts as encodable.
    TextEncoder encoder(encoding);
    QByteArray bytes;
    if (encoder.encode(text, bytes) && encoder.finish(bytes))
        return {};
    return encoder.characterError();
}

QString headerText(const SubtitleData &data)
{
    // Joined without separators, since the result is only searched for characters that cannot be
    // encoded and is never written.
    QString text;
    for (const auto &key : ScriptInfo::keys())
        text += (data.scriptInfo.*key.field).value_or(QString());
    for (const ScriptInfoRow &row : data.scriptInfo.otherRows)
        text += row.key + row.value;
    for (const KeptSection &section : data.keptSections)
        text += section.rows.join(QString());
    return text;
}

QString placeInStyles(const StyleList &styles, OutputEncoding encoding)
{
    for (const StyleEntry &style : styles) {
        // The font is tried before the whole style, which contains it: the other way round, a bad
        // character in the font would be reported without naming the font.
        const QStringView font = fontNameOf(style);
        if (const QString why = unencodable(font, encoding); !why.isEmpty())
            return QStringLiteral("样式“%1”的字体“%2”中的").arg(style.key, font) + why;
        if (const QString why = unencodable(style.key + style.value, encoding); !why.isEmpty())
            return QStringLiteral("样式“%1”中的").arg(style.key) + why;
    }
    return {};
}

// The fields of |line| that |format| writes.
QString writtenFields(const SubtitleModel &line, SubtitleFormat format)
{
    QString fields = line.FromTime() + line.ToTime() + line.SubtitleString();
    if (format == SubtitleFormat::Ass)
        fields += line.StyleName() + line.CurrentScroll() + line.actor();
    return fields;
}

// Where a character that |encoding| cannot hold sits, among what |format| writes,
// with what it is: "第 3 条字幕中的字符“这”…", subtitles numbered as the table shows
// them. Empty when no one place holds it.
QString placeOfUnencodable(const SubtitleData &data, SubtitleFormat format, OutputEncoding encoding)
{
    // Header and styles are searched only for ASS; for the other formats the search covers just
    // the subtitles.
    if (format == SubtitleFormat::Ass) {
        if (const QString why = unencodable(headerText(data), encoding); !why.isEmpty())
            return QStringLiteral("脚本信息中的") + why;
        if (const QString place = placeInStyles(data.arraStyle, encoding); !place.isEmpty())
            return place;
    }
    for (qsizetype i = 0; i < data.array.size(); ++i) {
        const SubtitleModel &line = data.array.at(i);
        if (format == SubtitleFormat::Srt && line.isComment()) // SRT leaves them out
            continue;
        // The number counts skipped comment lines too: if the second of three lines is a comment
        // and the third fails, the message says 3.
        if (const QString why = unencodable(writtenFields(line, format), encoding); !why.isEmpty())
            return QStringLiteral("第 %1 条字幕中的").arg(i + 1) + why;
    }
    return {};
}

} // namespace

namespace {

QString textOf(const SubtitleData &data, SubtitleFormat format)
{
    switch (format) {
    case SubtitleFormat::Srt:
        return SrtFormat::write(data.array);
    case SubtitleFormat::WebVtt:
        return VttFormat::write(data);
    case SubtitleFormat::Lrc:
        return LrcFormat::write(data);
    case SubtitleFormat::Ttml:
        return TtmlFormat::write(data);
    case SubtitleFormat::Ass:
    // write() sends BCC to bccBytes() before it comes here.
    case SubtitleFormat::Bcc:
        break;
    }
    return AssFormat::write(data);
}

EncodedText bccBytes(const SubtitleData &data)
{
    EncodedText encoded;
    std::optional<QByteArray> bytes = BccFormat::write(data, &encoded.error);
    // Success is read from whether bytes came back; |error| is filled by the writer itself.
    encoded.ok = bytes.has_value();
    if (bytes)
        encoded.bytes = std::move(*bytes);
    return encoded;
}

} // namespace

EncodedText write(const SubtitleData &data, SubtitleFormat format, OutputEncoding encoding)
{
    if (format == SubtitleFormat::Bcc)
        return bccBytes(data);
    // Must come before writtenFor(): with Big5 still set, fonts would be respelt for an encoding
    // that is not used.
    if (writesOnlyUtf8(format))
        encoding = OutputEncoding::Utf8;
    SubtitleData scratch;
    // |scratch| is declared here because |written| may refer to it until the end of the function.
    const SubtitleData &written = writtenFor(data, format, encoding, scratch);
    EncodedText encoded = encodeText(textOf(written, format), encoding);
    if (!encoded.ok) {
        // Searches |written| rather than |data|, so that the place named is in what was really
        // encoded. If no single place is found, the encoder's own message stays.
        const QString place = placeOfUnencodable(written, format, encoding);
        if (!place.isEmpty())
            encoded.error = place;
    }
    return encoded;
}

} // namespace SubtitleFile
