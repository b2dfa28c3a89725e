#pragma once

#include "formats/subtitleformat.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the commands of `cueline` share: their options, their exit codes and how
// they print.
namespace CommandLine {

enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

// |text| on standard output, as UTF-8.
void printOut(const QString &text);
// "cueline: |message|" on standard error; returns |code|.
int fail(int code, const QString &message);
// A command line that is not one: the reason, then the usage line.
int failWithUsage(const QString &message);

// Whether |name| is empty or a character set ICU knows.
bool knownCharset(const QString &name);
QString unknownCharsetMessage(const QString &name);

struct Options
{
    QStringList positional;
    QString output;
    QString format;
    QString encoding;
    QString inputEncoding;
    QString lrcLastDuration;
    bool json = false;
    bool noOverwrite = false;
    bool help = false;
    // The retiming options of convert (retimeoptions.h), as given.
    QString shiftFrames;
    QString fps;
    QString fpsFrom;
    QString fpsTo;
    QString sync;
};

// The options a command takes, by long name; each is spelt as every command of the
// program spells options (commandparser.h).
std::optional<Options> parseOptions(const QStringList &arguments, const QStringList &allowed,
                                    QString *error);

// A path that names no format is written and read as ASS.
SubtitleFormat formatOfPath(const QString &path);

// "-": standard input as INPUT, standard output as OUTPUT.
extern const QString standardStream;

} // namespace CommandLine
