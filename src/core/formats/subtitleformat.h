#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Which of the two formats a file is, from its name or its text.
enum class SubtitleFormat { Srt, Ass };

// By the name's extension, in any case: ".srt" is SRT, ".ass" and ".ssa" are ASS;
// nothing for any other name.
std::optional<SubtitleFormat> subtitleFormatOfName(QStringView path);

// By the text itself, for names that say nothing: a script has an [Events] or
// [Script Info] section; anything else is read as SRT.
SubtitleFormat subtitleFormatOfText(QStringView text);

// Where "save as" writes and in which format. A typed ".srt" or ".ass" decides the
// format, whatever filter was chosen; any other name gets the chosen filter's
// extension added.
struct SaveTarget
{
    QString path;
    SubtitleFormat format;
};
SaveTarget saveTargetFor(const QString &typedPath, SubtitleFormat chosenFilter);
