/*
 * Allocates a shared name for non-empty text; the null pointer left otherwise reads back as "".
 */
#include "compactname.h"

CompactName::CompactName(const QString &text)
{
    if (text.isEmpty())
        return;
    m_name = new Name;
    m_name->text = text;
}

QString CompactName::toString() const
{
    if (!m_name)
        return QStringLiteral("");
    return m_name->text;
}
