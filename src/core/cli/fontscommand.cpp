/*
 * Checks, exports or embeds the fonts a script uses. runFontsCommand validates the subcommand,
 * parses its options, reads the script and has FontChecks match its fonts against a FontCatalog;
 * that one FontCheck then feeds runCheck, runExport or runEmbed. Results go to standard output as
 * text or JSON, problems to standard error, so a script can read the first without sorting out the
 * second. A font that is not installed is reported but does not by itself make the command fail,
 * except in "check --strict".
 */
#include "fontscommand.h"

#include "commandparser.h"

#include "files/safefilewrite.h"
#include "fonts/fontcatalog.h"
#include "fonts/fontcheck.h"
#include "fonts/fontcheckreport.h"
#include "fonts/fontembedding.h"
#include "fonts/fontexport.h"
#include "fonts/fontrename.h"
#include "fonts/scriptfontnames.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"
#include "model/subtitledata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// A bad command line gives 2 and a failure while working gives 1, so callers can tell the two
// apart.
enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

const char usageText[] =
    "用法：cueline fonts check FILE [--json] [--strict]\n"
    "      cueline fonts collect FILE -o DIR [--json] [--ignore-license]\n"
    "      cueline fonts subset FILE -o DIR [--json] [--ignore-license]\n"
    "      cueline fonts embed FILE -o OUTPUT [--whole | --prefix P] [--json] "
    "[--ignore-license]\n"
    "embed 把脚本用到的字体（子集，--whole 时为整个字体文件）写进 [Fonts] 段，\n"
    "另存为 UTF-8 的 ASS 脚本 OUTPUT（- 为标准输出）；原有的 [Fonts] 内容保留。--prefix "
    "给子集的字体名称加上\n"
    "前缀 P（英文字母、数字、- 和 _），脚本中的字体名随之改写，以免顶替已安装的完整字体。\n";

// Flushed on each call, so messages on the two streams keep their order when both go to the same
// place.
void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int fail(int code, const QString &message)
{
    write(stderr, QStringLiteral("cueline: ") + message + u'\n');
    return code;
}

// The options of all four subcommands together; a field the chosen subcommand does not take keeps
// its default. When |help| is set only |command| is filled in besides it, so |help| has to be
// looked at first.
struct Options
{
    QString command;
    QString input;
    QString output;
    bool json = false;
    bool strict = false;
    bool ignoreLicense = false;
    bool wholeFiles = false;
    QString prefix;
    bool help = false;
};

std::optional<Options> parseOptions(const QStringList &arguments, QString *error)
{
    Options options;
    options.command = arguments.value(0);
    QList<CommandParser::Option> accepted = {
        {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("DIR")},
        {{QStringLiteral("json")}, {}}};
    // Each subcommand registers only its own options, so "collect --strict" or "check
    // --ignore-license" fails in the parser as an unknown option. Everything other than "check"
    // takes the second branch, which is why runFontsCommand refuses unknown subcommands before
    // calling this.
    accepted.append(options.command == u"check"
                        ? CommandParser::Option{{QStringLiteral("strict")}, {}}
                        : CommandParser::Option{{QStringLiteral("ignore-license")}, {}});
    if (options.command == u"embed") {
        accepted.append({{QStringLiteral("whole")}, {}});
        accepted.append({{QStringLiteral("prefix")}, QStringLiteral("P")});
    }
    CommandParser parser(accepted);
    if (!parser.parse(arguments.mid(1), error))
        return std::nullopt;
    options.help = parser.helpAsked();
    // Returns before the FILE and -o checks, so that "fonts embed --help" is not refused for
    // lacking them.
    if (options.help)
        return options;
    options.output = parser.value(QStringLiteral("output"));
    options.json = parser.isSet(QStringLiteral("json"));
    // The command is tested first because the parser was not given this option for the other
    // subcommands, and QCommandLineParser warns about names it does not know.
    options.strict = options.command == u"check" && parser.isSet(QStringLiteral("strict"));
    options.ignoreLicense =
        options.command != u"check" && parser.isSet(QStringLiteral("ignore-license"));
    options.wholeFiles = options.command == u"embed" && parser.isSet(QStringLiteral("whole"));
    if (options.command == u"embed")
        options.prefix = parser.value(QStringLiteral("prefix"));
    if (options.wholeFiles && !options.prefix.isEmpty()) {
        *error = QStringLiteral("--prefix 只能用于子集（不能与 --whole 同用）");
        return std::nullopt;
    }
    // isSet rather than a test for an empty string: a prefix given but empty is validated too,
    // instead of passing as not given.
    if (options.command == u"embed" && parser.isSet(QStringLiteral("prefix")) &&
        !FontRename::isValidPrefix(options.prefix)) {
        *error = QStringLiteral("前缀“%1”不能用作字体名称的开头：只能用英文字母、数字、- 和 _，"
                                "最多 20 个")
                     .arg(options.prefix);
        return std::nullopt;
    }
    const QStringList positional = parser.positional();
    if (positional.size() != 1) {
        *error = QStringLiteral("fonts %1 需要且只需要一个 FILE").arg(options.command);
        return std::nullopt;
    }
    options.input = positional.first();
    const bool needsOutput = options.command != u"check";
    // Refuses both mismatches at once. "check" with -o compares false with false, "embed" without
    // -o compares true with true; either way the two are equal and the error is set. The message
    // then depends on needsOutput.
    if (needsOutput == options.output.isEmpty()) {
        *error = needsOutput ? QStringLiteral("fonts %1 需要 -o %2")
                                   .arg(options.command,
                                        options.command == u"embed" ? u"OUTPUT"_qs : u"DIR"_qs)
                             : QStringLiteral("fonts check 不写文件，不接受 -o");
        return std::nullopt;
    }
    // The script itself fills standard output there, and a JSON object after it would spoil it.
    if (options.command == u"embed" && options.output == u"-" && options.json) {
        *error = QStringLiteral("写到标准输出（-o -）时不能用 --json");
        return std::nullopt;
    }
    // A name that tells no format counts as ASS and passes; only one that names another format,
    // such as .srt, is refused.
    if (options.command == u"embed" &&
        subtitleFormatOfName(options.output).value_or(SubtitleFormat::Ass) != SubtitleFormat::Ass) {
        *error = QStringLiteral("只有 ASS 脚本能附带字体：OUTPUT 的扩展名须为 .ass 或 .ssa");
        return std::nullopt;
    }
    return options;
}

// The script as the editor opens it; nothing (with |error| set) when it cannot be
// read or decoded or holds no line.
std::optional<SubtitleData> readScript(const QString &path, QString *error)
{
    OpenedSubtitle opened = readSubtitleFile(path);
    if (!opened.ok()) {
        // One line on standard error, as every other message: without the full stop.
        if (opened.error.endsWith(u'。'))
            opened.error.chop(1);
        *error = opened.tryOtherEncoding
                     ? QStringLiteral("%1：%2").arg(path, opened.error)
                     : QStringLiteral("无法读取 %1：%2").arg(path, opened.error);
        return std::nullopt;
    }
    // A member of a local is not moved implicitly on return; without std::move the data would be
    // copied.
    return std::move(opened.data);
}

// |check| must have been through FontChecks::inspectFaces, whose findings anyFaceProblem() relies
// on. The report is written in full either way; --strict changes only the exit code.
int runCheck(const Options &options, const FontCheck &check, const FontCatalog &catalog)
{
    if (options.json)
        write(stdout, QString::fromUtf8(FontCheckReport::json(check, catalog)));
    else
        write(stdout, FontCheckReport::text(check, catalog));
    // Three separate conditions: every font found, nothing listed as missing, and no problem with
    // a face. One failing is enough for exit code 1 under --strict.
    const bool complete = check.allFound() && check.missing.isEmpty() && !check.anyFaceProblem();
    return options.strict && !complete ? Failure : Success;
}

void reportProblems(const FontExport &result)
{
    // |skipped| holds fonts that were not written at all, |unnamed| names that the files written
    // do not carry.
    for (const QString &name : result.skipped)
        write(stderr, QStringLiteral("cueline: 字体 %1 未安装，没有写出\n").arg(name));
    for (const QString &name : result.unnamed)
        write(stderr, QStringLiteral("cueline: 写出的字体文件里没有“%1”这个 Windows 名称，"
                                     "播放器用附带的字体时可能找不到它\n")
                          .arg(name));
}

// Handles "collect" and "subset" alone: any command but "collect" is taken as "subset", so the
// caller must have dealt with "check" and "embed" before.
int runExport(const Options &options, const FontCheck &check, const FontCatalog &catalog)
{
    const FontExport result =
        options.command == u"collect"
            ? FontExports::collect(check, catalog, options.output, options.ignoreLicense)
            : FontExports::subset(check, catalog, options.output, options.ignoreLicense);
    if (!result.ok())
        return fail(Failure, result.error);
    reportProblems(result);
    if (options.json) {
        const QJsonObject root{
            {QStringLiteral("written"), QJsonArray::fromStringList(result.written)},
            {QStringLiteral("notInstalled"), QJsonArray::fromStringList(result.skipped)},
            {QStringLiteral("unnamed"), QJsonArray::fromStringList(result.unnamed)}};
        write(stdout, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        for (const QString &path : result.written)
            write(stdout, path + u'\n');
    }
    return Success;
}

// OUTPUT whole or not at all; "-" is standard output.
bool writeScript(const QString &output, const QByteArray &bytes, QString *error)
{
    if (output != u"-")
        return SafeFileWrite::writeFile(output, bytes, error);
    // Keeps anything still buffered in stdio ahead of the script, which goes out through a device
    // of its own.
    std::fflush(stdout);
    const std::unique_ptr<QIODevice> device = SafeFileWrite::standardOutput();
    if (device->write(bytes) == bytes.size())
        return true;
    *error = device->errorString();
    return false;
}

// Takes the script by value: the sections, styles and texts are changed in this copy, while the
// caller's data stays as it was read.
int runEmbed(const Options &options, SubtitleData data, const FontCheck &check,
             const FontCatalog &catalog)
{
    const FontEmbed embed = FontEmbedding::embedUsedFonts(
        data, check, catalog, options.wholeFiles, options.ignoreLicense, {}, options.prefix);
    // Checked before |data| is changed or OUTPUT opened, so a font that cannot be embedded leaves
    // an existing OUTPUT alone.
    if (!embed.report.ok())
        return fail(Failure, embed.report.error);
    // Replaces the list rather than adding to it, so embed.sections has to hold the sections that
    // are to remain as well as the new fonts.
    data.keptSections = embed.sections;
    if (!options.prefix.isEmpty()) {
        // The new names are worked out from the unchanged script first, then styles and texts are
        // replaced together; changing only one of them would leave the other asking for the old
        // font name.
        const RenamedScriptFonts names =
            ScriptFontNames::withPrefix(data, embed.renamedFamilies, options.prefix);
        data.arraStyle = names.styles;
        // |row| is an index into data.array, so no line may be added, removed or moved between
        // withPrefix and this loop. Lines not listed keep their text.
        for (const RenamedScriptFonts::Text &text : names.texts)
            data.array[text.row].setSubtitleString(text.text);
    }
    const EncodedText text = SubtitleFile::write(data, SubtitleFormat::Ass, OutputEncoding::Utf8);
    // Starts with the encoder's error and is overwritten by writeScript, so one message serves
    // both failures. If encoding failed, the || stops before writeScript and OUTPUT is not
    // touched.
    QString error = text.error;
    if (!text.ok || !writeScript(options.output, text.bytes, &error))
        return fail(Failure, QStringLiteral("无法写入 %1：%2").arg(options.output, error));
    // Comes after the write, so that a failed write prints its error alone, and before the return
    // below, so that the problems are also reported when the script goes to standard output.
    reportProblems(embed.report);
    if (options.output == u"-")
        return Success; // standard output holds the script alone
    if (options.json) {
        const QJsonObject root{
            {QStringLiteral("attached"), QJsonArray::fromStringList(embed.attachedNames)},
            {QStringLiteral("notInstalled"), QJsonArray::fromStringList(embed.report.skipped)},
            {QStringLiteral("unnamed"), QJsonArray::fromStringList(embed.report.unnamed)}};
        write(stdout, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        for (const QString &name : embed.attachedNames)
            write(stdout, name + u'\n');
    }
    return Success;
}

} // namespace

int runFontsCommand(const QStringList &arguments)
{
    static const QStringList commands = {QStringLiteral("check"), QStringLiteral("collect"),
                                         QStringLiteral("subset"), QStringLiteral("embed")};
    // Only help in place of a subcommand is caught here; "check --help" is found by the parser and
    // answered further down.
    if (arguments.value(0) == u"--help" || arguments.value(0) == u"-h") {
        write(stdout, QString::fromUtf8(usageText));
        return Success;
    }
    // Also taken when no subcommand is given, since value(0) is then an empty string: the usage
    // text goes to standard error and the exit code is 2.
    if (!commands.contains(arguments.value(0))) {
        write(stderr, QString::fromUtf8(usageText));
        return fail(Usage,
                    QStringLiteral("未知的 fonts 命令 %1（可用 check、collect、subset、embed）")
                        .arg(arguments.value(0)));
    }
    QString error;
    const std::optional<Options> options = parseOptions(arguments, &error);
    if (!options)
        return fail(Usage, error);
    if (options->help) {
        write(stdout, QString::fromUtf8(usageText));
        return Success;
    }
    const std::optional<SubtitleData> data = readScript(options->input, &error);
    if (!data)
        return fail(Failure, error);
    const FontCatalog catalog;
    // Not const, because inspectFaces adds to it below. The same catalog is passed on to each
    // step, so they all work from the fonts this check was made against.
    FontCheck check = FontChecks::check(*data, catalog);
    if (options->command == u"embed")
        return runEmbed(*options, *data, check, catalog);
    if (options->command != u"check")
        return runExport(*options, check, catalog);
    // Run only for "check", whose report and --strict result use the findings; export and
    // embedding return before it.
    FontChecks::inspectFaces(check, catalog);
    return runCheck(*options, check, catalog);
}
