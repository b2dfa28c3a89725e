/*
 * Runs one command from argument list to exit code, stopping at the first step that fails. Help is
 * answered before the other checks, so it needs no input, and the file is read last, through
 * readInput(). The summary then goes out either as JSON or as five lines of text.
 */
#include "infocommand.h"

#include "commandhelp.h"
#include "commandinput.h"
#include "commandoptions.h"

namespace CommandLine {

int runInfo(const QStringList &arguments)
{
    QString error;
    const std::optional<Options> options =
        parseOptions(arguments, {QStringLiteral("json"), QStringLiteral("input-encoding")}, &error);
    if (!options)
        return failWithUsage(error);
    if (options->help) {
        printOut(commandHelp(infoHelp));
        return Success;
    }
    // Checked before reading, so that a mistyped name exits with Usage while a file that cannot be
    // read exits with Failure.
    if (!knownCharset(options->inputEncoding))
        return fail(Usage, unknownCharsetMessage(options->inputEncoding));
    if (options->positional.size() != 1)
        return fail(Usage, QStringLiteral("info 需要且只需要一个 INPUT（见 cueline --help）"));

    const std::optional<SubtitleSummary> summary =
        readInput(options->positional.first(), options->inputEncoding, &error);
    if (!summary)
        return fail(Failure, error);
    if (options->json) {
        printOut(QString::fromUtf8(summaryJson(*summary)));
        return Success;
    }
    const QStringList &sections = summary->otherSections;
    printOut(QStringLiteral("字符集：%1\n字幕行数：%2\n样式数：%3\n注释行数：%4\n其他段落：%5\n")
                 .arg(summary->encoding)
                 .arg(summary->lines)
                 .arg(summary->styles.size())
                 .arg(summary->commentLines)
                 .arg(sections.isEmpty() ? QStringLiteral("无") : sections.join(u'、')));
    return Success;
}

} // namespace CommandLine
