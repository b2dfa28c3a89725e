#include "srttags.h"

#include "htmlcolournames.h"

#include <QList>

#include <algorithm>
#include <array>
#include <optional>

namespace SrtTags {
namespace {

// The override values a <font> tag sets, as written after \fn, \fs and \c.
struct FontValues
{
    std::optional<QString> face;
    std::optional<QString> size;
    std::optional<QString> colour;
};

struct OpenFont
{
    FontValues set;      // what the tag itself set
    FontValues inEffect; // what holds inside it, the enclosing tags' values included
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// "#ff8000" (the hash optional) or a colour name as ASS writes it: "&H0080FF&".
std::optional<QString> assColour(QStringView value)
{
    QStringView hex = value.startsWith(u'#') ? value.mid(1) : value;
    std::optional<QString> rgb;
    const auto isHex = [](QChar c) { return QStringView(u"0123456789abcdefABCDEF").contains(c); };
    if (hex.size() == 6 && std::all_of(hex.begin(), hex.end(), isHex))
        rgb = hex.toString().toUpper();
    else
        rgb = htmlColourRgb(value);
    if (!rgb)
        return std::nullopt;
    return QStringLiteral("&H") + rgb->mid(4, 2) + rgb->mid(2, 2) + rgb->mid(0, 2) + u'&';
}

std::optional<QString> assSize(QStringView value)
{
    static const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype point = value.indexOf(u'.');
    const QStringView whole = point < 0 ? value : value.left(point);
    const QStringView fraction = point < 0 ? QStringView(u"0") : value.mid(point + 1);
    if (whole.isEmpty() || fraction.isEmpty() ||
        !std::all_of(whole.begin(), whole.end(), isDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), isDigit))
        return std::nullopt;
    return value.toString();
}

// A face that would end or split the override block is no face ASS can be given.
std::optional<QString> assFace(QStringView value)
{
    const QStringView face = value.trimmed();
    if (face.isEmpty() || face.contains(u'{') || face.contains(u'}') || face.contains(u'\\'))
        return std::nullopt;
    return face.toString();
}

void setAttribute(FontValues &values, QStringView name, QStringView value)
{
    if (name.compare(u"face", Qt::CaseInsensitive) == 0)
        values.face = assFace(value);
    else if (name.compare(u"size", Qt::CaseInsensitive) == 0)
        values.size = assSize(value.trimmed());
    else if (name.compare(u"color", Qt::CaseInsensitive) == 0)
        values.colour = assColour(value.trimmed());
}

class Converter
{
public:
    explicit Converter(QStringView text) : m_text(text) { m_out.reserve(text.size() + 16); }

    QString run()
    {
        qsizetype copiedTo = 0;
        for (qsizetype at = m_text.indexOf(u'<'); at >= 0; at = m_text.indexOf(u'<', at)) {
            m_out.append(m_text.mid(copiedTo, at - copiedTo));
            const qsizetype end = tagAt(at);
            if (end < 0) {
                m_out.append(u'<');
                copiedTo = ++at;
                continue;
            }
            copiedTo = at = end;
        }
        m_out.append(m_text.mid(copiedTo));
        return m_out;
    }

private:
    // Converts the tag at |at|; returns where the text goes on after it, or -1 when
    // no tag that converts starts there.
    qsizetype tagAt(qsizetype at)
    {
        if (const qsizetype end = styleTagAt(at); end >= 0)
            return end;
        if (const qsizetype end = fontClosingAt(at); end >= 0)
            return end;
        return fontOpeningAt(at);
    }

    // <i>, </i> and the like: exactly three or four characters.
    qsizetype styleTagAt(qsizetype at)
    {
        const bool closing = at + 1 < m_text.size() && m_text[at + 1] == u'/';
        const qsizetype letterAt = at + (closing ? 2 : 1);
        if (letterAt + 1 >= m_text.size() || m_text[letterAt + 1] != u'>')
            return -1;
        const qsizetype kind = QStringView(u"ibus").indexOf(m_text[letterAt].toLower());
        if (kind < 0)
            return -1;
        int &open = m_openStyles[size_t(kind)];
        if (closing && open == 0)
            return -1; // nothing to close: stays as text
        open += closing ? -1 : 1;
        m_out.append(u"{\\").append(m_text[letterAt].toLower()).append(closing ? u"0}" : u"1}");
        return letterAt + 2;
    }

    qsizetype fontClosingAt(qsizetype at)
    {
        if (m_fonts.isEmpty() || !startsWithWord(at, u"</font"))
            return -1;
        qsizetype p = at + 6;
        while (p < m_text.size() && isBlank(m_text[p]))
            ++p;
        if (p >= m_text.size() || m_text[p] != u'>')
            return -1;
        const OpenFont closed = m_fonts.takeLast();
        const FontValues outside = m_fonts.isEmpty() ? FontValues{} : m_fonts.last().inEffect;
        const auto restored = [](const std::optional<QString> &set,
                                 const std::optional<QString> &before) {
            return set ? std::optional<QString>(before.value_or(QString())) : std::nullopt;
        };
        appendBlock({restored(closed.set.face, outside.face),
                     restored(closed.set.size, outside.size),
                     restored(closed.set.colour, outside.colour)});
        return p + 1;
    }

    qsizetype fontOpeningAt(qsizetype at)
    {
        if (!startsWithWord(at, u"<font"))
            return -1;
        FontValues set;
        const qsizetype end = readAttributes(at + 5, set);
        if (end < 0)
            return -1;
        OpenFont font{set, m_fonts.isEmpty() ? FontValues{} : m_fonts.last().inEffect};
        for (auto field : {&FontValues::face, &FontValues::size, &FontValues::colour}) {
            if (set.*field)
                font.inEffect.*field = set.*field;
        }
        m_fonts.append(font);
        appendBlock(set);
        return end;
    }

    // Reads name="value" pairs up to the closing '>'; returns where the text goes on
    // after it, or -1 when the tag does not end well.
    qsizetype readAttributes(qsizetype p, FontValues &values) const
    {
        const qsizetype size = m_text.size();
        for (;;) {
            while (p < size && isBlank(m_text[p]))
                ++p;
            if (p >= size)
                return -1;
            if (m_text[p] == u'>')
                return p + 1;
            const qsizetype nameBegin = p;
            while (p < size && (m_text[p].isLetter() || m_text[p] == u'-'))
                ++p;
            if (p == nameBegin)
                return -1;
            const QStringView name = m_text.mid(nameBegin, p - nameBegin);
            while (p < size && isBlank(m_text[p]))
                ++p;
            if (p >= size || m_text[p] != u'=')
                continue; // an attribute without a value
            ++p;
            while (p < size && isBlank(m_text[p]))
                ++p;
            qsizetype valueBegin = p;
            qsizetype valueEnd;
            if (p < size && (m_text[p] == u'"' || m_text[p] == u'\'')) {
                valueEnd = m_text.indexOf(m_text[p], ++valueBegin);
                if (valueEnd < 0)
                    return -1;
                p = valueEnd + 1;
            } else {
                while (p < size && !isBlank(m_text[p]) && m_text[p] != u'>')
                    ++p;
                valueEnd = p;
            }
            setAttribute(values, name, m_text.mid(valueBegin, valueEnd - valueBegin));
        }
    }

    // Whether |word| stands at |at| in any letter case, followed by a blank or '>'.
    bool startsWithWord(qsizetype at, QStringView word) const
    {
        const qsizetype after = at + word.size();
        return after < m_text.size() &&
               m_text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
               (isBlank(m_text[after]) || m_text[after] == u'>');
    }

    void appendBlock(const FontValues &values)
    {
        if (!values.face && !values.size && !values.colour)
            return;
        m_out.append(u'{');
        if (values.face)
            m_out.append(u"\\fn").append(*values.face);
        if (values.size)
            m_out.append(u"\\fs").append(*values.size);
        if (values.colour)
            m_out.append(u"\\c").append(*values.colour);
        m_out.append(u'}');
    }

    QStringView m_text;
    QString m_out;
    std::array<int, 4> m_openStyles{}; // <i>, <b>, <u>, <s> not yet closed
    QList<OpenFont> m_fonts;           // the <font> tags not yet closed, innermost last
};

} // namespace

QString toOverrideBlocks(QStringView text)
{
    if (!text.contains(u'<'))
        return text.toString();
    return Converter(text).run();
}

} // namespace SrtTags
