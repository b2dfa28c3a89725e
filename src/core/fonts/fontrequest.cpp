#include "fontrequest.h"

namespace FontRequests {

FontRequest named(const QString &scriptName, int weight, bool italic)
{
    QString family = scriptName.trimmed();
    const bool vertical = family.startsWith(u'@');
    if (vertical)
        family = family.mid(1).trimmed();
    return FontRequest{family, weight, italic, vertical};
}

int weightOfBoldValue(int bold)
{
    if (bold == 0)
        return 400;
    // libass reads the value unsigned, so any negative one asks for a heavy face.
    if (bold == 1 || bold < 0)
        return 700;
    return bold;
}

} // namespace FontRequests
