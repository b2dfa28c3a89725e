#include "subtitlefile.h"

#include "assformat.h"
#include "srtformat.h"

#include <QIODevice>

namespace SubtitleFile {

QString srtTypeName()
{
    return QStringLiteral("SRT 字幕");
}

QString assTypeName()
{
    return QStringLiteral("ASS 字幕");
}

QString typeNameForPath(QStringView path)
{
    return path.endsWith(u".srt", Qt::CaseInsensitive) ? srtTypeName() : assTypeName();
}

bool isSrtTypeName(QStringView typeName)
{
    return typeName.contains(u"SRT");
}

void parse(QStringView text, bool srt, SubtitleData &data)
{
    if (srt)
        SrtFormat::parseSRT(text, data.array);
    else
        AssFormat::parseASS(text, data);
}

QString read(const QByteArray &bytes, bool srt, SubtitleData &data)
{
    const DecodedText decoded = decodeSubtitleBytes(bytes);
    if (decoded.ok)
        parse(decoded.text, srt, data);
    return decoded.charsetName;
}

EncodedText write(const SubtitleData &data, bool srt, OutputEncoding encoding)
{
    const QString text = srt ? SrtFormat::write(data.array) : AssFormat::write(data);
    return encodeText(text, encoding);
}

bool writeTo(QIODevice &device, const SubtitleData &data, bool srt, OutputEncoding encoding,
             QString *error)
{
    // About a megabyte of text per piece: large enough that the per-piece costs
    // vanish, small enough that memory stays flat however long the file.
    constexpr qsizetype linesPerPiece = 8192;
    TextEncoder encoder(encoding);
    QString text;
    QByteArray bytes;
    const auto flush = [&](bool last) {
        bytes.resize(0);
        if (!encoder.encode(text, bytes) || (last && !encoder.finish(bytes))) {
            *error = encoder.error();
            return false;
        }
        text.resize(0);
        if (device.write(bytes) != bytes.size()) {
            *error = device.errorString();
            return false;
        }
        return true;
    };

    if (!srt)
        AssFormat::appendHeader(text, data);
    const LineList &lines = data.array;
    for (qsizetype from = 0; from < lines.size(); from += linesPerPiece) {
        const qsizetype to = qMin(lines.size(), from + linesPerPiece);
        // The text grows to the largest piece once and is reused after.
        if (srt)
            SrtFormat::appendLines(text, lines, from, to);
        else
            AssFormat::appendDialogues(text, lines, from, to);
        if (to < lines.size() && !flush(false))
            return false;
    }
    return flush(true);
}

} // namespace SubtitleFile
