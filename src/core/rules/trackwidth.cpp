/*
 * Reads a line's text once, leaving out closed override blocks, and feeds the rest by code point
 * to a tally of the current row. A row's track is known only at its end, so the tally keeps both a
 * reading width and a character count, and endRow() adds the one that applies to the measure.
 * mayHoldOtherTrack() is a lighter test that stops at the first letter it finds.
 */
#include "trackwidth.h"

#include "readingwidth.h"

#include <QChar>

#include <algorithm>

namespace {

bool isCjkLetter(char32_t c)
{
    const QChar::Script script = QChar::script(c);
    return (script == QChar::Script_Han || script == QChar::Script_Hiragana ||
            script == QChar::Script_Katakana) &&
           QChar::isLetter(c);
}

class RowTally
{
public:
    explicit RowTally(double latinWidth) : m_latinWidth(latinWidth) {}

    void add(char32_t c)
    {
        m_width += ReadingWidth::ofCharacter(c, m_latinWidth);
        // Combining marks and control characters add no character: "e" followed by a combining
        // acute counts as 1.
        if (QChar::category(c) != QChar::Mark_NonSpacing && !QChar::isNonCharacter(c) && c >= 0x20)
            ++m_characters;
        m_cjk = m_cjk || isCjkLetter(c);
        m_letters = m_letters || QChar::isLetter(c);
    }

    void endRow(TrackWidth::Measure &measure)
    {
        // One Han or kana letter puts the whole row in the Chinese track, whatever Latin it also
        // holds.
        if (m_letters && !m_cjk) {
            measure.otherWidestRow = std::max(measure.otherWidestRow, m_characters);
            measure.otherTotal += m_characters;
        } else {
            measure.chineseWidestRow = std::max(measure.chineseWidestRow, m_width);
            measure.chineseTotal += m_width;
        }
        *this = RowTally(m_latinWidth);
    }

private:
    double m_latinWidth;
    double m_width = 0;
    int m_characters = 0;
    bool m_cjk = false;
    bool m_letters = false;
};

} // namespace

namespace TrackWidth {

Measure measure(QStringView text, double latinWidth)
{
    Measure measure;
    RowTally row(latinWidth);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 1);
            // A brace that is never closed falls through and counts as an ordinary character.
            if (close > 0) {
                i = close;
                continue;
            }
        }
        if (c == u'\\' && i + 1 < text.size() && QStringView(u"Nnh").contains(text.at(i + 1))) {
            const QChar escape = text.at(++i);
            // The escape "\n" is consumed without ending the row or adding a space.
            if (escape == u'N')
                row.endRow(measure);
            else if (escape == u'h')
                row.add(u' ');
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            row.endRow(measure);
            continue;
        }
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            point = QChar::surrogateToUcs4(c, text.at(++i));
        row.add(point);
    }
    // The last row has no break after it and would otherwise be lost.
    row.endRow(measure);
    return measure;
}

bool mayHoldOtherTrack(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        return u < 0x2E80 && c.isLetter();
    });
}

} // namespace TrackWidth
