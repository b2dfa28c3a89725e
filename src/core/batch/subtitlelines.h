#pragma once

#include <QString>
#include <QStringList>

// The batch tool's own SRT and ASS rules: they keep only the times, texts and
// (from ASS) style names of a file's lines and write every other field with a
// fixed value. Independent of the document's readers and writers.
struct SubtitleLines
{
    QStringList starts; // SRT form, "00:01:02,345"
    QStringList ends;   // SRT form
    QStringList texts;  // line breaks as CR LF where the ASS script had "\N"
    QStringList styles; // ASS input only; empty for SRT input
};

namespace SubtitleLinesText {

// The lines of an SRT text. The start times come from a looser pattern than the
// end times and texts; when the two disagree on the number of entries the file is
// not usable and false is returned.
bool readSrt(const QString &text, SubtitleLines *lines);

// The lines of the Dialogue rows of an ASS text. Rows with fewer than ten fields
// are left out and counted in |skippedRows|.
SubtitleLines readAss(const QString &text, qsizetype *skippedRows);

// The SRT form of an ASS time: "0:01:02.34" gives "00:01:02,340"; an hour of
// two or more digits is not padded ("10:00:00.00" gives "10:00:00,000").
QString srtTimeFromAss(QString assTime);

// The ASS form of an SRT time: the first hour digit and the last millisecond digit
// are dropped ("00:01:02,345" gives "0:01:02.34"), except that an hour of 10 or
// more keeps all its digits. Empty when |srtTime| is shorter than 11 characters.
QString assTimeFromSrt(const QString &srtTime);

// The SRT text of |lines|: numbered from 1, CR LF row ends, an empty row after
// each text.
QString writeSrt(const SubtitleLines &lines);

// |header| followed directly by one Dialogue row per line, style "Default" for
// lines read from SRT. Lines whose times cannot be written are left out and
// counted in |skippedRows|.
QString writeAss(const SubtitleLines &lines, const QString &header, qsizetype *skippedRows);

} // namespace SubtitleLinesText
