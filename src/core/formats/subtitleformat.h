#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Which format a file is, from its name or its text.
enum class SubtitleFormat { Srt, Ass, WebVtt, Bcc, Lrc, Ttml };

// By the name's extension, in any case: ".srt" is SRT, ".ass" and ".ssa" are ASS,
// ".vtt" WebVTT, ".bcc" and ".json" Bilibili's subtitles, ".lrc" lyrics, ".ttml",
// ".dfxp" and ".xml" TTML; nothing for any other name.
std::optional<SubtitleFormat> subtitleFormatOfName(QStringView path);

// By the text itself, for names that say nothing: "WEBVTT" first is WebVTT, a JSON
// object with a "body" is BCC, an XML document with a <tt> element TTML, a script
// has an [Events] or [Script Info] section; anything else is read as SRT.
SubtitleFormat subtitleFormatOfText(QStringView text);

// The extension a file of |format| is written with, without the dot: "srt", "vtt"…
QString formatExtension(SubtitleFormat format);
// The name users know the format by: "SRT", "ASS", "WebVTT", "B站字幕 (BCC)"…
QString formatTitle(SubtitleFormat format);
// WebVTT, BCC and TTML are written in UTF-8 whatever save encoding is chosen.
bool writesOnlyUtf8(SubtitleFormat format);
// A command-line spelling: srt, ass, vtt (or webvtt), bcc, lrc, ttml; any case.
std::optional<SubtitleFormat> formatOfWord(QStringView word);

// Where "save as" writes and in which format. A typed extension that names a
// format decides it, whatever filter was chosen; any other name gets the chosen
// filter's extension added.
struct SaveTarget
{
    QString path;
    SubtitleFormat format;
};
SaveTarget saveTargetFor(const QString &typedPath, SubtitleFormat chosenFilter);
