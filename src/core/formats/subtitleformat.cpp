/*
 * Tells which subtitle format a path, a text or a typed word stands for, and gives each format its
 * extension, title and save path. Paths are matched against one suffix table and may match
 * nothing, whereas a text always gets an answer, with SRT as the fallback. Saving builds on the
 * path lookup: a recognised extension beats the chosen filter, with ".ssa" as the exception.
 */
#include "subtitleformat.h"

#include <array>
#include <utility>

namespace {

struct Extension
{
    QStringView suffix;
    SubtitleFormat format;
};

// Suffixes include the dot, so a file named "mysrt" does not match. No suffix ends another, so
// their order does not matter.
constexpr std::array extensions{
    Extension{u".srt", SubtitleFormat::Srt},   Extension{u".ass", SubtitleFormat::Ass},
    Extension{u".ssa", SubtitleFormat::Ass},   Extension{u".vtt", SubtitleFormat::WebVtt},
    Extension{u".bcc", SubtitleFormat::Bcc},   Extension{u".json", SubtitleFormat::Bcc},
    Extension{u".lrc", SubtitleFormat::Lrc},   Extension{u".ttml", SubtitleFormat::Ttml},
    Extension{u".dfxp", SubtitleFormat::Ttml}, Extension{u".xml", SubtitleFormat::Ttml},
};

QStringView withoutByteOrderMark(QStringView text)
{
    // A leading mark would hide the "WEBVTT" signature, and trimmed() does not remove it, as it is
    // not white space.
    return text.startsWith(u'\xfeff') ? text.sliced(1) : text;
}

bool looksLikeBcc(QStringView text)
{
    // A '{' alone proves little, since a line with an override block starts with one too; the
    // "body" key must also be there.
    return text.trimmed().startsWith(u'{') && text.contains(u"\"body\"");
}

bool looksLikeTtml(QStringView text)
{
    const QStringView start = text.trimmed();
    // The last two spellings catch a prefixed root element such as "<tt:tt>".
    return start.startsWith(u'<') && (text.contains(u"<tt ") || text.contains(u"<tt>") ||
                                      text.contains(u":tt ") || text.contains(u":tt>"));
}

} // namespace

std::optional<SubtitleFormat> subtitleFormatOfName(QStringView path)
{
    for (const Extension &extension : extensions) {
        if (path.endsWith(extension.suffix, Qt::CaseInsensitive))
            return extension.format;
    }
    return std::nullopt;
}

SubtitleFormat subtitleFormatOfText(QStringView text)
{
    const QStringView start = withoutByteOrderMark(text);
    // Tests on how the text starts come before the search for section names anywhere in it, so a
    // WebVTT file whose subtitle mentions "[Events]" is still WebVTT.
    if (start.startsWith(u"WEBVTT"))
        return SubtitleFormat::WebVtt;
    if (looksLikeBcc(start))
        return SubtitleFormat::Bcc;
    if (looksLikeTtml(start))
        return SubtitleFormat::Ttml;
    const bool script = text.contains(u"[Events]", Qt::CaseInsensitive) ||
                        text.contains(u"[Script Info]", Qt::CaseInsensitive);
    return script ? SubtitleFormat::Ass : SubtitleFormat::Srt;
}

QString formatExtension(SubtitleFormat format)
{
    switch (format) {
    case SubtitleFormat::Srt:
        return QStringLiteral("srt");
    case SubtitleFormat::Ass:
        return QStringLiteral("ass");
    case SubtitleFormat::WebVtt:
        return QStringLiteral("vtt");
    case SubtitleFormat::Bcc:
        return QStringLiteral("bcc");
    case SubtitleFormat::Lrc:
        return QStringLiteral("lrc");
    case SubtitleFormat::Ttml:
        return QStringLiteral("ttml");
    }
    return QStringLiteral("ass");
}

QString formatTitle(SubtitleFormat format)
{
    switch (format) {
    case SubtitleFormat::Srt:
        return QStringLiteral("SRT");
    case SubtitleFormat::Ass:
        return QStringLiteral("ASS");
    case SubtitleFormat::WebVtt:
        return QStringLiteral("WebVTT");
    case SubtitleFormat::Bcc:
        return QStringLiteral("B站字幕 (BCC)");
    case SubtitleFormat::Lrc:
        return QStringLiteral("LRC 歌词");
    case SubtitleFormat::Ttml:
        return QStringLiteral("TTML");
    }
    return QStringLiteral("ASS");
}

std::optional<SubtitleFormat> formatOfWord(QStringView word)
{
    if (word.compare(u"webvtt", Qt::CaseInsensitive) == 0)
        return SubtitleFormat::WebVtt;
    if (word.compare(u"ssa", Qt::CaseInsensitive) == 0)
        return SubtitleFormat::Ass;
    // Only the extension each format is written with counts, without a dot: "vtt" matches, while
    // "json" and "xml" do not, although paths ending in them do.
    for (SubtitleFormat format : {SubtitleFormat::Srt, SubtitleFormat::Ass, SubtitleFormat::WebVtt,
                                  SubtitleFormat::Bcc, SubtitleFormat::Lrc, SubtitleFormat::Ttml}) {
        if (word.compare(formatExtension(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

SaveTarget saveTargetFor(const QString &typedPath, SubtitleFormat chosenFilter)
{
    // Only v4.00+ scripts are written: a typed ".ssa" would promise the older layout.
    const std::optional<SubtitleFormat> typed = subtitleFormatOfName(typedPath);
    if (typed && !typedPath.endsWith(u".ssa", Qt::CaseInsensitive))
        return {typedPath, *typed};
    // The extension is added to the full typed name: with the ASS filter "a.ssa" becomes
    // "a.ssa.ass", and with the SRT filter "talk.v2" becomes "talk.v2.srt".
    return {typedPath + u'.' + formatExtension(chosenFilter), chosenFilter};
}

bool writesOnlyUtf8(SubtitleFormat format)
{
    // LRC is not listed, so it is written in the encoding the caller chose, as SRT and ASS are.
    return format == SubtitleFormat::WebVtt || format == SubtitleFormat::Bcc ||
           format == SubtitleFormat::Ttml;
}
