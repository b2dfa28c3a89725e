#include "subtitlefile.h"

#include "assformat.h"
#include "srtformat.h"
#include "subtitleformat.h"

#include <QFileDevice>
#include <QIODevice>

#include <array>
#include <future>
#include <optional>
#include <vector>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#endif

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
    return subtitleFormatOfName(path) == SubtitleFormat::Srt ? srtTypeName() : assTypeName();
}

bool isSrtTypeName(QStringView typeName)
{
    return typeName.contains(u"SRT");
}

void parse(QStringView text, bool srt, SubtitleData &data, QList<qsizetype> *skippedRows)
{
    if (srt)
        SrtFormat::parseSRT(text, data.array, skippedRows);
    else
        AssFormat::parseASS(text, data, skippedRows);
}

QString read(const QByteArray &bytes, bool srt, SubtitleData &data, QList<qsizetype> *skippedRows)
{
    const DecodedText decoded = decodeSubtitleBytes(bytes);
    if (decoded.ok)
        parse(decoded.text, srt, data, skippedRows);
    return decoded.charsetName;
}

QString skippedRowsMessage(const QList<qsizetype> &rows)
{
    if (rows.isEmpty())
        return {};
    constexpr qsizetype named = 10;
    QStringList numbers;
    for (qsizetype i = 0; i < qMin(rows.size(), named); ++i)
        numbers.append(QString::number(rows.at(i)));
    const QString more = rows.size() > named ? QStringLiteral("…") : QString();
    return QStringLiteral("跳过 %1 行（第 %2%3 行）")
        .arg(rows.size())
        .arg(numbers.join(u'、'), more);
}

namespace {

const QString simplifiedDefaultFont = QStringLiteral("微软雅黑");
const QString traditionalDefaultFont = QStringLiteral("微軟正黑體");

// The built-in default style names a simplified-Chinese font that Big5 cannot
// spell; a Big5 file gets its traditional counterpart instead.
bool spellFontsFor(OutputEncoding encoding, StyleList &styles)
{
    if (encoding != OutputEncoding::Big5)
        return false;
    bool changed = false;
    for (StyleEntry &style : styles) {
        // The value starts with a comma, then the font name.
        const QStringView rest = QStringView(style.value).mid(1);
        const QStringView font = rest.left(rest.indexOf(u','));
        if (font == simplifiedDefaultFont || font.startsWith(simplifiedDefaultFont + u' ')) {
            style.value.replace(1, simplifiedDefaultFont.size(), traditionalDefaultFont);
            changed = true;
        }
    }
    return changed;
}

// |data| as it is written in |encoding|: the same lines, fonts spelt for it.
const SubtitleData &spelledFor(const SubtitleData &data, bool srt, OutputEncoding encoding,
                               SubtitleData &scratch)
{
    if (srt)
        return data;
    StyleList styles = data.arraStyle;
    if (!spellFontsFor(encoding, styles))
        return data;
    scratch = data; // the lines are shared, not copied
    scratch.arraStyle = styles;
    return scratch;
}

// Where a character that |encoding| cannot hold sits: in a style or a subtitle line.
QString placeOfUnencodable(const SubtitleData &data, OutputEncoding encoding)
{
    for (const StyleEntry &style : data.arraStyle) {
        if (!encodeText(style.key + style.value, encoding).ok)
            return QStringLiteral("样式“%1”中：").arg(style.key);
    }
    for (qsizetype i = 0; i < data.array.size(); ++i) {
        const SubtitleModel &line = data.array.at(i);
        if (!encodeText(line.SubtitleString() + line.StyleName() + line.CurrentScroll() +
                            line.actor(),
                        encoding)
                 .ok)
            return QStringLiteral("第 %1 条字幕中：").arg(i + 1);
    }
    return {};
}

} // namespace

EncodedText write(const SubtitleData &data, bool srt, OutputEncoding encoding)
{
    SubtitleData scratch;
    const SubtitleData &written = spelledFor(data, srt, encoding, scratch);
    const QString text = srt ? SrtFormat::write(written.array) : AssFormat::write(written);
    EncodedText encoded = encodeText(text, encoding);
    if (!encoded.ok)
        encoded.error = placeOfUnencodable(written, encoding) + encoded.error;
    return encoded;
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

// Sets |text| to the lines [from, to) of |lines|, after the header of |header| when
// |withHeader| and before its kept sections when |withTail|; SRT numbers go on after
// |linesBefore|. Returns how many lines SRT numbered.
qsizetype makePieceText(QString &text, const SubtitleData &header, bool withHeader, bool withTail,
                        const LineList &lines, qsizetype from, qsizetype to, qsizetype linesBefore,
                        bool srt)
{
    text.resize(0); // keeps the capacity for the next piece
    if (srt)
        return SrtFormat::appendLines(text, lines, from, to, linesBefore);
    if (withHeader)
        AssFormat::appendHeader(text, header);
    AssFormat::appendDialogues(text, lines, from, to);
    if (withTail)
        AssFormat::appendKeptSections(text, header);
    return 0;
}

// How many lines an SRT file numbers before each piece: comment lines are left out.
std::vector<qsizetype> numberedBeforePieces(const SubtitleData &data, bool srt)
{
    const qsizetype pieces = pieceCount(data);
    std::vector<qsizetype> before(size_t(pieces), 0);
    if (!srt)
        return before;
    qsizetype numbered = 0;
    for (qsizetype n = 0; n < data.array.size(); ++n) {
        if (n % linesPerPiece == 0)
            before[size_t(n / linesPerPiece)] = numbered;
        numbered += data.array.at(n).isComment() ? 0 : 1;
    }
    return before;
}

void writePiece(QString &text, const SubtitleData &data, bool srt, qsizetype index,
                qsizetype numberedBefore)
{
    const qsizetype from = index * linesPerPiece;
    const qsizetype to = qMin(data.array.size(), from + linesPerPiece);
    makePieceText(text, data, index == 0, index + 1 == pieceCount(data), data.array, from, to,
                  numberedBefore, srt);
}

// Lets the kernel write out what |device| holds so far while the next pieces are
// made, so that the final flush to disk (QSaveFile::commit) waits for less.
// False when what the device buffered could not be written.
bool startWriteBack(QIODevice &device)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (!file)
        return true;
    if (!file->flush())
        return false;
#if defined(Q_OS_LINUX)
    if (file->handle() >= 0)
        ::sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

// Line breaks in the pieces before |index|, written again: only an error needs them.
qint64 lineBreaksBefore(const SubtitleData &data, bool srt, qsizetype index)
{
    QString text;
    qint64 count = 0;
    const std::vector<qsizetype> numberedBefore = numberedBeforePieces(data, srt);
    for (qsizetype i = 0; i < index; ++i) {
        writePiece(text, data, srt, i, numberedBefore[size_t(i)]);
        count += TextEncoder::lineBreaks(text);
    }
    return count;
}

} // namespace

namespace {

// Makes and encodes one piece at a time, keeping its buffers for the next one.
class PieceMaker
{
public:
    explicit PieceMaker(OutputEncoding encoding) : m_encoder(encoding) {}

    const QByteArray &bytes() const { return m_bytes; }

    bool make(const SubtitleData &data, bool srt, qsizetype index, qsizetype pieces,
              qsizetype numberedBefore)
    {
        writePiece(m_text, data, srt, index, numberedBefore);
        m_bytes.resize(0);
        m_failedBefore = index;
        if (!m_encoder.encode(m_text, m_bytes))
            return false;
        m_failedBefore = pieces;
        return index + 1 < pieces || m_encoder.finish(m_bytes);
    }

    // Only after make() failed: counts the lines of every piece before the failure.
    QString error(const SubtitleData &data, bool srt) const
    {
        return m_encoder.error(lineBreaksBefore(data, srt, m_failedBefore));
    }

private:
    TextEncoder m_encoder;
    QString m_text;
    QByteArray m_bytes;
    qsizetype m_failedBefore = 0;
};

bool put(QIODevice &device, const QByteArray &bytes, QString *error)
{
    if (device.write(bytes) != bytes.size() || !startWriteBack(device)) {
        *error = device.errorString();
        return false;
    }
    return true;
}

} // namespace

bool writeTo(QIODevice &device, const SubtitleData &unspelled, bool srt, OutputEncoding encoding,
             QString *error)
{
    SubtitleData scratch;
    const SubtitleData &data = spelledFor(unspelled, srt, encoding, scratch);
    // UTF-8 keeps no state from piece to piece, so a second thread makes every
    // other piece: a large file is written in little more than half the time.
    const bool twoThreads = encoding == OutputEncoding::Utf8;
    PieceMaker first(encoding);
    PieceMaker second(encoding);
    const qsizetype pieces = pieceCount(data);
    const std::vector<qsizetype> numberedBefore = numberedBeforePieces(data, srt);
    const qsizetype step = twoThreads ? 2 : 1;
    for (qsizetype index = 0; index < pieces; index += step) {
        const bool pair = twoThreads && index + 1 < pieces;
        std::future<bool> other; // waits for the thread when it goes
        if (pair)
            other = std::async(std::launch::async, [&, index] {
                return second.make(data, srt, index + 1, pieces, numberedBefore[size_t(index + 1)]);
            });
        if (!first.make(data, srt, index, pieces, numberedBefore[size_t(index)])) {
            *error = placeOfUnencodable(data, encoding) + first.error(data, srt);
            return false;
        }
        if (!put(device, first.bytes(), error))
            return false;
        if (!pair)
            continue;
        if (!other.get()) {
            *error = placeOfUnencodable(data, encoding) + second.error(data, srt);
            return false;
        }
        if (!put(device, second.bytes(), error))
            return false;
    }
    return true;
}

namespace {

// A file's lines a batch at a time, from either format's reader.
class LineSource
{
public:
    LineSource(QStringView text, bool srt)
    {
        // The lines live only as long as their batch, far shorter than the text.
        if (srt)
            m_srt.emplace(text, LineTexts::Borrowed);
        else
            m_ass.emplace(text, LineTexts::Borrowed);
    }

    // Header values and styles; an SRT file has neither.
    void readHeader(SubtitleData &header)
    {
        if (m_ass)
            m_ass->readHeader(header);
    }

    const QList<qsizetype> &skippedRows() const
    {
        return m_ass ? m_ass->skippedRows() : m_srt->skippedRows();
    }

    qsizetype read(LineList &lines, qsizetype maxLines)
    {
        lines.clear(); // keeps the capacity, and frees texts for the next batch to reuse
        return m_srt ? m_srt->read(lines, maxLines) : m_ass->readDialogues(lines, maxLines);
    }

private:
    std::optional<SrtFormat::BlockReader> m_srt;
    std::optional<AssFormat::ScriptReader> m_ass;
};

// Encodes the whole file again to name what failed and where: only a failure pays
// for counting the lines before it.
QString conversionError(QStringView text, bool srtIn, const StyleList &addedStyles, bool srtOut,
                        OutputEncoding encoding)
{
    SubtitleData data;
    parse(text, srtIn, data);
    data.arraStyle.append(addedStyles);
    return write(data, srtOut, encoding).error;
}

} // namespace

bool convertTo(QIODevice &device, QStringView text, bool srtIn, const StyleList &addedStyles,
               bool srtOut, OutputEncoding encoding, QString *error, QList<qsizetype> *skippedRows)
{
    LineSource source(text, srtIn);
    SubtitleData header;
    source.readHeader(header);
    header.arraStyle.append(addedStyles);
    if (!srtOut)
        spellFontsFor(encoding, header.arraStyle);

    TextEncoder encoder(encoding);
    QString pieceText;
    QByteArray bytes;
    std::array<LineList, 2> batches;
    int current = 0;
    qsizetype count = source.read(batches[current], linesPerPiece);
    qsizetype linesBefore = 0;
    qsizetype numberedBefore = 0;
    qsizetype numbered = 0;
    const auto makePiece = [&](const LineList &lines) {
        numbered = makePieceText(pieceText, header, linesBefore == 0, false, lines, 0, lines.size(),
                                 numberedBefore, srtOut);
        bytes.resize(0);
        return encoder.encode(pieceText, bytes);
    };
    for (;;) {
        // A full batch may have a next one: read it while a second thread makes and
        // encodes this one. The encoder sees the pieces in order all the same.
        const bool full = count == linesPerPiece;
        std::future<bool> made = std::async(full ? std::launch::async : std::launch::deferred,
                                            makePiece, std::cref(batches[current]));
        const qsizetype next = full ? source.read(batches[1 - current], linesPerPiece) : 0;
        if (!made.get()) {
            *error = conversionError(text, srtIn, addedStyles, srtOut, encoding);
            return false;
        }
        if (!put(device, bytes, error))
            return false;
        linesBefore += count;
        numberedBefore += numbered;
        if (next == 0)
            break;
        current = 1 - current;
        count = next;
    }
    bytes.resize(0);
    if (!srtOut && !header.keptSections.isEmpty()) {
        pieceText.resize(0);
        AssFormat::appendKeptSections(pieceText, header);
        if (!encoder.encode(pieceText, bytes)) {
            *error = conversionError(text, srtIn, addedStyles, srtOut, encoding);
            return false;
        }
    }
    if (!encoder.finish(bytes)) {
        *error = conversionError(text, srtIn, addedStyles, srtOut, encoding);
        return false;
    }
    if (skippedRows)
        *skippedRows = source.skippedRows();
    return put(device, bytes, error);
}

} // namespace SubtitleFile
