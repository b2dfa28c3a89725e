#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Which parts of a text a script converter may change. In an ASS script the
// override blocks {…}, the Fontname field of Style rows (a converted font name
// names no installed font) and embedded [Fonts] and [Graphics] data are kept.
namespace ConvertibleText {

// A run of the text: [start, start + length) is converted when |convert| holds.
struct Piece
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool convert = true;

    friend bool operator==(const Piece &, const Piece &) = default;
};

// True when |text| has a "[Script Info]" row (any case, blanks around allowed).
bool isAssScript(QStringView text);

// Runs covering all of |text| in order, neighbours never of the same kind; empty
// for an empty text. Without |assScript| the whole text is one run to convert.
QList<Piece> pieces(QStringView text, bool assScript);

} // namespace ConvertibleText
