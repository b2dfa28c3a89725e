/*
 * Works out whether a script's borders count as scaled when its rows are read in file order. The
 * header's ScaledBorderAndShadow row sets the answer directly; without one, a Format row with
 * unusual columns, or a script that looks like an old FFmpeg conversion, turns it on. Headings
 * switch the section, which decides how the rows after them are read, and the track type picks the
 * standard columns to compare with. What was seen in the header is kept as bits, so later sections
 * can be judged by it.
 */
#include "scaledborderdefault.h"

#include <array>

namespace {

// One bit per kind of row, so that the exact set of rows seen can be compared in a single step.
enum HeaderRow : quint32 {
    PlayResX = 1u << 0,
    PlayResY = 1u << 1,
    LayoutResX = 1u << 2,
    LayoutResY = 1u << 3,
    Timer = 1u << 4,
    WrapStyle = 1u << 5,
    ScaledBorder = 1u << 6,
    Kerning = 1u << 7,
    ColourMatrix = 1u << 8,
    Language = 1u << 9,
    ScriptType = 1u << 10,
    GeneratedByFfmpeg = 1u << 11,
};

constexpr QStringView assStyleFormat =
    u"Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, "
    u"Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, "
    u"Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding";
constexpr QStringView ssaStyleFormat =
    u"Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, "
    u"Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
    u"AlphaLevel, Encoding";
constexpr QStringView assEventFormat =
    u"Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";
constexpr QStringView ssaEventFormat =
    u"Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text";

// libass's blanks: spaces and tabs only.
QStringView withoutBlanks(QStringView text)
{
    // A text of blanks alone ends up empty, after which the second loop has nothing to do.
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.mid(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

// The next column name of a Format row, |rest| moved past its comma; "Actor" is
// another name of "Name".
QStringView nextColumn(QStringView &rest)
{
    // Without a comma the rest is the last column and |rest| becomes empty. From "Actor, MarginL"
    // it returns "Name" and leaves " MarginL".
    const qsizetype comma = rest.indexOf(u',');
    QStringView column = withoutBlanks(comma < 0 ? rest : rest.left(comma));
    rest = comma < 0 ? QStringView() : rest.mid(comma + 1);
    return column == u"Actor" ? QStringView(u"Name") : column;
}

// The same columns in the same order, letter case aside; blanks after the last
// comma count as no column.
bool sameColumns(QStringView format, QStringView standard)
{
    for (;;) {
        // Trimmed before the test for emptiness, so "Start, End, " ends after End. When only one
        // of the lists has run out, they differ.
        format = withoutBlanks(format);
        standard = withoutBlanks(standard);
        if (format.isEmpty() || standard.isEmpty())
            return format.isEmpty() && standard.isEmpty();
        if (nextColumn(format).compare(nextColumn(standard), Qt::CaseInsensitive) != 0)
            return false;
    }
}

// libass's reading of a yes-or-no value: "yes" in any letter case, or a number
// above 0.
bool isYes(QStringView value)
{
    value = withoutBlanks(value);
    if (value.startsWith(u"yes", Qt::CaseInsensitive))
        return true;
    if (value.startsWith(u'+'))
        value = value.mid(1);
    // Looks for the first digit that is not 0 instead of converting, so a long number cannot
    // overflow. "007" and "+2" are yes; "0", "-1", "0.5" and an empty value are no.
    for (const QChar c : value) {
        if (c < u'0' || c > u'9')
            return false;
        if (c != u'0')
            return true;
    }
    return false;
}

} // namespace

// |row| must not be empty, as its first character is read at once. A row in brackets that is no
// known heading is handled as a row of the current section.
void ScaledBorderDefault::readRow(QStringView row)
{
    if (row.front() == u'[' && readHeading(row))
        return;
    switch (m_state) {
    case State::Info:
        readInfoRow(row);
        break;
    case State::Styles:
        if (row.startsWith(u"Format:")) {
            // Any type but Ass is compared with the SSA columns, so the type has to be settled by
            // a heading or ScriptType row before this one.
            compareFormat(row.mid(7), m_type == TrackType::Ass ? assStyleFormat : ssaStyleFormat);
        } else if (row.startsWith(u"Style:")) {
            // From "Style: *Default,Arial,20" this leaves "Default". Without a comma, left(-1)
            // keeps the whole text.
            QStringView name = withoutBlanks(row.mid(6));
            name = withoutBlanks(name.left(name.indexOf(u',')));
            while (name.startsWith(u'*'))
                name = name.mid(1);
            // Only the first style's name matters, but all are counted, as the FFmpeg test wants
            // exactly one.
            if (m_styles++ == 0)
                m_firstStyleIsDefault = name.isEmpty() || name.startsWith(u"Default");
        }
        break;
    case State::Events:
        if (row.startsWith(u"Format:")) {
            compareFormat(row.mid(7), m_type == TrackType::Ass ? assEventFormat : ssaEventFormat);
            // Tested here because the header and the styles normally come before the events and
            // have been counted by then.
            if (looksLikeOldFfmpegConversion())
                m_scaled = true;
        }
        break;
    default:
        break;
    }
}

// libass knows five headings, by their beginning in any letter case; under any
// other the rows belong to the section before.
bool ScaledBorderDefault::readHeading(QStringView row)
{
    struct Heading
    {
        QStringView text;
        State state;
        TrackType type;
    };
    static constexpr std::array<Heading, 5> headings = {{
        {u"[Script Info]", State::Info, TrackType::Unknown},
        {u"[V4 Styles]", State::Styles, TrackType::Ssa},
        {u"[V4+ Styles]", State::Styles, TrackType::Ass},
        {u"[Events]", State::Events, TrackType::Unknown},
        {u"[Fonts]", State::Fonts, TrackType::Unknown},
    }};
    for (const Heading &heading : headings) {
        if (row.startsWith(heading.text, Qt::CaseInsensitive)) {
            m_state = heading.state;
            // Only the two style headings carry a type; the others leave what an earlier row has
            // set.
            if (heading.type != TrackType::Unknown)
                m_type = heading.type;
            return true;
        }
    }
    return false;
}

void ScaledBorderDefault::readInfoRow(QStringView row)
{
    struct Key
    {
        QStringView text;
        HeaderRow flag;
    };
    static constexpr std::array<Key, 11> keys = {{
        {u"PlayResX:", PlayResX},
        {u"PlayResY:", PlayResY},
        {u"LayoutResX:", LayoutResX},
        {u"LayoutResY:", LayoutResY},
        {u"Timer:", Timer},
        {u"WrapStyle:", WrapStyle},
        {u"ScaledBorderAndShadow:", ScaledBorder},
        {u"Kerning:", Kerning},
        {u"YCbCr Matrix:", ColourMatrix},
        {u"Language:", Language},
        {u"ScriptType:", ScriptType},
    }};
    // No key is the beginning of another, so their order in the table makes no difference.
    for (const Key &key : keys) {
        if (!row.startsWith(key.text))
            continue;
        // Noted whatever the value is: the mere presence of a row matters to compareFormat() and
        // to the FFmpeg test.
        m_headerRows |= key.flag;
        const QStringView value = row.mid(key.text.size());
        if (key.flag == ScaledBorder)
            m_scaled = isYes(value);
        else if (key.flag == ScriptType)
            readScriptType(value);
        return;
    }
    if (row.startsWith(u"; Script generated by FFmpeg/Lavc"))
        m_headerRows |= GeneratedByFfmpeg;
}

// "v4.00+" is ASS, "v4.00" SSA (the "v" not needed); anything else leaves the type.
void ScaledBorderDefault::readScriptType(QStringView value)
{
    // "v4.00+" loses its plus sign, which makes it ASS, and then passes the test for "4.00";
    // "v5.00+" fails that test and changes nothing.
    value = withoutBlanks(value);
    TrackType type = TrackType::Ssa;
    if (value.endsWith(u'+')) {
        type = TrackType::Ass;
        value.chop(1);
    }
    if (value.endsWith(u"4.00"))
        m_type = type;
}

void ScaledBorderDefault::compareFormat(QStringView columns, QStringView standard)
{
    // A ScaledBorderAndShadow row already read outweighs the guess from the columns; one that
    // comes later overwrites m_scaled in readInfoRow().
    if (!(m_headerRows & ScaledBorder) && !sameColumns(columns, standard))
        m_scaled = true;
}

bool ScaledBorderDefault::looksLikeOldFfmpegConversion() const
{
    // The set must match exactly, so any further known row, such as WrapStyle, rules the
    // conversion out. A ScaledBorderAndShadow row does so too, which keeps an explicit "no" from
    // being overridden here.
    return m_headerRows == (ScriptType | PlayResX | PlayResY | GeneratedByFfmpeg) &&
           m_styles == 1 && m_firstStyleIsDefault;
}
