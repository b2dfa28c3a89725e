/*
 * Converts one subtitle file into another format or encoding, optionally retiming it. runConvert
 * settles the whole command line first, then decodes INPUT, gathers everything the writers need in
 * a Conversion and warns about what the output format would lose. Without a retime plan the text
 * goes straight through SubtitleFile::convertTo to a file or standard output; with one it is
 * parsed, retimed and encoded in memory before any byte is written. Rows skipped on the way are
 * collected in one list and reported only after the output has been written.
 */
#include "convertcommand.h"

#include "commandhelp.h"
#include "commandinput.h"
#include "commandoptions.h"
#include "files/safefilewrite.h"
#include "formats/formatlosses.h"
#include "formats/openedsubtitle.h"
#include "formats/outputencoding.h"
#include "formats/subtitlefile.h"
#include "retimeoptions.h"

#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace CommandLine {
namespace {

struct Conversion
{
    // A view, not a copy: the decoded text it points into must outlive the Conversion. In
    // runConvert |decoded| does.
    QStringView text;
    SubtitleFormat input;
    StyleList addedStyles;
    SubtitleFormat output;
    OutputEncoding encoding;
    qint64 lrcLastDurationMs = LrcFormat::defaultLastDurationMs;
};

bool convertTo(QIODevice &device, const Conversion &conversion, QList<qsizetype> *skippedRows,
               QString *error)
{
    return SubtitleFile::convertTo(device, conversion.text, conversion.input,
                                   conversion.addedStyles, conversion.output, conversion.encoding,
                                   error, skippedRows, conversion.lrcLastDurationMs);
}

// What OUTPUT's format cannot hold, said before it is written. An ASS script holds
// everything, and an SRT file all an SRT file has: those are not read twice.
void warnAboutLosses(const Conversion &conversion)
{
    // These pairs return before the parse below, which would otherwise read the whole text a
    // second time just for the warning.
    if (conversion.output == SubtitleFormat::Ass ||
        (conversion.input == SubtitleFormat::Srt && conversion.output == SubtitleFormat::Srt))
        return;
    SubtitleData data;
    SubtitleFile::parse(conversion.text, conversion.input, data, nullptr, nullptr,
                        conversion.lrcLastDurationMs);
    data.arraStyle.append(conversion.addedStyles);
    // fail is used here for its printing alone; its return value is dropped, so a warning does not
    // change the exit code.
    if (const QString warning = FormatLosses::warning(data, conversion.output); !warning.isEmpty())
        fail(Success, QStringLiteral("警告：") + warning);
}

// "--lrc-last-duration 2.5": seconds, more than 0.
std::optional<qint64> lrcLastDurationOf(const QString &value)
{
    if (value.isEmpty())
        return LrcFormat::defaultLastDurationMs;
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    // Written as !(seconds > 0) so that NaN is refused along with zero and negative numbers. The
    // upper bound is one day, 86400 seconds, itself still accepted; it also keeps infinity out of
    // the cast below.
    if (!ok || !(seconds > 0) || seconds > 24 * 3600)
        return std::nullopt;
    // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 gives 1235.1, cut to
    // 1235, where a plain cast would give 1234.
    return qint64(seconds * 1000 + 0.5);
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
    // Returning before commit() leaves the old OUTPUT in place when the conversion fails halfway,
    // for example at a character the encoding lacks.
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
    // Text still in stdio's buffer would otherwise come out after the bytes written through the
    // separate device.
    std::fflush(stdout);
    const std::unique_ptr<QIODevice> output = SafeFileWrite::standardOutput();
    return convertTo(*output, conversion, skippedRows, error);
}

// The whole file read, retimed and written: retiming needs every line at once.
std::optional<EncodedText> retimedText(const Conversion &conversion, const RetimePlan &plan,
                                       QList<qsizetype> *skippedRows, QString *error)
{
    SubtitleData data;
    SubtitleFile::parse(conversion.text, conversion.input, data, skippedRows, nullptr,
                        conversion.lrcLastDurationMs);
    // Added after parsing, since parse() gets only the text and knows nothing of the styles the
    // editor adds on opening.
    data.arraStyle.append(conversion.addedStyles);
    int leftOut = 0;
    if (!retime(data.array, plan, &leftOut, error))
        return std::nullopt;
    // Lines that could not be moved are only counted and mentioned; the rest are still written and
    // the command can succeed.
    if (leftOut > 0)
        fail(Success, QStringLiteral("%1 条字幕未改动（时间无效或结束会早于开始）").arg(leftOut));
    // The encoding is done here in full, so a failure is returned before OUTPUT is opened.
    EncodedText encoded = SubtitleFile::write(data, conversion.output, conversion.encoding);
    if (!encoded.ok) {
        *error = encoded.error;
        return std::nullopt;
    }
    return encoded;
}

bool writeBytes(const QByteArray &bytes, const QString &path, QString *error)
{
    if (path != standardStream)
        return SafeFileWrite::writeFile(path, bytes, error);
    std::fflush(stdout);
    const std::unique_ptr<QIODevice> output = SafeFileWrite::standardOutput();
    // A short write counts as a failure too, not just a write that returns -1.
    if (output->write(bytes) == bytes.size())
        return true;
    *error = output->errorString();
    return false;
}

} // namespace

int runConvert(const QStringList &arguments)
{
    QString error;
    const std::optional<Options> options = parseOptions(
        arguments,
        {QStringLiteral("output"), QStringLiteral("format"), QStringLiteral("encoding"),
         QStringLiteral("input-encoding"), QStringLiteral("no-overwrite"),
         QStringLiteral("lrc-last-duration"), QStringLiteral("shift-frames"), QStringLiteral("fps"),
         QStringLiteral("fps-from"), QStringLiteral("fps-to"), QStringLiteral("sync")},
        &error);
    if (!options)
        return failWithUsage(error);
    // Help comes before the checks below, so "convert --help" works without INPUT or OUTPUT.
    if (options->help) {
        printOut(commandHelp(convertHelp));
        return Success;
    }
    // Bad retiming values are a usage error and are found before INPUT is touched. Without
    // retiming options the plan is empty, which selects the direct path further down.
    const std::optional<RetimePlan> plan = retimePlan(
        {options->shiftFrames, options->fps, options->fpsFrom, options->fpsTo, options->sync},
        &error);
    if (!plan)
        return failWithUsage(error);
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
        return fail(Usage, QStringLiteral("不会写出“%1”这种文件：OUTPUT 的扩展名须为 .srt、.ass、"
                                          ".ssa、.vtt、.bcc、.json、.lrc、.ttml 或 .xml，或用 "
                                          "--format srt|ass|vtt|bcc|lrc|ttml 指定格式")
                               .arg(QFileInfo(options->output).fileName()));
    // --format wins over the extension: "-o a.srt --format ass" writes ASS into a.srt. The ASS
    // fallback does not decide anything by itself, because an OUTPUT without a known format has
    // been refused above unless --format was given.
    SubtitleFormat output = named.value_or(SubtitleFormat::Ass);
    if (!options->format.isEmpty()) {
        const std::optional<SubtitleFormat> format = formatOfWord(options->format);
        if (!format)
            return fail(Usage,
                        QStringLiteral("未知的格式 %1（可用 srt、ass、vtt、bcc、lrc 或 ttml）")
                            .arg(options->format));
        output = *format;
    }
    const std::optional<qint64> lrcLastDuration = lrcLastDurationOf(options->lrcLastDuration);
    if (!lrcLastDuration)
        return fail(Usage, QStringLiteral("--lrc-last-duration 须为大于 0 的秒数，而不是“%1”")
                               .arg(options->lrcLastDuration));
    OutputEncoding encoding = OutputEncoding::Utf8;
    if (!options->encoding.isEmpty() && !outputEncodingFromName(options->encoding, &encoding))
        return fail(Usage, QStringLiteral("未知的编码 %1（可用 utf-8、gbk、big5、gb18030、utf-16）")
                               .arg(options->encoding));
    // A file in another encoding than the one asked for would surprise a script later.
    if (encoding != OutputEncoding::Utf8 && writesOnlyUtf8(output))
        return fail(Usage, QStringLiteral("%1 只用 UTF-8 编码，不能用 --encoding %2")
                               .arg(formatTitle(output), options->encoding));

    // Tested after the usage errors, so a bad command line gives 2 even if OUTPUT exists, and
    // before INPUT is read, so no work is wasted. Standard output is left out, or a file named "-"
    // in the folder would block it.
    if (options->noOverwrite && options->output != standardStream &&
        QFileInfo::exists(options->output))
        return fail(Failure, QStringLiteral("%1 已存在（-n：不覆盖）").arg(options->output));

    const QString &inputPath = options->positional.first();
    const std::optional<DecodedText> decoded =
        decodeInput(inputPath, options->inputEncoding, &error);
    if (!decoded)
        return fail(Failure, error);

    const SubtitleFormat input = formatOfInput(inputPath, decoded->text);
    // Must come before any writing: OUTPUT may be the same file as INPUT.
    if (!holdsLines(inputPath, *decoded, input, &error))
        return fail(Failure, error);
    // The values follow the order of Conversion's members; a new member in the middle of the
    // struct has to be added here in the same place.
    const Conversion conversion{decoded->text, input,    stylesAddedOnOpening(input),
                                output,        encoding, *lrcLastDuration};
    warnAboutLosses(conversion);
    QList<qsizetype> skippedRows;
    const QString &outputPath = options->output;
    bool written = false;
    if (!plan->isEmpty()) {
        const std::optional<EncodedText> retimed =
            retimedText(conversion, *plan, &skippedRows, &error);
        if (!retimed)
            return fail(Failure, error);
        // The retimed bytes already carry the output format and encoding, so writeBytes stores
        // them unchanged.
        written = writeBytes(retimed->bytes, outputPath, &error);
    } else {
        written = outputPath == standardStream
                      ? convertToStandardOutput(conversion, &skippedRows, &error)
                      : convertToFile(conversion, outputPath, &skippedRows, &error);
    }
    if (!written)
        return fail(Failure, QStringLiteral("无法写入 %1：%2").arg(outputPath, error));
    reportSkippedRows(inputPath, skippedRows);
    return Success;
}

} // namespace CommandLine
