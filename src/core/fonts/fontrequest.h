#pragma once

#include <QHashFunctions>
#include <QString>

// What a run of subtitle text asks of a font, in the terms libass selects by: a
// family (or full or PostScript) name, a weight on the OpenType scale (400 regular,
// 700 bold) and whether it is italic. |vertical| is the '@' before the name, which
// asks for the font's vertical forms; |family| is the name without it.
struct FontRequest
{
    QString family;
    int weight = 400;
    bool italic = false;
    bool vertical = false;

    // The name as the script spells it: "@Noto Sans CJK SC".
    QString scriptName() const { return vertical ? u'@' + family : family; }

    friend bool operator==(const FontRequest &, const FontRequest &) = default;
};

inline size_t qHash(const FontRequest &request, size_t seed = 0)
{
    return qHashMulti(seed, request.family, request.weight, request.italic, request.vertical);
}

namespace FontRequests {

// A request for the font named |scriptName| as a style or \fn writes it: blanks
// around it are dropped, a leading '@' asks for vertical text.
FontRequest named(const QString &scriptName, int weight, bool italic);

// The weight a style's Bold value or a \b value stands for: 0 regular, 1 (and a
// style's -1) bold, larger numbers the weight itself.
int weightOfBoldValue(int bold);

} // namespace FontRequests
