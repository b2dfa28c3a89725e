#include "commandinput.h"

#include "commandoptions.h"
#include "files/regularfile.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"

#include <QFile>

namespace CommandLine {
namespace {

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
    DecodedText decoded = decodeForOpening(bytes, charset, NamedCharset::Strict);
    if (decoded.ok)
        return decoded;
    *error =
        charset.isEmpty()
            ? QStringLiteral("无法解码 %1（检测到的字符集：%2）").arg(path, decoded.charsetName)
            : QStringLiteral("无法以 %1 解码 %2").arg(charset, path);
    return std::nullopt;
}

} // namespace

SubtitleFormat formatOfInput(const QString &path, QStringView text)
{
    return path == standardStream ? subtitleFormatOfText(text) : formatOfPath(path);
}

std::optional<DecodedText> decodeInput(const QString &path, const QString &charset, QString *error)
{
    if (path == standardStream) {
        const std::optional<QByteArray> bytes = readStandardInput(error);
        return bytes ? decodeBytes(path, *bytes, charset, error) : std::nullopt;
    }
    if (const std::optional<QString> problem = RegularFile::inputProblem(path)) {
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

bool holdsLines(const QString &path, const DecodedText &decoded, SubtitleFormat format,
                QString *error)
{
    if (format != SubtitleFormat::Srt && format != SubtitleFormat::Ass) {
        SubtitleData data;
        ReadOutcome outcome;
        SubtitleFile::parse(decoded.text, format, data, nullptr, &outcome);
        if (!outcome.ok()) {
            *error = QStringLiteral("%1：%2").arg(path, outcome.error);
            return false;
        }
        for (const QString &warning : outcome.warnings)
            fail(Success, QStringLiteral("%1：%2").arg(path, warning));
        // Read, an empty one is what such a file is before a line is added; lyrics
        // without a stamp were refused above.
        return true;
    }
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
                                                  stylesAddedOnOpening(format), &skippedRows);
    reportSkippedRows(path, skippedRows);
    return summary;
}

} // namespace CommandLine
