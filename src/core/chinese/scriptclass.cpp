/*
 * Classifies single code points for the text rules, with Unicode script and category for letters
 * and fixed lists for punctuation. The two readers join surrogate pairs, so a Han character beyond
 * U+FFFF reaches the tests whole. Their 0 for "no character" fails each test here, so callers need
 * no bounds check first.
 */
#include "scriptclass.h"

#include <QChar>

namespace ScriptClass {

char32_t at(QStringView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return 0;
    const QChar c = text.at(at);
    // A lone surrogate half comes back as its own value.
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(at + 1));
    return c.unicode();
}

char32_t before(QStringView text, qsizetype at)
{
    if (at <= 0 || at > text.size())
        return 0;
    const QChar c = text.at(at - 1);
    if (c.isLowSurrogate() && at >= 2 && text.at(at - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(at - 2), c);
    return c.unicode();
}

bool isHan(char32_t c)
{
    // The script alone is not enough: Kangxi radicals are Han by script but symbols by category.
    return c != 0 && QChar::script(c) == QChar::Script_Han && QChar::isLetter(c);
}

bool isHanOrKana(char32_t c)
{
    if (c == 0)
        return false;
    const QChar::Script script = QChar::script(c);
    return (script == QChar::Script_Han || script == QChar::Script_Hiragana ||
            script == QChar::Script_Katakana) &&
           QChar::isLetter(c);
}

bool isLatinLetter(char32_t c)
{
    return c != 0 && QChar::script(c) == QChar::Script_Latin && QChar::isLetter(c);
}

bool isFullWidthPunctuation(char32_t c)
{
    static constexpr char16_t marks[] = u"，。、；：？！…—～·“”‘’「」『』（）《》〈〉【】";
    // The range check comes before the narrowing cast, which would turn U+1FF0C into U+FF0C, the
    // full-width comma.
    return c != 0 && c < 0x10000 && QStringView(marks).contains(QChar(char16_t(c)));
}

bool isClosingPunctuation(char32_t c)
{
    static constexpr char16_t marks[] = u"，。、；：？！…”’」』）》〉】,.;:?!)]}%";
    return c != 0 && c < 0x10000 && QStringView(marks).contains(QChar(char16_t(c)));
}

} // namespace ScriptClass
