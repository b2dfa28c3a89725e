/*
 * Derives a section's name from its first row; either bracket may be missing, so "[Fonts" also
 * gives "Fonts".
 */
#include "subtitledata.h"

QString KeptSection::name() const
{
    if (rows.isEmpty())
        return {};
    QStringView heading = QStringView(rows.front()).trimmed();
    if (heading.startsWith(u'['))
        heading = heading.mid(1);
    if (heading.endsWith(u']'))
        heading.chop(1);
    return heading.toString();
}
