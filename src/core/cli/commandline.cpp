#include "commandline.h"

#include "batchcommand.h"
#include "files/safefilewrite.h"
#include "fontscommand.h"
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

const char helpText[] =
    "用法：\n"
    "  cueline [文件...]                 打开编辑器（可同时打开多个字幕文件）\n"
    "  cueline convert INPUT -o OUTPUT [--format srt|ass]\n"
    "                  [--encoding utf-8|gbk|big5|gb18030|utf-16]\n"
    "      按编辑器的方式读入 INPUT（扩展名为 srt 时按 SRT 读，不分大小写，否则按 ASS 读；\n"
    "      SRT 文件带上设置中的 Default 样式），再按编辑器保存的方式写出 OUTPUT。\n"
    "      --format 默认取自 OUTPUT 的扩展名（srt 为 SRT，其他为 ASS），\n"
    "      --encoding 默认为 utf-8；utf-16 为小端序并带 FF FE 字节序标记。\n"
    "      INPUT 为 - 时读标准输入，OUTPUT 为 - 时写到标准输出；设备、管道等不是\n"
    "      普通文件的 INPUT 或 OUTPUT 会被拒绝。读不出的行会被跳过，并在标准错误\n"
    "      输出中说明（“跳过 N 行（第 … 行）”）。写到标准输出时必须给出 --format。\n"
    "  cueline info INPUT [--json]\n"
    "      显示 INPUT 检测到的字符集、字幕行数、注释行数、样式数和其他段落。\n"
    "      --json 时输出一个 JSON 对象：encoding、format（srt 或 ass）、lines、\n"
    "      commentLines、styles（样式名）、otherSections、firstTime、lastTime、\n"
    "      duration（时间均为 00:00:00,000 格式）和 durationMs（毫秒）；\n"
    "      没有非注释字幕行时四个时间均为 null。INPUT 为 - 时读标准输入。\n"
    "  cueline --batch-window            只打开批量文件工具窗口。\n"
    "  cueline batch ...\n"
    "      批量工具的操作，见 cueline batch --help。\n"
    "  cueline fonts check|collect|subset FILE ...\n"
    "      脚本用到的字体：检查、收集、子集化，见 cueline fonts --help。\n"
    "  cueline --help                    显示本说明。\n"
    "  cueline --version                 显示版本。\n"
    "\n"
    "出错时在标准错误输出一行说明：退出码 1 表示文件无法读取、解码、编码或写入，\n"
    "2 表示命令行有误；此时 OUTPUT 不会被创建或改动。\n";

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

// The lines of the last command, kept until the next one or the end of the process.
// A command runs just before the process ends, and the system takes a process's
// memory back at once, while freeing a hundred thousand strings one by one costs a
// tenth of a conversion. (The pointer stays reachable, so leak checkers are content,
// and a program that runs many commands holds only the last one's lines.)
SubtitleData &freshData()
{
    static SubtitleData *kept = nullptr;
    delete kept;
    kept = new SubtitleData;
    return *kept;
}

struct Options
{
    QStringList positional;
    QString output;
    QString format;
    QString encoding;
    bool json = false;
};

// Parses "-o X", "--output X", "--output=X", "--format X", "--encoding X" and
// positional arguments, and the flag "--json"; "--" ends the options. Options not in
// |allowed| are errors.
std::optional<Options> parseOptions(const QStringList &arguments, const QStringList &allowed,
                                    QString *error)
{
    Options options;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            options.positional.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        QString name = argument;
        std::optional<QString> value;
        const qsizetype equals = argument.indexOf(u'=');
        if (argument.startsWith(u"--") && equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        if (name == u"-o")
            name = QStringLiteral("--output");
        if (!allowed.contains(name) || (name == u"--json" && value)) {
            *error = QStringLiteral("未知的选项 %1").arg(argument);
            return std::nullopt;
        }
        if (name == u"--json") {
            options.json = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("选项 %1 缺少取值").arg(argument);
                return std::nullopt;
            }
            value = arguments.at(++i);
        }
        if (name == u"--output")
            options.output = *value;
        else if (name == u"--format")
            options.format = *value;
        else if (name == u"--encoding")
            options.encoding = *value;
    }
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

std::optional<DecodedText> decodeBytes(const QString &path, const QByteArray &bytes, QString *error)
{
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
std::optional<DecodedText> decodeInput(const QString &path, QString *error)
{
    if (path == standardStream) {
        const std::optional<QByteArray> bytes = readStandardInput(error);
        return bytes ? decodeBytes(path, *bytes, error) : std::nullopt;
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

    std::optional<DecodedText> decoded = decodeBytes(path, bytes, error);
    bytes = QByteArray(); // a large file need not be held twice
    if (mapped)
        file.unmap(mapped);
    return decoded;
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
// |error| set) when the file cannot be read or decoded.
std::optional<SubtitleSummary> readInput(const QString &path, SubtitleData &data, QString *error)
{
    std::optional<DecodedText> decoded = decodeInput(path, error);
    if (!decoded)
        return std::nullopt;
    QList<qsizetype> skippedRows;
    const SubtitleFormat format = formatOfInput(path, decoded->text);
    SubtitleFile::parse(decoded->text, format, data, &skippedRows);
    reportSkippedRows(path, skippedRows);
    data.arraStyle.append(addedStyles(format));
    return summarizeSubtitles(data, decoded->charsetName, format);
}

int runInfo(const QStringList &arguments)
{
    QString error;
    const std::optional<Options> options =
        parseOptions(arguments, {QStringLiteral("--json")}, &error);
    if (!options)
        return fail(Usage, error);
    if (options->positional.size() != 1)
        return fail(Usage, QStringLiteral("info 需要且只需要一个 INPUT（见 cueline --help）"));

    SubtitleData &data = freshData();
    const std::optional<SubtitleSummary> summary =
        readInput(options->positional.first(), data, &error);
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
        {QStringLiteral("--output"), QStringLiteral("--format"), QStringLiteral("--encoding")},
        &error);
    if (!options)
        return fail(Usage, error);
    if (options->positional.size() != 1)
        return fail(Usage, QStringLiteral("convert 需要且只需要一个 INPUT（见 cueline --help）"));
    if (options->output.isEmpty())
        return fail(Usage, QStringLiteral("convert 需要 -o OUTPUT"));
    // Standard output has no extension to tell the format by.
    if (options->output == standardStream && options->format.isEmpty())
        return fail(Usage,
                    QStringLiteral("写到标准输出（-o -）时需要 --format srt 或 --format ass"));

    SubtitleFormat output = formatOfPath(options->output);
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

    const QString &inputPath = options->positional.first();
    const std::optional<DecodedText> decoded = decodeInput(inputPath, &error);
    if (!decoded)
        return fail(Failure, error);

    const SubtitleFormat input = formatOfInput(inputPath, decoded->text);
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

bool isCommandLineMode(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return false;
    static const QStringList commands = {QStringLiteral("convert"),  QStringLiteral("info"),
                                         QStringLiteral("batch"),    QStringLiteral("help"),
                                         QStringLiteral("--help"),   QStringLiteral("-h"),
                                         QStringLiteral("--version")};
    return commands.contains(arguments.first()) || arguments.first() == u"fonts";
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
    if (command == u"help" || command == u"--help" || command == u"-h") {
        printOut(QString::fromUtf8(helpText));
        return Success;
    }
    if (command == u"--version") {
        printOut(QStringLiteral("cueline %1\n").arg(QLatin1String(CUELINE_VERSION)));
        return Success;
    }
    return fail(Usage, QStringLiteral("未知的命令 %1（见 cueline --help）").arg(command));
}
