#include "openedsubtitle.h"

#include "files/safefilewrite.h"
#include "subtitlefile.h"
#include "textdecoding.h"

#include <algorithm>

namespace {

bool isBlank(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return QChar::isSpace(uchar(c)); });
}

// An SRT file has lines; a script may have none yet, but has its sections.
bool holdsSubtitles(const SubtitleData &data, SubtitleFormat format, QStringView text)
{
    if (!data.array.isEmpty())
        return true;
    return format == SubtitleFormat::Ass && subtitleFormatOfText(text) == SubtitleFormat::Ass;
}

} // namespace

QStringList reopenCharsets()
{
    return {QStringLiteral("UTF-8"),        QStringLiteral("GB18030"),
            QStringLiteral("GBK"),          QStringLiteral("Big5"),
            QStringLiteral("Big5-HKSCS"),   QStringLiteral("UTF-16LE"),
            QStringLiteral("UTF-16BE"),     QStringLiteral("Shift_JIS"),
            QStringLiteral("EUC-KR"),       QStringLiteral("windows-1250"),
            QStringLiteral("windows-1251"), QStringLiteral("windows-1252"),
            QStringLiteral("ISO-8859-1")};
}

OpenedSubtitle readSubtitleBytes(const QByteArray &bytes,
                                 std::optional<SubtitleFormat> formatByName, const QString &charset)
{
    OpenedSubtitle opened;
    QString text;
    if (charset.isEmpty()) {
        DecodedText decoded = decodeSubtitleBytes(bytes);
        opened.charsetName = decoded.charsetName;
        if (!decoded.ok) {
            opened.error =
                QStringLiteral("无法解码（检测到的字符集：%1）。").arg(decoded.charsetName);
            opened.tryOtherEncoding = true;
            return opened;
        }
        text = std::move(decoded.text);
    } else {
        const std::optional<QString> decoded = decodeBytesAs(bytes, charset);
        opened.charsetName = charset;
        if (!decoded) {
            opened.error = QStringLiteral("无法以 %1 解码。").arg(charset);
            opened.tryOtherEncoding = true;
            return opened;
        }
        text = *decoded;
    }
    // Looked at only when the name does not say it: the look reads the whole text.
    opened.format = formatByName ? *formatByName : subtitleFormatOfText(text);
    QList<qsizetype> skipped;
    SubtitleFile::parse(text, opened.format, opened.data, &skipped);
    opened.skippedRows = SubtitleFile::skippedRowsMessage(skipped);
    if (!holdsSubtitles(opened.data, opened.format, text) && !isBlank(bytes)) {
        opened.error = QStringLiteral("未找到字幕行（字符集：%1）。").arg(opened.charsetName);
        opened.tryOtherEncoding = true;
        opened.data = SubtitleData();
    }
    return opened;
}

OpenedSubtitle readSubtitleFile(const QString &path, const QString &charset)
{
    OpenedSubtitle opened;
    const std::optional<QByteArray> bytes = SafeFileWrite::readRegularFile(path, &opened.error);
    if (!bytes)
        return opened;
    return readSubtitleBytes(*bytes, subtitleFormatOfName(path), charset);
}
