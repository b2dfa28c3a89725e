// Converting a whole file's text from one format to another, batch by batch, so that
// memory stays flat however long the file.
#include "subtitlefile.h"

#include "subtitlefilewriting.h"

#include "assformat.h"
#include "bccformat.h"
#include "srtformat.h"
#include "srttags.h"
#include "ttmlformat.h"
#include "vttformat.h"
#include "vtttags.h"

#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <future>
#include <optional>
#include <vector>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#endif

namespace SubtitleFile {

namespace {

// About a megabyte of text per batch of lines: large enough that the per-batch costs
// vanish, small enough that memory stays flat however long the file.
constexpr qsizetype linesPerPiece = 8192;
// Kept sections ([Fonts] may be most of a file) go out in pieces of about this size.
constexpr qsizetype keptPieceChars = 1 << 20;

// Sets |text| to the lines [from, to) of |lines|, after the header of |header| when
// |withHeader|; SRT numbers go on after |linesBefore|. Returns how many lines SRT
// numbered (comment lines are left out).
qsizetype makePieceText(QString &text, const SubtitleData &header, bool withHeader,
                        const LineList &lines, qsizetype from, qsizetype to, qsizetype linesBefore,
                        SubtitleFormat format)
{
    text.resize(0); // keeps the capacity for the next piece
    if (format == SubtitleFormat::Srt)
        return SrtFormat::appendLines(text, lines, from, to, linesBefore);
    if (withHeader)
        AssFormat::appendHeader(text, header);
    AssFormat::appendDialogues(text, lines, from, to);
    return 0;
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

bool put(QIODevice &device, const QByteArray &bytes, QString *error)
{
    if (device.write(bytes) != bytes.size() || !startWriteBack(device)) {
        *error = device.errorString();
        return false;
    }
    return true;
}

} // namespace

namespace {

// A file's lines a batch at a time, from either format's reader.
class LineSource
{
public:
    // With |tagsToBlocks| SRT's tags in the texts become override blocks.
    LineSource(QStringView text, SubtitleFormat format, bool tagsToBlocks)
        : m_tagsToBlocks(tagsToBlocks)
    {
        // The lines live only as long as their batch, far shorter than the text.
        if (format == SubtitleFormat::Srt)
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
        const qsizetype count =
            m_srt ? m_srt->read(lines, maxLines) : m_ass->readDialogues(lines, maxLines);
        if (m_tagsToBlocks)
            tagsToOverrideBlocks(lines);
        return count;
    }

private:
    bool m_tagsToBlocks;
    std::optional<SrtFormat::BlockReader> m_srt;
    std::optional<AssFormat::ScriptReader> m_ass;
};

// Encodes the whole file again to name what failed and where: only a failure pays
// for counting the lines before it.
QString conversionError(QStringView text, SubtitleFormat from, const StyleList &addedStyles,
                        SubtitleFormat to, OutputEncoding encoding)
{
    SubtitleData data;
    parse(text, from, data);
    data.arraStyle.append(addedStyles);
    return write(data, to, encoding).error;
}

} // namespace

namespace {

bool isStreamed(SubtitleFormat format)
{
    return format == SubtitleFormat::Srt || format == SubtitleFormat::Ass;
}

// The formats a piece at a time cannot serve: read whole, written whole.
bool convertWhole(QIODevice &device, QStringView text, SubtitleFormat from,
                  const StyleList &addedStyles, SubtitleFormat to, OutputEncoding encoding,
                  QString *error, QList<qsizetype> *skippedRows, qint64 lrcLastDurationMs)
{
    SubtitleData data;
    ReadOutcome outcome;
    parse(text, from, data, skippedRows, &outcome, lrcLastDurationMs);
    if (!outcome.ok()) {
        *error = outcome.error;
        return false;
    }
    data.arraStyle.append(addedStyles);
    const EncodedText encoded = write(data, to, encoding);
    if (!encoded.ok) {
        *error = encoded.error;
        return false;
    }
    return put(device, encoded.bytes, error);
}

} // namespace

bool convertTo(QIODevice &device, QStringView text, SubtitleFormat from,
               const StyleList &addedStyles, SubtitleFormat to, OutputEncoding encoding,
               QString *error, QList<qsizetype> *skippedRows, qint64 lrcLastDurationMs)
{
    if (!isStreamed(from) || !isStreamed(to))
        return convertWhole(device, text, from, addedStyles, to, encoding, error, skippedRows,
                            lrcLastDurationMs);
    LineSource source(text, from, from == SubtitleFormat::Srt && to == SubtitleFormat::Ass);
    SubtitleData header;
    source.readHeader(header);
    header.arraStyle.append(addedStyles);
    if (to == SubtitleFormat::Ass)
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
        numbered = makePieceText(pieceText, header, linesBefore == 0, lines, 0, lines.size(),
                                 numberedBefore, to);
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
            *error = conversionError(text, from, addedStyles, to, encoding);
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
    AssFormat::KeptRowPosition keptRow;
    for (bool more = to == SubtitleFormat::Ass; more;) {
        pieceText.resize(0);
        more = AssFormat::appendKeptSections(pieceText, header, keptRow, keptPieceChars);
        if (!encoder.encode(pieceText, bytes)) {
            *error = conversionError(text, from, addedStyles, to, encoding);
            return false;
        }
        if (more) {
            if (!put(device, bytes, error))
                return false;
            bytes.resize(0);
        }
    }
    if (!encoder.finish(bytes)) {
        *error = conversionError(text, from, addedStyles, to, encoding);
        return false;
    }
    if (skippedRows)
        *skippedRows = source.skippedRows();
    return put(device, bytes, error);
}

} // namespace SubtitleFile
