#pragma once

#include "model/subtitledata.h"
#include "outputencoding.h"
#include "textdecoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

class QIODevice;

// A whole subtitle file: bytes in, data out, and back. This is what the document
// and the command line call; the format and encoding pieces stay separate.
namespace SubtitleFile {

// File type names: SRT files have a type name containing "SRT", all others not.
QString srtTypeName();                     // "SRT 字幕"
QString assTypeName();                     // "ASS 字幕"
QString typeNameForPath(QStringView path); // SRT for a ".srt" extension, any case
bool isSrtTypeName(QStringView typeName);  // contains "SRT", exact case

// Detects, decodes and parses |bytes| as SRT or ASS, appending to |data|.
// Returns the detected character set name ("未知" when none); when the bytes
// cannot be decoded nothing is appended. The numbers (from 1) of the rows that
// looked like lines but could not be read go to |skippedRows| when given.
QString read(const QByteArray &bytes, bool srt, SubtitleData &data,
             QList<qsizetype> *skippedRows = nullptr);

// Parses decoded text as SRT or ASS, appending to |data|; skipped rows as read() gives.
void parse(QStringView text, bool srt, SubtitleData &data, QList<qsizetype> *skippedRows = nullptr);

// What the user is told about skipped rows: "跳过 2 行（第 7、9 行）"; empty for none.
QString skippedRowsMessage(const QList<qsizetype> &rows);

// Writes |data| as SRT or ASS and encodes it. A character the encoding cannot hold
// fails it, the error naming the style or subtitle line it sits in. In Big5 the
// built-in default font 微软雅黑 is written as its traditional counterpart 微軟正黑體.
EncodedText write(const SubtitleData &data, bool srt, OutputEncoding encoding);

// The same bytes as write(), handed to |device| piece by piece, so that neither the
// whole text nor all its bytes are ever held at once. On failure (a character the
// encoding cannot hold, a failed device write) returns false with |error| set; what
// was already written is then incomplete: write through a QSaveFile and cancel it.
bool writeTo(QIODevice &device, const SubtitleData &data, bool srt, OutputEncoding encoding,
             QString *error);

// Converts decoded |text|, read as SRT or ASS, to |device| as SRT or ASS: the bytes
// writeTo() gives for the data parse() reads with |addedStyles| appended to its
// styles, but a batch of lines at a time, so that the lines are never all held.
// Fails as writeTo() does. The rows the reader skipped go to |skippedRows| when given.
bool convertTo(QIODevice &device, QStringView text, bool srtIn, const StyleList &addedStyles,
               bool srtOut, OutputEncoding encoding, QString *error,
               QList<qsizetype> *skippedRows = nullptr);

} // namespace SubtitleFile
