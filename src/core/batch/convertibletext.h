#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Which parts of a text a script converter may change. Override blocks {…} are
// kept in every text (a converted \fn font name names no installed font); in an ASS
// script so are the Fontname field of Style rows and embedded [Fonts] and
// [Graphics] data.
namespace ConvertibleText {

// A run of the text: [start, start + length) is converted when |convert| holds.
struct Piece
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool convert = true;

    friend bool operator==(const Piece &, const Piece &) = default;
};

// A part of a row to keep: [begin, end) from the row's start.
struct Range
{
    qsizetype begin;
    qsizetype end;
};

// The kept parts of a text told row after row, so that a converter need not look
// at the whole text at once. Rows are given in order, without their line ends.
class KeptRows
{
public:
    explicit KeptRows(bool assScript) : m_assScript(assScript) {}

    // The ranges of |row| to keep, in order, neither overlapping nor touching.
    QList<Range> keptIn(QStringView row);

private:
    void addScriptRanges(QStringView row, QList<Range> &ranges);
    void keepFontField(QStringView row, QList<Range> &ranges) const;

    bool m_assScript;
    QString m_section;
    int m_fontField = 1;
};

// The length of the row that starts at |begin| of |text|, without its line end
// ("\n" or "\r\n"), and the start of the next row.
struct Row
{
    qsizetype length;
    qsizetype next;
};
Row rowAt(QStringView text, qsizetype begin);

// True when |text| has a "[Script Info]" row (any case, blanks around allowed).
bool isAssScript(QStringView text);

// Runs covering all of |text| in order, neighbours never of the same kind; empty
// for an empty text.
QList<Piece> pieces(QStringView text, bool assScript);

} // namespace ConvertibleText
