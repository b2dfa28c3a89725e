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

namespace {

// Piece |index| of the text of |data|: the header with the first lines, or lines.
// About a megabyte of text per piece: large enough that the per-piece costs
// vanish, small enough that memory stays flat however long the file.
constexpr qsizetype linesPerPiece = 8192;

qsizetype pieceCount(const SubtitleData &data)
{
    return qMax<qsizetype>(1, (data.array.size() + linesPerPiece - 1) / linesPerPiece);
}

void writePiece(QString &text, const SubtitleData &data, bool srt, qsizetype index)
{
    text.resize(0); // keeps the capacity for the next piece
    if (!srt && index == 0)
        AssFormat::appendHeader(text, data);
    const qsizetype from = index * linesPerPiece;
    const qsizetype to = qMin(data.array.size(), from + linesPerPiece);
    if (srt)
        SrtFormat::appendLines(text, data.array, from, to);
    else
        AssFormat::appendDialogues(text, data.array, from, to);
}

// Line breaks in the pieces before |index|, written again: only an error needs them.
qint64 lineBreaksBefore(const SubtitleData &data, bool srt, qsizetype index)
{
    QString text;
    qint64 count = 0;
    for (qsizetype i = 0; i < index; ++i) {
        writePiece(text, data, srt, i);
        count += TextEncoder::lineBreaks(text);
    }
    return count;
}

} // namespace

bool writeTo(QIODevice &device, const SubtitleData &data, bool srt, OutputEncoding encoding,
             QString *error)
{
    TextEncoder encoder(encoding);
    QString text;
    QByteArray bytes;
    const qsizetype pieces = pieceCount(data);
    for (qsizetype index = 0; index < pieces; ++index) {
        writePiece(text, data, srt, index);
        bytes.resize(0);
        if (!encoder.encode(text, bytes)) {
            *error = encoder.error(lineBreaksBefore(data, srt, index));
            return false;
        }
        if (index + 1 == pieces && !encoder.finish(bytes)) {
            *error = encoder.error(lineBreaksBefore(data, srt, pieces));
            return false;
        }
        if (device.write(bytes) != bytes.size()) {
            *error = device.errorString();
            return false;
        }
    }
    return true;
}

} // namespace SubtitleFile
