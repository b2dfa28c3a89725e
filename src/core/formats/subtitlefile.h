#pragma once

#include "lrcformat.h"
#include "model/subtitledata.h"
#include "outputencoding.h"
#include "readoutcome.h"
#include "subtitleformat.h"
#include "textdecoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

class QIODevice;

// A whole subtitle file: bytes in, data out, and back. This is what the document
// and the command line call; the format and encoding pieces stay separate.
namespace SubtitleFile {

// The file type names a document window keeps and saves in: "SRT 字幕", "ASS 字幕".
QString srtTypeName();
QString assTypeName();
// The file type name of any format: "WebVTT 字幕", "B站字幕 (BCC)"…
QString typeNameOf(SubtitleFormat format);

// The format a file type name stands for: the one whose typeNameOf() it is, else SRT
// when it contains "SRT" in capitals, ASS otherwise. Unlike a path's extension
// (subtitleFormatOfName, any case), a type name is matched exactly as spelt: it is never typed by a
// user but is the program's own word, kept by the window and in its recovery copies, so "srt 字幕"
// is no SRT name.
SubtitleFormat formatOfTypeName(QStringView typeName);

// Parses decoded text as |format|, appending to |data|; skipped rows as read() gives.
// SRT text sets data.textMarkup to TextMarkup::Srt, WebVTT to TextMarkup::WebVtt.
// A WebVTT, BCC, LRC or TTML text that cannot be read appends nothing and says why
// in |outcome| (when given), with the row or JSON path that failed; what a reader
// read otherwise than written goes there as warnings. |lrcLastDurationMs| is how
// long the last line of lyrics lasts.
void parse(QStringView text, SubtitleFormat format, SubtitleData &data,
           QList<qsizetype> *skippedRows = nullptr, ReadOutcome *outcome = nullptr,
           qint64 lrcLastDurationMs = LrcFormat::defaultLastDurationMs);

// What the user is told about skipped rows: "跳过 2 行（第 7、9 行）"; empty for none.
QString skippedRowsMessage(const QList<qsizetype> &rows);

// Writes |data| as |format| and encodes it; WebVTT, BCC and TTML are always UTF-8
// (without a byte-order mark), whatever |encoding| says. A character the encoding cannot hold
// fails it, the error naming where it sits among what the format writes: the script
// info, a style (and its font) or a subtitle by its number from 1 ("第 3 条字幕").
// Written as ASS, texts of TextMarkup::Srt have their tags made override blocks
// (SrtTags); |data| itself is left as it is. In Big5 the built-in Default style's
// font 微软雅黑 is written as its traditional counterpart 微軟正黑體; any other font
// is written as it stands.
EncodedText write(const SubtitleData &data, SubtitleFormat format, OutputEncoding encoding);

// Converts decoded |text|, read as |from|, to |device| as |to|: the bytes write()
// gives for the data parse() reads with |addedStyles| appended to its styles, but a
// batch of lines at a time, so that neither the lines, the whole text nor all its
// bytes are ever held at once. On failure (a character the encoding cannot hold, a
// failed device write) returns false with |error| set as write() sets it; what was
// already written is then incomplete: write through a QSaveFile and cancel it. The
// rows the reader skipped go to |skippedRows| when given. WebVTT, BCC, LRC and TTML
// are read and written whole; a text of theirs that cannot be read fails it with
// the reader's reason.
bool convertTo(QIODevice &device, QStringView text, SubtitleFormat from,
               const StyleList &addedStyles, SubtitleFormat to, OutputEncoding encoding,
               QString *error, QList<qsizetype> *skippedRows = nullptr,
               qint64 lrcLastDurationMs = LrcFormat::defaultLastDurationMs);

} // namespace SubtitleFile
