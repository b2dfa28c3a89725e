#pragma once

#include "model/subtitledata.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

// SubRip text. Reading finds every cue "time --> time" with the rows of text that
// follow it, as leniently as the files out there need (see srtformat.cpp), and
// ignores everything else; writing gives the standard layout with CR LF row ends.
namespace SrtFormat {

// Appends one line per cue to |array|; numbers them 1, 2, 3... A time written
// "HH:MM:SS,mmm" or "HH:MM:SS.mmm" is kept as written, any other is stored as
// "HH:MM:SS,mmm". The numbers (from 1) of the rows passed over (those of a cue whose
// times cannot be read, text outside any cue; not blank rows nor a cue's number) go
// to |skippedRows| when given.
void parseSRT(QStringView text, LineList &array, QList<qsizetype> *skippedRows = nullptr);

class SkippedRowCounter;

// Reads the cues of an SRT text a batch at a time: the lines parseSRT() gives,
// in the same order and with the same numbers, for a converter that need not hold
// them all at once. |text| must outlive the reader; with LineTexts::Borrowed the
// lines' texts refer to the reader's text instead of copying it, so they must not
// outlive the reader either.
class BlockReader
{
public:
    explicit BlockReader(QStringView text, LineTexts texts = LineTexts::Copied);
    ~BlockReader();
    BlockReader(BlockReader &&) noexcept;

    // Appends up to |maxLines| further lines to |array|; returns how many (0 at the end).
    qsizetype read(LineList &array, qsizetype maxLines);
    // The rows passed over so far, as parseSRT() gives them.
    const QList<qsizetype> &skippedRows() const;

private:
    QStringView m_text;
    qsizetype m_position = 0;
    bool m_borrowTexts;
    std::unique_ptr<SkippedRowCounter> m_skipped;
};

// "%d\r\n%@ --> %@\r\n%@\r\n\r\n" for each line but the comment lines, numbered from 1.
QString write(const LineList &array);

// The same for the lines [from, to) of |array|, appended to |out| and numbered
// linesBefore + 1 on: lets a large file be written and encoded piece by piece.
// Returns how many lines it numbered.
qsizetype appendLines(QString &out, const LineList &array, qsizetype from, qsizetype to,
                      qsizetype linesBefore = 0);
// An upper estimate of what appendLines adds, for reserving.
qsizetype estimatedSize(const LineList &array, qsizetype from, qsizetype to);

} // namespace SrtFormat
