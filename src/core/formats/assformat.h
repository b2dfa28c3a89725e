#pragma once

#include "model/subtitledata.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

namespace AssFormat {

// Reads header values (from [Script Info] rows, or rows before any heading, that
// begin with a value's key: from the first twenty lines, a CR LF pair being one line
// break, then from the [Script Info] rows beyond), the other [Script Info] rows,
// Style rows, Dialogue and Comment rows, and the sections it does not read, kept as
// they stand; appending to |data| without clearing it first. Event rows split by
// the latest [Events] Format row (ten standard columns without one); rows with fewer
// fields, or whose Start or End is not a time, are skipped, their row numbers (from 1)
// appended to |skippedRows| when given. Times become TimeCodes ("0:00:01.5" and
// "0:00:01:50" give "00:00:01,500"; a negative time is 0, 100 hours or more the
// latest TimeCode). Style rows under other columns become standard ones.
void parseASS(QStringView text, SubtitleData &data, QList<qsizetype> *skippedRows = nullptr);

// Reads an ASS text in two passes, for a converter that writes the header before any
// line and need not hold all lines at once: first everything but the Dialogue rows,
// then those rows a batch at a time. Together they give what parseASS() gives.
// |text| must outlive the reader, and with LineTexts::Borrowed also the lines and the
// rows of the header's kept sections.
class ScriptReader
{
public:
    explicit ScriptReader(QStringView text, LineTexts texts = LineTexts::Copied);
    ~ScriptReader();

    // The header values and styles, appended to |header|; its lines stay untouched.
    void readHeader(SubtitleData &header);
    // Appends up to |maxLines| further lines to |array|; returns how many (0 at the end).
    qsizetype readDialogues(LineList &array, qsizetype maxLines);
    // The numbers (from 1) of the Dialogue rows passed over so far as unreadable.
    const QList<qsizetype> &skippedRows() const { return m_skippedRows; }

private:
    struct Rows;
    QStringView m_text;
    LineTexts m_texts;
    std::unique_ptr<Rows> m_rows;
    QList<qsizetype> m_skippedRows;
};

// The whole script with CR LF row ends. [Script Info] begins with the writer's own
// comment row, then the script's comment rows (the reader leaves out one like it).
QString write(const SubtitleData &data);

// The script in three pieces, for writing a large file piece by piece:
// the [Script Info] and [V4+ Styles] sections and the [Events] heading, then the
// Dialogue and Comment rows of the lines [from, to), then the kept sections.
void appendHeader(QString &out, const SubtitleData &data);
void appendDialogues(QString &out, const LineList &array, qsizetype from, qsizetype to);
void appendKeptSections(QString &out, const SubtitleData &data);

// The kept sections a piece at a time, for sections as large as the file ([Fonts]):
// appends rows from |position| on, until |out| has grown by at least |atLeast|
// characters or no row is left. Returns whether rows are left.
struct KeptRowPosition
{
    qsizetype section = 0;
    qsizetype row = -1; // -1: the empty row before the section
};
bool appendKeptSections(QString &out, const SubtitleData &data, KeptRowPosition &position,
                        qsizetype atLeast);
// An upper estimate of what appendDialogues adds, for reserving.
qsizetype estimatedDialoguesSize(const LineList &array, qsizetype from, qsizetype to);

// The Start/End text of a row from an ASS time, trimmed: H:MM:SS.cc with one or two
// hour digits, one or two minute and second digits and zero to three fraction digits.
// Empty when |assTime| is not such a time.
QString timeCodeFromAssTime(QStringView assTime);

// Two of the writer's rules one field at a time, for the tests and fuzzers: the
// writer itself puts them straight into the row it builds.

// A line's text for a Dialogue row: each line break (CR LF counts as one) becomes "\N".
QString getFormatAssSub(QStringView text);

// A style name, actor or effect for a row, where a comma would end the column
// early: commas become semicolons.
QString columnText(const QString &field);

// An ASS Start/End field from a TimeCode: characters 2 to 11 with "," made ".";
// both hour digits when the hour is 10 or more.
QString assTimeFromTimeCode(QStringView timeCode);

} // namespace AssFormat
