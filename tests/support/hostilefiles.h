#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <ostream>
#include <random>
#include <utility>

// Files that break the assumptions of a subtitle reader: nothing, binary data,
// broken encodings, odd line ends, huge lines and absurd numbers. Each case comes
// as an SRT file and as an ASS script, made at test time.
struct HostileFile
{
    const char *name;
    QByteArray (*contents)(bool srt);
    // The lines a reader must find, or -1 when opening with any number of lines (or
    // refusing the file with a message) is right.
    int srtLines;
    int assLines;
};

inline void PrintTo(const HostileFile &file, std::ostream *os)
{
    *os << file.name;
}

namespace HostileFileContents {

// A well-formed file of two lines around |text|, which is inserted raw.
inline QByteArray twoLines(bool srt, const QByteArray &text, const QByteArray &lineEnd = "\r\n")
{
    if (srt) {
        return "1" + lineEnd + "00:00:01,000 --> 00:00:02,000" + lineEnd + text + lineEnd +
               lineEnd + "2" + lineEnd + "00:00:03,000 --> 00:00:04,000" + lineEnd + "second" +
               lineEnd;
    }
    return "[Script Info]" + lineEnd + "ScriptType: v4.00+" + lineEnd + lineEnd + "[Events]" +
           lineEnd + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + text + lineEnd +
           "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,second" + lineEnd;
}

// A picture file: the PNG signature and header, then noisy data like compressed pixels.
inline QByteArray png(bool)
{
    static const char header[] =
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\0\0\0\x01\0\x08\x02\0\0\0";
    QByteArray bytes(header, sizeof header - 1);
    std::mt19937 random(6);
    for (int i = 0; i < 196608; ++i)
        bytes.append(char(random()));
    return bytes;
}

inline QByteArray randomMegabyte(bool)
{
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    std::mt19937 random(66);
    for (char &byte : bytes)
        byte = char(random());
    return bytes;
}

inline QByteArray utf16OddByteCount(bool srt)
{
    const QString text = QString::fromUtf8(twoLines(srt, "双字节"));
    QByteArray bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes + 'x';
}

// A UTF-16 LE byte-order mark in front of UTF-8 text, of an even byte count.
inline QByteArray utf16MarkBeforeUtf8(bool srt)
{
    QByteArray bytes = "\xFF\xFE" + twoLines(srt, "双字节");
    if (bytes.size() % 2 != 0)
        bytes.append('\n');
    return bytes;
}

// Prose with neither cues nor script sections.
inline QByteArray plainText(bool)
{
    return "These are notes, not subtitles.\nThey have no times at all.\n";
}

// UTF-16 without a byte-order mark: its zero bytes are valid UTF-8.
inline QByteArray utf16WithoutMark(bool srt, bool bigEndian)
{
    const QString text = QString::fromUtf8(twoLines(srt, "双字节"));
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    for (qsizetype i = 0; bigEndian && i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

// "1 --> 2" with every time part twenty digits long, and such times beside normal ones.
inline QByteArray twentyDigitTimes(bool srt)
{
    const QByteArray huge = "99999999999999999999";
    if (srt) {
        return "1\r\n" + huge + ":" + huge + ":" + huge + "," + huge +
               " --> 00:00:02,000\r\nA\r\n\r\n"
               "2\r\n99:99:99,999 --> 00:00:00," +
               huge +
               "\r\nB\r\n\r\n"
               "3\r\n00:00:05,000 --> 00:00:06,000\r\nC\r\n\r\n";
    }
    return "[Events]\r\n"
           "Dialogue: 0," +
           huge +
           ":00:00.00,0:00:02.00,Default,,0,0,0,,A\r\n"
           "Dialogue: " +
           huge + ",0:00:01.00,0:" + huge + ":00.00,Default,," + huge +
           ",0,0,,B\r\n"
           "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,C\r\n";
}

// CR LF, LF and CR between rows, and inside texts.
inline QByteArray mixedLineEnds(bool srt)
{
    if (srt) {
        return "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\rA\r\n\r\n"
               "2\n00:00:03,000 --> 00:00:04,000\nB\nB\n\n"
               "3\r\n00:00:05,000 --> 00:00:06,000\r\nC\n\rC\r\n";
    }
    return "[Events]\r"
           "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,A\r\n"
           "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,B\n"
           "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,C\r";
}

// Sections after the events, which must stay sections of their own.
inline QByteArray sectionsAfterEvents(bool srt)
{
    const QByteArray lines = twoLines(srt, "[Y]");
    return srt ? lines : lines + "\r\n[X]\r\nx: 1\r\n\r\n[Y]\r\ny: 2\r\n";
}

// Transforms nested thousands deep, as a renderer must never be handed whole.
inline QByteArray nestedTags(bool srt)
{
    return twoLines(srt, "{" + QByteArray("\\t(").repeated(5000) + "\\i1" +
                             QByteArray(")").repeated(5000) + "}deep");
}

inline const QList<HostileFile> files = {
    {"empty", [](bool) { return QByteArray(); }, 0, 0},
    {"png", png, -1, -1},
    {"random_1mb", randomMegabyte, -1, -1},
    {"nul_in_text", [](bool srt) { return twoLines(srt, QByteArray("NUL\0inside", 10)); }, 2, 2},
    {"invalid_utf8",
     [](bool srt) {
         return twoLines(srt, "bad \xC3\x28 \xED\xA0\x80 \xC0\xAF \xF8\x88\x80\x80\x80 \xFF");
     },
     -1, -1},
    {"utf16_odd_byte_count", utf16OddByteCount, -1, -1},
    {"utf16le_bom_before_utf8", utf16MarkBeforeUtf8, -1, -1},
    {"plain_text", plainText, -1, -1},
    {"utf16le_without_bom", [](bool srt) { return utf16WithoutMark(srt, false); }, 2, 2},
    {"utf16be_without_bom", [](bool srt) { return utf16WithoutMark(srt, true); }, 2, 2},
    {"cr_only_line_ends", [](bool srt) { return twoLines(srt, "cr", "\r"); }, -1, 2},
    {"mixed_line_ends", mixedLineEnds, 3, 3},
    {"single_line_10mb",
     [](bool srt) {
         const QByteArray text(10 << 20, 'x');
         return srt ? "00:00:01,000 --> 00:00:02,000 " + text
                    : "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + text;
     },
     1, 1},
    {"open_braces_100k", [](bool srt) { return twoLines(srt, QByteArray(100000, '{')); }, 2, 2},
    {"twenty_digit_times", twentyDigitTimes, -1, -1},
    {"sections_after_events", sectionsAfterEvents, 2, 2},
    {"nested_tags_5000_deep", nestedTags, 2, 2},
};

} // namespace HostileFileContents

// Every case, in a fixed order.
inline const QList<HostileFile> &hostileFiles()
{
    return HostileFileContents::files;
}

// Writes |file| as "<name>.srt" or "<name>.ass" into |folder|; returns the path.
inline QString writeHostileFile(const QString &folder, const HostileFile &file, bool srt)
{
    const QString path =
        folder + u'/' + QString::fromLatin1(file.name) + (srt ? u".srt"_qs : u".ass"_qs);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(file.contents(srt));
    return path;
}

// An SRT file of at least |bytes| bytes: numbered blocks of Chinese and Latin text,
// written piece by piece so that the test never holds it whole.
inline bool writeLargeSrt(const QString &path, qint64 bytes, qint64 *lines)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray piece;
    qint64 n = 0;
    while (out.size() < bytes) {
        piece.clear();
        for (int i = 0; i < 10000; ++i, ++n) {
            const qint64 ms = n * 1500;
            piece += QByteArray::number(n + 1) + "\r\n";
            const QByteArray start = QStringLiteral("%1:%2:%3,%4")
                                         .arg(ms / 3600000 % 100, 2, 10, QChar(u'0'))
                                         .arg(ms / 60000 % 60, 2, 10, QChar(u'0'))
                                         .arg(ms / 1000 % 60, 2, 10, QChar(u'0'))
                                         .arg(ms % 1000, 3, 10, QChar(u'0'))
                                         .toLatin1();
            piece += start + " --> " + start + "\r\n";
            piece +=
                "第" + QByteArray::number(n) + "行字幕，还有一些文字 and some Latin text\r\n\r\n";
        }
        if (out.write(piece) != piece.size())
            return false;
    }
    *lines = n;
    return true;
}
