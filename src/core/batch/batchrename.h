#pragma once

#include "batchsummary.h"
#include "keyvaluetools.h"

#include <QList>
#include <QString>

// Renaming every file of the list in place: each file stays in its folder.
namespace BatchRename {

enum class Mode {
    Add,    // name + text
    Remove, // every occurrence of text removed from the name
    Number, // text + running number + suffix text; the old name is dropped
};

// The mode chosen by a pop-up position: 1 remove, 2 number, anything else add.
Mode modeAt(int position);

struct Request
{
    Mode mode = Mode::Add;
    QString text;       // the name text; empty means nothing is renamed
    QString numberText; // Number only: gives the first number and the number's width
    QString suffixText; // Number only: the text after the number
};

// Why |request| renames nothing: an empty name text, or a name or suffix text
// holding a path separator (the rename would move files into other folders).
// Empty when the request can run.
QString refusal(const Request &request);

// The new path of |entry|'s file. |number| is used in the Number mode only.
QString targetPath(const KeyValueTools &entry, const Request &request, quint32 number);

// The first number of the Number mode: the decimal number at the start of
// |numberText| after leading white space, with an optional sign, 0 when there is
// none, taken modulo 2^32 (so "-1" gives 4294967295).
quint32 firstNumber(const QString &numberText);

// |number| in decimal, with "0"s in front up to |width| characters; never cut.
QString paddedNumber(quint32 number, qsizetype width);

// Moves each entry's file to its target in list order, never overwriting; a move
// that fails is skipped with its reason and, in the Number mode, uses up no number.
// Only files are renamed: a folder would take the paths of the files inside it
// along, and a name left without its base (".srt") would hide the file.
// A refused request touches nothing and says why in the summary's refusal.
// |after|, when given, gets the list as it stands after the run: an entry whose
// file moved names its new path (also a second entry for a file already moved).
BatchSummary renameFiles(const QList<KeyValueTools> &entries, const Request &request,
                         const BatchProgress &progress = {}, QList<KeyValueTools> *after = nullptr);

} // namespace BatchRename
