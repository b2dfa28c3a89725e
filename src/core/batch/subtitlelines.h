#pragma once

#include <QString>
#include <QStringList>

// The batch tool's SRT and ASS conversion: files are read with the document's
// readers, and only the times, texts and (from ASS) style names of their lines are
// kept; every other field is written with a fixed value.
struct SubtitleLines
{
    QStringList starts; // SRT form, "00:01:02,345"
    QStringList ends;   // SRT form
    QStringList texts;  // line breaks as read; CR LF where the ASS script had "\N"
    QStringList styles; // ASS input only; empty for SRT input
};

namespace SubtitleLinesText {

// The lines of an SRT text, as the document reads them.
SubtitleLines readSrt(const QString &text);

// The dialogue lines of an ASS text, as the document reads them; the rows its reader
// passes over are added to |skippedRows|.
SubtitleLines readAss(const QString &text, qsizetype *skippedRows);

// The ASS script |text| as the document reads and writes it: its header, styles,
// comment lines and kept sections stay; the rows its reader passes over are added
// to |skippedRows|.
QString rewriteAss(const QString &text, qsizetype *skippedRows);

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
// lines read from SRT, each line break of a text written "\N" as the document's
// ASS writer writes it. Lines whose times cannot be written are left out and
// counted in |skippedRows|.
QString writeAss(const SubtitleLines &lines, const QString &header, qsizetype *skippedRows);

} // namespace SubtitleLinesText
