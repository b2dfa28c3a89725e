/*
 * Packs up to 15 ASCII characters into the object itself and falls back to a QString otherwise;
 * toString() and view() branch on which of the two the variant holds.
 */
#include "compacttext.h"

void CompactText::assign(const QString &text)
{
    // The null text takes the QString path because an Inline of size 0 reads back as "", which
    // would lose "no value".
    if (text.isNull() || text.size() > qsizetype(Inline().chars.size())) {
        m_text = text;
        return;
    }
    Inline packed{};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // One character such as "é" sends the whole text to the QString, as a char per character
        // holds ASCII here.
        if (c >= 0x80) {
            m_text = text;
            return;
        }
        packed.chars[size_t(i)] = char(c);
    }
    packed.size = quint8(text.size());
    m_text = packed;
}

QString CompactText::toString() const
{
    if (const auto *packed = std::get_if<Inline>(&m_text)) {
        if (packed->size == 0)
            return QStringLiteral(""); // empty, but a value
        return QString::fromLatin1(packed->chars.data(), packed->size);
    }
    return std::get<QString>(m_text);
}

QStringView CompactText::view(Scratch &scratch) const
{
    if (const auto *packed = std::get_if<Inline>(&m_text)) {
        for (size_t i = 0; i < packed->size; ++i)
            scratch[i] = char16_t(packed->chars[i]);
        return QStringView(scratch.data(), packed->size);
    }
    return std::get<QString>(m_text);
}
