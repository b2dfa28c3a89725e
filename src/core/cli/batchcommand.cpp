/*
 * Runs one batch operation over the files and folders named on the command line and turns the
 * result into output and an exit code. runBatchCommand() parses the arguments into a CommandLine,
 * and run() picks the function for the operation. That function settles its own options, lets
 * entriesFor() expand the paths into entries and early problems, calls the batch code, and gives
 * everything to report(). A bad option therefore ends the run before a folder is walked or a file
 * is touched.
 */
#include "batchcommand.h"

#include "commandparser.h"

#include "batch/batchfileio.h"
#include "batch/batchrename.h"
#include "batch/entrylist.h"
#include "batch/folderwalk.h"
#include "batch/outputfolder.h"
#include "batch/scriptconversion.h"
#include "batch/subtitleexport.h"
#include "batch/undecodablenames.h"
#include "batch/utf8export.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

// Written byte for byte with fputs: to standard output when help is asked for, to standard error
// after a bad command line. It serves every operation, so a new option has to be described here as
// well as in optionsOf().
const char usageText[] =
    "用法:\n"
    "  cueline batch convert --to srt|ass|vtt|bcc|lrc|ttml [--header FILE] [-o DIR] PATH...\n"
    "  cueline batch utf8 [-o DIR] PATH...\n"
    "  cueline batch chinese --to cn|tw|hk [-o DIR] PATH...\n"
    "  cueline batch rename (--add T | --remove T | --number T [--start 01] [--suffix S]) "
    "PATH...\n"
    "PATH 是文件或文件夹（文件夹按批量工具的导入方式遍历）；-o 默认为桌面上的“简繁转换”文件夹。\n"
    "--header 是 SRT 文件转换为 ASS 时的文件头；ASS 文件保留自己的文件头。\n"
    "convert、utf8 和 chinese 接受 --input-encoding 字符集，按它读入文件，不再自动识别。\n"
    "每个操作都接受 -q/--quiet（不显示进度和汇总行）和 --json（在标准输出写一个 JSON 对象：\n"
    "operation、done、skipped、skippedRows、summary、refusal 和 files，files 里每个文件有\n"
    "path、ok 和 reason）。标准错误输出是终端时显示进度“已处理 N/总数”。\n";

// report() chooses among these three. A refusal of the whole run shares exitUsage with a bad
// command line.
constexpr int exitClean = 0;
constexpr int exitSkipped = 1;
constexpr int exitUsage = 2;

// The text goes through the locale's encoding and is passed as an argument, not as the format, so
// a percent sign in a file name is harmless.
void printLine(std::FILE *stream, const QString &line)
{
    std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
}

// Returns the exit code so that a caller can leave with a single return statement.
int usageError(const QString &message)
{
    printLine(stderr, QStringLiteral("cueline batch: ") + message);
    std::fputs(usageText, stderr);
    return exitUsage;
}

// The options each operation takes, by long name; every one of them has a value,
// and "-o" is "--output" too.
QStringList optionsOf(const QString &operation)
{
    if (operation == QLatin1String("convert"))
        return {QStringLiteral("output"), QStringLiteral("to"), QStringLiteral("header"),
                QStringLiteral("input-encoding")};
    if (operation == QLatin1String("utf8"))
        return {QStringLiteral("output"), QStringLiteral("input-encoding")};
    if (operation == QLatin1String("chinese"))
        return {QStringLiteral("output"), QStringLiteral("to"), QStringLiteral("input-encoding")};
    if (operation == QLatin1String("rename"))
        return {QStringLiteral("add"), QStringLiteral("remove"), QStringLiteral("number"),
                QStringLiteral("start"), QStringLiteral("suffix")};
    // An empty list is how parse() recognises an unknown operation, so an operation added above
    // must have at least one option.
    return {};
}

// When help is set, parse() has stopped early, and the options, paths and the other two flags
// still hold their defaults.
struct CommandLine
{
    QString operation;
    QMap<QString, QString> options; // by the names the operations ask for: "-o", "--to"…
    QStringList paths;
    bool help = false;
    bool quiet = false; // no progress and no summary line; problems are still said
    bool json = false;  // one JSON object on standard output instead of lines

    // Gives an empty string for an option that was not given; ask has() where an absent option and
    // an empty value must be told apart.
    QString option(const char *name) const { return options.value(QLatin1String(name)); }
    bool has(const char *name) const { return options.contains(QLatin1String(name)); }
};

// Splits the arguments after the operation into options and paths, spelt as every
// command of the program spells them (commandparser.h).
std::optional<CommandLine> parse(const QStringList &arguments, QString *error)
{
    // With no arguments the operation is empty, which optionsOf() does not know, so that case ends
    // in the unknown operation error.
    CommandLine line{arguments.value(0), {}, {}};
    const QStringList known = optionsOf(line.operation);
    if (known.isEmpty()) {
        *error = QStringLiteral("未知操作 “%1”").arg(line.operation);
        return std::nullopt;
    }
    // These two are accepted by every operation and have no value name, unlike the ones appended
    // below.
    QList<CommandParser::Option> options = {{{QStringLiteral("q"), QStringLiteral("quiet")}, {}},
                                            {{QStringLiteral("json")}, {}}};
    for (const QString &name : known) {
        options.append(name == u"output" ? CommandParser::Option{{QStringLiteral("o"), name},
                                                                 QStringLiteral("DIR")}
                                         : CommandParser::Option{{name}, QStringLiteral("VALUE")});
    }
    CommandParser parser(options);
    if (!parser.parse(arguments.mid(1), error))
        return std::nullopt;
    // Asked before the paths are checked, so that "batch convert --help" works without a PATH.
    line.help = parser.helpAsked();
    if (line.help)
        return line;
    for (const QString &name : known) {
        // Only options really given are stored, which is what has() relies on. The key is the
        // spelling the run functions use: "output" becomes "-o", "to" becomes "--to".
        if (parser.isSet(name))
            line.options.insert(name == u"output" ? QStringLiteral("-o")
                                                  : QStringLiteral("--") + name,
                                parser.value(name));
    }
    line.quiet = parser.isSet(QStringLiteral("quiet"));
    line.json = parser.isSet(QStringLiteral("json"));
    line.paths = parser.positional();
    if (line.paths.isEmpty()) {
        *error = QStringLiteral("没有给出文件或文件夹");
        return std::nullopt;
    }
    return line;
}

// The name an entry's result gets in the output folder; empty for operations that
// write no result there.
using OutputName = std::function<QString(const KeyValueTools &entry)>;

// For operations whose result keeps the name of its source; entriesFor() uses it unless told
// otherwise.
QString sameName(const KeyValueTools &entry)
{
    return entry.names;
}

// The entries for the given paths (a file as it is, a folder by its walk), and the
// problems found before any is treated.
struct Entries
{
    QList<KeyValueTools> list;
    QList<BatchProblem> problems;
    // Also holds files turned away for a name clash, since addEntry() records a file before it
    // looks at the output name.
    QSet<QString> identities; // of the files listed
};

// Adds one file unless it is a repeat or its result would take a name already claimed. |outputs|
// lives for the whole of entriesFor(), so clashes are found across all the paths and not just
// within one folder.
void addEntry(Entries &entries, const QString &path, const QString &outputFolder,
              const OutputName &outputName, QHash<QString, QString> &outputs)
{
    const KeyValueTools entry = KeyValueTools::fromPath(path, outputFolder);
    // A file named twice (itself and with its folder) is treated once.
    const QString identity = EntryList::identityOf(entry);
    if (entries.identities.contains(identity))
        return;
    // Recorded before the clash test, so a file that is turned away and then named again is not
    // reported twice.
    entries.identities.insert(identity);
    if (outputName) {
        const QString output = outputName(entry);
        const auto earlier = outputs.constFind(output);
        // The first file keeps the name and the later one becomes a problem, as otherwise both
        // results would go to one place. With "--to vtt", x.srt and x.ass both want x.vtt: x.srt,
        // if it comes first, is listed, and x.ass is reported with the path of x.srt.
        if (earlier != outputs.cend()) {
            entries.problems.append(
                {path, QStringLiteral("输出与 %1 同名（%2）").arg(*earlier, output)});
            return;
        }
        outputs.insert(output, path);
    }
    entries.list.append(entry);
}

Entries entriesFor(const QStringList &paths, const QString &outputFolder,
                   const OutputName &outputName = sameName)
{
    Entries entries;
    QHash<QString, QString> outputs; // output name -> the path that takes it
    // The order of the paths matters: it is the order of the entries and decides who wins a name
    // clash.
    for (const QString &path : paths) {
        const QFileInfo info(path);
        const QString absolute = info.absoluteFilePath();
        // A path that does not exist is no folder either, so it becomes an entry and the operation
        // has to deal with it.
        if (!info.isDir()) {
            addEntry(entries, absolute, outputFolder, outputName, outputs);
            continue;
        }
        // The walk gives paths relative to the folder, so the folder is put back in front.
        for (const QString &relative : FolderWalk::walkFolder(absolute))
            addEntry(entries, absolute + QLatin1Char('/') + relative, outputFolder, outputName,
                     outputs);
        // The walk cannot list these: they have no text to be opened by.
        for (const QString &unlisted : UndecodableNames::below(absolute))
            entries.problems.append({unlisted, QStringLiteral("文件名不是有效的 UTF-8")});
    }
    return entries;
}

// What a run did, as one object: each file with its result and reason, the
// summary line, and the refusal when there was one.
QByteArray reportJson(const CommandLine &line, const BatchSummary &summary,
                      const QList<KeyValueTools> &entries)
{
    // Reasons are looked up by path, so a problem must carry the same path as its entry's intURL
    // to be matched. If a path has several problems, the last reason is the one shown.
    QHash<QString, QString> reasons;
    for (const BatchProblem &problem : summary.skipped)
        reasons.insert(problem.path, problem.reason);
    QJsonArray files;
    const auto add = [&files](const QString &path, const QString &reason) {
        // An empty reason is what marks a file as ok, so a problem has to come with some text.
        QJsonObject file{{QStringLiteral("path"), path}, {QStringLiteral("ok"), reason.isEmpty()}};
        if (!reason.isEmpty())
            file.insert(QStringLiteral("reason"), reason);
        files.append(file);
    };
    QSet<QString> listed;
    // Entries come first, in the order they were listed. After a refusal each of them gets the
    // refusal as its reason, whatever else was recorded for it.
    for (const KeyValueTools &entry : entries) {
        listed.insert(entry.intURL);
        add(entry.intURL,
            summary.refusal.isEmpty() ? reasons.value(entry.intURL) : summary.refusal);
    }
    // Problems found before the run, such as a name clash, have no entry and would be lost without
    // this second pass.
    for (const BatchProblem &problem : summary.skipped) {
        if (!listed.contains(problem.path))
            add(problem.path, problem.reason);
    }
    QJsonObject run{{QStringLiteral("operation"), line.operation},
                    {QStringLiteral("done"), qint64(summary.done)},
                    {QStringLiteral("skipped"), qint64(summary.skipped.size())},
                    {QStringLiteral("skippedRows"), qint64(summary.skippedRows)},
                    {QStringLiteral("summary"), summary.text()},
                    {QStringLiteral("files"), files}};
    if (!summary.refusal.isEmpty())
        run.insert(QStringLiteral("refusal"), summary.refusal);
    // Compact JSON has no line end of its own; the newline makes the object one complete line.
    return QJsonDocument(run).toJson(QJsonDocument::Compact) + '\n';
}

// Takes the summary by value because the early problems are merged into it before anything is
// printed.
int report(const CommandLine &line, BatchSummary summary, const QList<BatchProblem> &problems,
           const QList<KeyValueTools> &entries)
{
    // Done first, so that the exit code, the JSON and the printed lines all work from the same
    // joined list, early problems in front.
    summary.skipped = problems + summary.skipped;
    // A refusal outranks skipped files: 2 if the run was refused, otherwise 1 if there were
    // problems, otherwise 0.
    const int exitCode = !summary.refusal.isEmpty() ? exitUsage
                         : summary.hasProblems()    ? exitSkipped
                                                    : exitClean;
    if (line.json) {
        const QByteArray json = reportJson(line, summary, entries);
        // Written as raw bytes, since JSON is UTF-8 and printLine() would convert it to the
        // locale's encoding.
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return exitCode;
    }
    // Not subject to --quiet, which silences only the summary line and the progress.
    for (const BatchProblem &problem : summary.skipped)
        printLine(stderr, problem.path + QStringLiteral(": ") + problem.reason);
    // A refused run prints its refusal in place of the summary, even with --quiet.
    if (!summary.refusal.isEmpty())
        printLine(stderr, summary.refusal);
    else if (!line.quiet)
        printLine(stdout, summary.text());
    return exitCode;
}

// A counter on the terminal while the files are treated ("已处理 12/40"), rewritten
// in place; nothing when standard error is a file or a pipe, or with --quiet/--json.
BatchProgress progressFor(const CommandLine &line)
{
    // Standard error is the stream tested because the counter is written there; standard output
    // may be redirected without losing it.
    if (line.quiet || line.json || !isatty(STDERR_FILENO))
        return {};
    // The carriage return puts each count over the one before. The newline comes only with the
    // last file, so that later messages start on a fresh line.
    return [](qsizetype done, qsizetype total) {
        std::fprintf(stderr, "\r已处理 %lld/%lld", static_cast<long long>(done),
                     static_cast<long long>(total));
        if (done == total)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

QString outputFolderOf(const CommandLine &line)
{
    // A relative -o is taken from the current directory and made absolute here, before it is
    // handed on.
    return line.has("-o") ? QFileInfo(line.option("-o")).absoluteFilePath() : OutputFolder::path();
}

int runConvert(const CommandLine &line)
{
    const std::optional<SubtitleFormat> named = formatOfWord(line.option("--to"));
    if (!named)
        return usageError(QStringLiteral("convert 需要 --to srt、ass、vtt、bcc、lrc 或 ttml"));
    // Taken from the recognised format and not from the word typed, so result names have one
    // spelling for each format.
    const QString to = formatExtension(*named);
    // The default header stands unless --header names a file. One that cannot be read ends the run
    // with exit code 2 before any entry is gathered.
    QString header = SubtitleExport::defaultAssHeader();
    if (line.has("--header")) {
        QString reason;
        const std::optional<QString> text = BatchFileIO::readText(line.option("--header"), &reason);
        if (!text)
            return usageError(QStringLiteral("文件头 %1: %2").arg(line.option("--header"), reason));
        header = *text;
    }
    const QString folder = outputFolderOf(line);
    const SubtitleFormat target = *named;
    // Clashes must be judged by the name after conversion: with "--to srt", a.ass counts as a.srt.
    // The lambda holds |to| by reference, which is fine as it is used only during this call.
    const Entries entries = entriesFor(line.paths, folder, [&to](const KeyValueTools &entry) {
        return BatchPath::withoutExtension(entry.names) + u'.' + to;
    });
    return report(line,
                  SubtitleExport::startExportSubtitle(entries.list, target, header, folder,
                                                      progressFor(line),
                                                      line.option("--input-encoding")),
                  entries.problems, entries.list);
}

// Results keep their source names, so two different files with equal names clash and the second is
// reported.
int runUtf8(const CommandLine &line)
{
    const QString folder = outputFolderOf(line);
    const Entries entries = entriesFor(line.paths, folder);
    return report(line,
                  Utf8Export::exportUTF8(entries.list, folder, progressFor(line),
                                         line.option("--input-encoding")),
                  entries.problems, entries.list);
}

int runChinese(const CommandLine &line)
{
    static const QMap<QString, ScriptConversion::Target> targets = {
        {QStringLiteral("cn"), ScriptConversion::Target::Mainland},
        {QStringLiteral("tw"), ScriptConversion::Target::Taiwan},
        {QStringLiteral("hk"), ScriptConversion::Target::HongKong}};
    // The lookup is exact, so "CN" is refused just as a missing --to is, which arrives here as an
    // empty string.
    const auto target = targets.constFind(line.option("--to"));
    if (target == targets.cend())
        return usageError(QStringLiteral("chinese 需要 --to cn、--to tw 或 --to hk"));
    const QString folder = outputFolderOf(line);
    const Entries entries = entriesFor(line.paths, folder);
    return report(line,
                  ScriptConversion::convertAndWait(
                      entries.list, *target, folder, ScriptConversion::converterPath(),
                      progressFor(line), line.option("--input-encoding")),
                  entries.problems, entries.list);
}

int runRename(const CommandLine &line)
{
    BatchRename::Request request;
    // Counts the modes given, as exactly one is wanted. "--add A --number 1" makes 2 and no mode
    // at all makes 0, and both are refused.
    int modes = 0;
    for (const auto &[name, mode] : {std::pair{"--add", BatchRename::Mode::Add},
                                     std::pair{"--remove", BatchRename::Mode::Remove},
                                     std::pair{"--number", BatchRename::Mode::Number}}) {
        if (line.has(name)) {
            ++modes;
            request.mode = mode;
            request.text = line.option(name);
        }
    }
    if (modes != 1)
        return usageError(QStringLiteral("rename 需要 --add、--remove 或 --number 之一"));
    // Must follow the count above: only then is request.mode known to come from the command line.
    if (request.mode != BatchRename::Mode::Number && (line.has("--start") || line.has("--suffix")))
        return usageError(QStringLiteral("--start 和 --suffix 只用于 --number"));
    request.numberText = line.option("--start");
    request.suffixText = line.option("--suffix");
    // Renaming happens in place, so no output folder is involved.
    const Entries entries = entriesFor(line.paths, QString(), nullptr);
    return report(line, BatchRename::renameFiles(entries.list, request, progressFor(line)),
                  entries.problems, entries.list);
}

int run(const CommandLine &line)
{
    if (line.operation == QLatin1String("convert"))
        return runConvert(line);
    if (line.operation == QLatin1String("utf8"))
        return runUtf8(line);
    if (line.operation == QLatin1String("chinese"))
        return runChinese(line);
    // No test is needed because parse() has turned unknown operations away. An operation added to
    // optionsOf() but not here would be run as a rename.
    return runRename(line);
}

} // namespace

int runBatchCommand(const QStringList &arguments)
{
    // Caught before parse(), which would take the first argument for the name of an operation.
    if (arguments.value(0) == QLatin1String("--help") ||
        arguments.value(0) == QLatin1String("-h")) {
        std::fputs(usageText, stdout);
        return exitClean;
    }
    // The converter is found beside the program, which needs an application object.
    static int argc = 1;
    // QCoreApplication keeps referring to argc and argv for as long as it lives, so they are
    // static. The name is a writable array because argv has to be char **.
    static char name[] = "cueline";
    static char *argv[] = {name, nullptr};
    // Stays null when the caller already has an application; one made here is destroyed on return,
    // after the operation has finished.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);

    QString error;
    const std::optional<CommandLine> line = parse(arguments, &error);
    if (!line)
        return usageError(error);
    // Help for a single operation prints the same text as "batch --help".
    if (line->help) {
        std::fputs(usageText, stdout);
        return exitClean;
    }
    return run(*line);
}
