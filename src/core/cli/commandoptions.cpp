/*
 * Turns a command's arguments into an Options value and prints text and errors for the commands.
 * parseOptions picks the options a command allows from one table, runs a CommandParser over them
 * and copies the results out as text; whether a number or a format name makes sense is left to the
 * caller. Errors go from failWithUsage through fail, which hands the exit code back so that a
 * command can print and return in one statement.
 */
#include "commandoptions.h"

#include "commandhelp.h"
#include "commandparser.h"
#include "formats/textdecoding.h"

#include <cstdio>

namespace CommandLine {

void printOut(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

int fail(int code, const QString &message)
{
    const QByteArray bytes = (QStringLiteral("cueline: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    return code;
}

int failWithUsage(const QString &message)
{
    return fail(Usage, message + u'\n' + QString::fromUtf8(usageLine));
}

bool knownCharset(const QString &name)
{
    // Decoding no bytes leaves only the name to fail on, so an unknown charset is found before
    // INPUT is read.
    return name.isEmpty() || decodeBytesAs(QByteArray(), name).has_value();
}

QString unknownCharsetMessage(const QString &name)
{
    return QStringLiteral("未知的字符集 %1（--input-encoding 取 ICU 的字符集名，如 "
                          "windows-1252、GBK、Big5）")
        .arg(name);
}

std::optional<Options> parseOptions(const QStringList &arguments, const QStringList &allowed,
                                    QString *error)
{
    static const QList<CommandParser::Option> all = {
        {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("OUTPUT")},
        {{QStringLiteral("format")}, QStringLiteral("srt|ass|vtt|bcc|lrc|ttml")},
        {{QStringLiteral("lrc-last-duration")}, QStringLiteral("SECONDS")},
        {{QStringLiteral("encoding")}, QStringLiteral("ENCODING")},
        {{QStringLiteral("input-encoding")}, QStringLiteral("CHARSET")},
        {{QStringLiteral("json")}, {}},
        {{QStringLiteral("n"), QStringLiteral("no-overwrite")}, {}},
        {{QStringLiteral("shift-frames")}, QStringLiteral("N")},
        {{QStringLiteral("fps")}, QStringLiteral("R")},
        {{QStringLiteral("fps-from")}, QStringLiteral("A")},
        {{QStringLiteral("fps-to")}, QStringLiteral("B")},
        {{QStringLiteral("sync")}, QStringLiteral("LINE=TIME,LINE=TIME")},
    };
    QList<CommandParser::Option> taken;
    // The last name of an entry is its long one and |allowed| is matched against that alone:
    // "output" lets in both -o and --output, "o" would let in neither. An option left out here is
    // unknown to the parser and makes parse() fail.
    for (const CommandParser::Option &option : all) {
        if (allowed.contains(option.names.last()))
            taken.append(option);
    }
    CommandParser parser(taken);
    if (!parser.parse(arguments, error))
        return std::nullopt;
    Options options;
    options.help = parser.helpAsked();
    // Mapped here and for |output| below, so that later comparisons with standardStream catch
    // /dev/stdout as well as "-".
    for (const QString &argument : parser.positional())
        options.positional.append(standardStreamOrPath(argument));
    // QCommandLineParser warns when asked about an option it was never given, so |allowed| is
    // tested first; a field the command does not take stays empty.
    const auto valueOf = [&](const char *name) {
        const QString option = QLatin1String(name);
        return allowed.contains(option) ? parser.value(option) : QString();
    };
    const auto flag = [&](const char *name) {
        const QString option = QLatin1String(name);
        return allowed.contains(option) && parser.isSet(option);
    };
    options.output = standardStreamOrPath(valueOf("output"));
    options.format = valueOf("format");
    options.encoding = valueOf("encoding");
    options.inputEncoding = valueOf("input-encoding");
    options.lrcLastDuration = valueOf("lrc-last-duration");
    options.json = flag("json");
    options.noOverwrite = flag("no-overwrite");
    options.shiftFrames = valueOf("shift-frames");
    options.fps = valueOf("fps");
    options.fpsFrom = valueOf("fps-from");
    options.fpsTo = valueOf("fps-to");
    options.sync = valueOf("sync");
    return options;
}

SubtitleFormat formatOfPath(const QString &path)
{
    return subtitleFormatOfName(path).value_or(SubtitleFormat::Ass);
}

const QString standardStream = QStringLiteral("-");

} // namespace CommandLine
