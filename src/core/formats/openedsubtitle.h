#pragma once

#include "model/subtitledata.h"
#include "subtitleformat.h"
#include "textdecoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A subtitle file read for the editor, whole or not at all: a file that cannot be
// read, decoded, or holds no subtitle lines gives an error and no data, so the
// window it was meant for stays as it was.
struct OpenedSubtitle
{
    SubtitleData data;
    SubtitleFormat format = SubtitleFormat::Srt;
    QString charsetName;           // as detected, or the one the user chose
    QString error;                 // words for the user; empty when the file opened
    bool tryOtherEncoding = false; // another encoding might read it
    QString
        skippedRows; // "跳过 2 行（第 7、9 行）" when rows that looked like lines were unreadable
    QStringList warnings; // what was read otherwise than written ("body[3]：from 晚于 to，已对调")

    bool ok() const { return error.isEmpty(); }
};

// How a character set the user names holds the bytes: the editor reads what it
// cannot decode as U+FFFD (the user sees it and may choose again); the command line
// and the batch tool refuse such bytes, as detection refuses a set they are not
// all valid in.
enum class NamedCharset { Lossy, Strict };

// |bytes| decoded as every opener decodes them (the editor's, the command line's,
// the batch tool's): the character set detected, or |charset| when one is named,
// which is then the charsetName. Not ok when ICU has no converter of that name.
DecodedText decodeForOpening(const QByteArray &bytes, const QString &charset, NamedCharset use);

// Reads |path|: a regular file only (a device or FIFO could block or never end).
// The name's extension decides the format, else the text does. With |charset| the
// bytes are decoded in that character set, bytes it cannot read becoming U+FFFD,
// instead of being detected. An SRT file, which has no styles, gets
// stylesAddedOnOpening(). The editor, the command line and the font tools open
// files through here.
OpenedSubtitle readSubtitleFile(const QString &path, const QString &charset = QString());
OpenedSubtitle readSubtitleBytes(const QByteArray &bytes,
                                 std::optional<SubtitleFormat> formatByName,
                                 const QString &charset = QString());

// The styles a document read as |format| starts with besides its own: the "Default"
// style of the settings (DefaultStyleSetting) for SRT, none for ASS (it has its own).
StyleList stylesAddedOnOpening(SubtitleFormat format);

// What a new, untitled document holds: no line and the settings' Default style.
SubtitleData newSubtitleData();

// Whether decoded |text|, read as |format|, is a subtitle file: it has a line, is
// blank (a file just made), or is a script with its sections but no events yet.
// The editor opens, and the command line and the batch tool convert, only such
// text: anything else would give an output with nothing in it.
bool holdsSubtitleLines(QStringView text, SubtitleFormat format);

// "未找到字幕行（字符集：UTF-8）": why a text that fails holdsSubtitleLines is refused;
// without a character set (a batch summary counts reasons) "未找到字幕行".
QString noSubtitleLinesReason(const QString &charsetName);

// The character sets offered for reading a file again.
QStringList reopenCharsets();
