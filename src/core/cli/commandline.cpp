#include "commandline.h"

#include "batchcommand.h"
#include "burncommand.h"
#include "commandparser.h"
#include "files/safefilewrite.h"
#include "fontscommand.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"
#include "model/defaultstylesetting.h"
#include "subtitlesummary.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

const char convertHelp[] =
    "  cueline convert INPUT -o OUTPUT [--format srt|ass]\n"
    "                  [--encoding utf-8|gbk|big5|gb18030|utf-16]\n"
    "                  [--input-encoding 字符集] [-n|--no-overwrite]\n"
    "      按编辑器的方式读入 INPUT（扩展名为 srt 时按 SRT 读，不分大小写，否则按 ASS 读；\n"
    "      SRT 文件带上设置中的 Default 样式），再按编辑器保存的方式写出 OUTPUT。\n"
    "      --format 默认取自 OUTPUT 的扩展名（.srt 或 .ass/.ssa）；其他扩展名的 OUTPUT\n"
    "      必须给出 --format。--encoding 默认为 utf-8；utf-16 为小端序并带 FF FE 字节序标记。\n"
    "      --input-encoding 按给出的字符集（如 windows-1252、GBK）读 INPUT，不再自动识别。\n"
    "      -n 时 OUTPUT 已存在则不写，退出码 1。\n"
    "      INPUT 为 - 时读标准输入，OUTPUT 为 - 时写到标准输出；设备、管道等不是\n"
    "      普通文件的 INPUT 或 OUTPUT 会被拒绝。读不出的行会被跳过，并在标准错误\n"
    "      输出中说明（“跳过 N 行（第 … 行）”）。写到标准输出时必须给出 --format。\n";
const char infoHelp[] =
    "  cueline info INPUT [--json] [--input-encoding 字符集]\n"
    "      显示 INPUT 检测到的字符集、字幕行数、注释行数、样式数和其他段落。\n"
    "      --json 时输出一个 JSON 对象：encoding、format（srt 或 ass）、lines、\n"
    "      commentLines、styles（样式名）、otherSections、firstTime、lastTime、\n"
    "      duration（时间均为 00:00:00,000 格式）和 durationMs（毫秒）；\n"
    "      没有非注释字幕行时四个时间均为 null。INPUT 为 - 时读标准输入。\n";
const char exitCodesHelp[] =
    "\n"
    "出错时在标准错误输出一行说明：退出码 1 表示文件无法读取、解码、编码或写入，\n"
    "或其中找不到字幕行（空文件和没有字幕行的 ASS 脚本除外），\n"
    "2 表示命令行有误；此时 OUTPUT 不会被创建或改动。\n";
const char usageLine[] =
    "用法：cueline [文件...] | cueline convert|info|batch|fonts|burn ... （见 cueline --help）";

QString helpText()
{
    return QStringLiteral(
               "用法：\n"
               "  cueline [文件...]                 打开编辑器（可同时打开多个字幕文件）\n") +
           QString::fromUtf8(convertHelp) + QString::fromUtf8(infoHelp) +
           QStringLiteral("  cueline --batch-window            只打开批量文件工具窗口。\n"
                          "  cueline batch ...\n"
                          "      批量工具的操作，见 cueline batch --help。\n"
                          "  cueline fonts check|collect|subset FILE ...\n"
                          "      脚本用到的字体：检查、收集、子集化，见 cueline fonts --help。\n"
                          "  cueline burn VIDEO SUBS -o OUT [--crf N] [--preset P] [--height N]\n"
                          "      把字幕压制进视频画面，见 cueline burn --help。\n"
                          "  cueline 命令 --help                显示该命令的说明。\n"
                          "  cueline --help                    显示本说明。\n"
                          "  cueline --version                 显示版本。\n") +
           QString::fromUtf8(exitCodesHelp);
}

QString commandHelp(const char *text)
{
    return QStringLiteral("用法：\n") + QString::fromUtf8(text) + QString::fromUtf8(exitCodesHelp);
}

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

// A command line that is not one: the reason, then the usage line.
int failWithUsage(const QString &message)
{
    return fail(Usage, message + u'\n' + QString::fromUtf8(usageLine));
}

bool knownCharset(const QString &name)
{
    return name.isEmpty() || decodeBytesAs(QByteArray(), name).has_value();
}

QString unknownCharsetMessage(const QString &name)
{
    return QStringLiteral("未知的字符集 %1（--input-encoding 取 ICU 的字符集名，如 "
                          "windows-1252、GBK、Big5）")
        .arg(name);
}

struct Options
{
    QStringList positional;
    QString output;
    QString format;
    QString encoding;
    QString inputEncoding;
    bool json = false;
    bool noOverwrite = false;
    bool help = false;
};

// The options a command takes, by long name; each is spelt as every command of the
// program spells options (commandparser.h).
std::optional<Options> parseOptions(const QStringList &arguments, const QStringList &allowed,
                                    QString *error)
{
    static const QList<CommandParser::Option> all = {
        {{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("OUTPUT")},
        {{QStringLiteral("format")}, QStringLiteral("srt|ass")},
        {{QStringLiteral("encoding")}, QStringLiteral("ENCODING")},
        {{QStringLiteral("input-encoding")}, QStringLiteral("CHARSET")},
        {{QStringLiteral("json")}, {}},
        {{QStringLiteral("n"), QStringLiteral("no-overwrite")}, {}},
    };
    QList<CommandParser::Option> taken;
    for (const CommandParser::Option &option : all) {
        if (allowed.contains(option.names.last()))
            taken.append(option);
    }
    CommandParser parser(taken);
    if (!parser.parse(arguments, error))
        return std::nullopt;
    Options options;
    options.help = parser.helpAsked();
    for (const QString &argument : parser.positional())
        options.positional.append(standardStreamOrPath(argument));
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
    options.json = flag("json");
    options.noOverwrite = flag("no-overwrite");
    return options;
}

// A path that names no format is written and read as ASS.
SubtitleFormat formatOfPath(const QString &path)
{
    return subtitleFormatOfName(path).value_or(SubtitleFormat::Ass);
}

const QString standardStream = QStringLiteral("-");

// Standard input, asked for with "-", read whole.
std::optional<QByteArray> readStandardInput(QString *error)
{
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        *error = QStringLiteral("无法读取标准输入：%1").arg(input.errorString());
        return std::nullopt;
    }
    return bytes;
}

// |charset|, given with --input-encoding, replaces detection; its bytes must all be
// valid there, as detection asks of the set it names.
std::optional<DecodedText> decodeBytes(const QString &path, const QByteArray &bytes,
                                       const QString &charset, QString *error)
{
    if (!charset.isEmpty()) {
        DecodedText decoded = decodeStrictlyAs(bytes, charset.toLatin1());
        if (!decoded.ok) {
            *error = QStringLiteral("无法以 %1 解码 %2").arg(charset, path);
            return std::nullopt;
        }
        decoded.charsetName = charset;
        return decoded;
    }
    DecodedText decoded = decodeSubtitleBytes(bytes);
    if (!decoded.ok) {
        *error = QStringLiteral("无法解码 %1（检测到的字符集：%2）").arg(path, decoded.charsetName);
        return std::nullopt;
    }
    return decoded;
}

// The format INPUT is read in: by its extension; standard input has none, so there
// a script's section headings tell ASS from SRT.
SubtitleFormat formatOfInput(const QString &path, QStringView text)
{
    return path == standardStream ? subtitleFormatOfText(text) : formatOfPath(path);
}

// INPUT decoded as the editor decodes a file it opens, or nothing (with |error| set)
// when it cannot be read or decoded. Only a regular file is read: a device or a
// FIFO could be endless or never end.
std::optional<DecodedText> decodeInput(const QString &path, const QString &charset, QString *error)
{
    if (path == standardStream) {
        const std::optional<QByteArray> bytes = readStandardInput(error);
        return bytes ? decodeBytes(path, *bytes, charset, error) : std::nullopt;
    }
    if (const std::optional<QString> problem = SafeFileWrite::inputProblem(path)) {
        *error = QStringLiteral("无法读取 %1：%2").arg(path, *problem);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("无法读取 %1：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Mapping spares copying the file and lets its pages go with the mapping;
    // what cannot be mapped (a pipe, an empty file) is read.
    uchar *mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr;
    QByteArray bytes =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size())
               : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("无法读取 %1：%2").arg(path, file.errorString());
        return std::nullopt;
    }

    std::optional<DecodedText> decoded = decodeBytes(path, bytes, charset, error);
    bytes = QByteArray(); // a large file need not be held twice
    if (mapped)
        file.unmap(mapped);
    return decoded;
}

// Text in which no subtitle line is found converts to an empty output, which in
// place would destroy the input: it is refused as the editor refuses to open it.
bool holdsLines(const QString &path, const DecodedText &decoded, SubtitleFormat format,
                QString *error)
{
    if (holdsSubtitleLines(decoded.text, format))
        return true;
    *error = QStringLiteral("%1：%2").arg(path, noSubtitleLinesReason(decoded.charsetName));
    return false;
}

void reportSkippedRows(const QString &path, const QList<qsizetype> &rows)
{
    if (!rows.isEmpty())
        fail(Success, QStringLiteral("%1：%2").arg(path, SubtitleFile::skippedRowsMessage(rows)));
}

// The styles the editor gives a document opened from an SRT or ASS file: the
// "Default" style of the settings for an SRT file, none for an ASS file (it has its own).
StyleList addedStyles(SubtitleFormat input)
{
    if (input == SubtitleFormat::Ass)
        return {};
    return {StyleEntry{QStringLiteral("Default"), DefaultStyleSetting::load()}};
}

// Reads INPUT as the editor opens it. Returns what it holds, or nothing (with
// |error| set) when the file cannot be read or decoded or holds no subtitle line.
std::optional<SubtitleSummary> readInput(const QString &path, const QString &charset,
                                         QString *error)
{
    std::optional<DecodedText> decoded = decodeInput(path, charset, error);
    if (!decoded)
        return std::nullopt;
    const SubtitleFormat format = formatOfInput(path, decoded->text);
    if (!holdsLines(path, *decoded, format, error))
        return std::nullopt;
    QList<qsizetype> skippedRows;
    const SubtitleSummary summary = summarizeText(decoded->text, format, decoded->charsetName,
                                                  addedStyles(format), &skippedRows);
    reportSkippedRows(path, skippedRows);
    return summary;
}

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

struct Conversion
{
    QStringView text;
    SubtitleFormat input;
    StyleList addedStyles;
    SubtitleFormat output;
    OutputEncoding encoding;
};

bool convertTo(QIODevice &device, const Conversion &conversion, QList<qsizetype> *skippedRows,
               QString *error)
{
    return SubtitleFile::convertTo(device, conversion.text, conversion.input,
                                   conversion.addedStyles, conversion.output, conversion.encoding,
                                   error, skippedRows);
}

// OUTPUT replaced only once everything was written; a device or FIFO is refused.
bool convertToFile(const Conversion &conversion, const QString &path, QList<qsizetype> *skippedRows,
                   QString *error)
{
    SafeFileWrite::Writer output(path);
    if (!output.open()) {
        *error = output.error();
        return false;
    }
    if (!convertTo(output.device(), conversion, skippedRows, error))
        return false;
    if (!output.commit()) {
        *error = output.error();
        return false;
    }
    return true;
}

bool convertToStandardOutput(const Conversion &conversion, QList<qsizetype> *skippedRows,
                             QString *error)
{
    std::fflush(stdout);
    const std::unique_ptr<QIODevice> output = SafeFileWrite::standardOutput();
    return convertTo(*output, conversion, skippedRows, error);
}

int runConvert(const QStringList &arguments)
{
    QString error;
    const std::optional<Options> options = parseOptions(
        arguments,
        {QStringLiteral("output"), QStringLiteral("format"), QStringLiteral("encoding"),
         QStringLiteral("input-encoding"), QStringLiteral("no-overwrite")},
        &error);
    if (!options)
        return failWithUsage(error);
    if (options->help) {
        printOut(commandHelp(convertHelp));
        return Success;
    }
    if (!knownCharset(options->inputEncoding))
        return fail(Usage, unknownCharsetMessage(options->inputEncoding));
    if (options->positional.size() != 1)
        return fail(Usage, QStringLiteral("convert 需要且只需要一个 INPUT（见 cueline --help）"));
    if (options->output.isEmpty())
        return fail(Usage, QStringLiteral("convert 需要 -o OUTPUT"));
    // Standard output has no extension to tell the format by.
    if (options->output == standardStream && options->format.isEmpty())
        return fail(Usage,
                    QStringLiteral("写到标准输出（-o -）时需要 --format srt 或 --format ass"));

    // An extension that names no format written here (.vtt, .txt) is no guess at one.
    std::optional<SubtitleFormat> named = subtitleFormatOfName(options->output);
    if (!named && options->format.isEmpty() && options->output != standardStream)
        return fail(Usage, QStringLiteral("不会写出“%1”这种文件：OUTPUT 的扩展名须为 .srt、.ass "
                                          "或 .ssa，或用 --format srt|ass 指定格式")
                               .arg(QFileInfo(options->output).fileName()));
    SubtitleFormat output = named.value_or(SubtitleFormat::Ass);
    if (!options->format.isEmpty()) {
        const QString format = options->format.toLower();
        if (format != u"srt" && format != u"ass")
            return fail(Usage,
                        QStringLiteral("未知的格式 %1（可用 srt 或 ass）").arg(options->format));
        output = format == u"srt" ? SubtitleFormat::Srt : SubtitleFormat::Ass;
    }
    OutputEncoding encoding = OutputEncoding::Utf8;
    if (!options->encoding.isEmpty() && !outputEncodingFromName(options->encoding, &encoding))
        return fail(Usage, QStringLiteral("未知的编码 %1（可用 utf-8、gbk、big5、gb18030、utf-16）")
                               .arg(options->encoding));

    if (options->noOverwrite && options->output != standardStream &&
        QFileInfo::exists(options->output))
        return fail(Failure, QStringLiteral("%1 已存在（-n：不覆盖）").arg(options->output));

    const QString &inputPath = options->positional.first();
    const std::optional<DecodedText> decoded =
        decodeInput(inputPath, options->inputEncoding, &error);
    if (!decoded)
        return fail(Failure, error);

    const SubtitleFormat input = formatOfInput(inputPath, decoded->text);
    if (!holdsLines(inputPath, *decoded, input, &error))
        return fail(Failure, error);
    const Conversion conversion{decoded->text, input, addedStyles(input), output, encoding};
    QList<qsizetype> skippedRows;
    const QString &outputPath = options->output;
    const bool written = outputPath == standardStream
                             ? convertToStandardOutput(conversion, &skippedRows, &error)
                             : convertToFile(conversion, outputPath, &skippedRows, &error);
    if (!written)
        return fail(Failure, QStringLiteral("无法写入 %1：%2").arg(outputPath, error));
    reportSkippedRows(inputPath, skippedRows);
    return Success;
}

} // namespace

namespace {

const QStringList &commandWords()
{
    static const QStringList words = {QStringLiteral("convert"), QStringLiteral("info"),
                                      QStringLiteral("batch"),   QStringLiteral("fonts"),
                                      QStringLiteral("burn"),    QStringLiteral("help")};
    return words;
}

// A file the editor is asked to open: not an option and, first on the line, not a
// command; a path (an existing file, or a name with a folder or an extension). A
// lone word first on the line that is none of these is a misspelt command.
bool namesAFile(const QString &argument, bool first)
{
    if (argument.startsWith(u'-'))
        return false;
    if (!first)
        return true;
    if (commandWords().contains(argument))
        return false;
    return argument.contains(u'.') || argument.contains(u'/') || QFileInfo::exists(argument);
}

} // namespace

bool isCommandLineMode(const QStringList &arguments)
{
    if (arguments.isEmpty() || arguments == QStringList{QStringLiteral("--batch-window")})
        return false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (!namesAFile(arguments.at(i), i == 0))
            return true;
    }
    return false;
}

int runCommandLine(const QStringList &arguments)
{
    std::unique_ptr<QCoreApplication> ownApplication;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "cueline";
        static char *argv[] = {name, nullptr};
        ownApplication = std::make_unique<QCoreApplication>(argc, argv);
    }

    const QString command = arguments.value(0);
    const QStringList rest = arguments.mid(1);
    if (command == u"convert")
        return runConvert(rest);
    if (command == u"info")
        return runInfo(rest);
    if (command == u"batch")
        return runBatchCommand(rest);
    if (command == u"fonts")
        return runFontsCommand(rest);
    if (command == u"burn")
        return runBurnCommand(rest);
    if (command == u"help" || command == u"--help" || command == u"-h") {
        printOut(helpText());
        return Success;
    }
    if (command == u"--version" || command == u"-V") {
        printOut(QStringLiteral("cueline %1\n").arg(QLatin1String(CUELINE_VERSION)));
        return Success;
    }
    // Files to open with an option among them, or a word that is no command.
    for (const QString &argument : arguments) {
        if (argument.startsWith(u'-'))
            return failWithUsage(QStringLiteral("未知的选项 %1").arg(argument));
    }
    return failWithUsage(QStringLiteral("未知的命令 %1").arg(command));
}
