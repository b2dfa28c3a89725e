/*
 * Splits a subtitle line into runs of text that ask for the same font. ofLine walks the text and
 * gives override blocks and drawn characters in turn to a RunBuilder, which carries the current
 * font and drawing state from block to block. StyleFonts resolves style names, among them those \r
 * switches to. The builder refers to the line font and the styles without copying them, so both
 * must outlive it.
 */
#include "fontruns.h"

namespace {

// Tags that begin with the letters of a font tag but are other tags.
bool isOtherTag(QStringView tag, QStringView letter)
{
    static const QList<QStringView> longer = {u"blur", u"bord", u"be", u"iclip", u"pos", u"pbo"};
    for (QStringView name : longer)
        if (name.startsWith(letter) && tag.startsWith(name))
            return true;
    return false;
}

// The leading integer of |argument|, as libass reads a tag's number; nothing
// when the tag has no argument.
std::optional<int> integerArgument(QStringView argument)
{
    argument = argument.trimmed();
    if (argument.isEmpty())
        return std::nullopt;
    qsizetype end = argument.front() == u'-' || argument.front() == u'+' ? 1 : 0;
    while (end < argument.size() && argument.at(end).isDigit())
        ++end;
    bool ok = false;
    const int value = argument.left(end).toInt(&ok);
    // Text without a readable number counts as 0, unlike a missing argument: "1x" gives 1, "x" and
    // a lone "-" give 0.
    return ok ? value : 0;
}

class RunBuilder
{
public:
    RunBuilder(const FontRequest &lineFont, const StyleFonts &styles)
        : m_lineFont(lineFont), m_styles(styles), m_font(lineFont)
    {
    }

    void applyBlock(QStringView block)
    {
        qsizetype start = block.indexOf(u'\\');
        while (start >= 0) {
            const qsizetype next = block.indexOf(u'\\', start + 1);
            // A tag runs to the next backslash, so \t(\b1) is cut into "t(" and "b1)"; the second
            // reads as 1 and takes effect at once. Text before the first backslash is dropped.
            applyTag(block.mid(start + 1, next < 0 ? -1 : next - start - 1));
            start = next;
        }
    }

    void addCharacter(QStringView character)
    {
        if (m_drawing)
            return;
        // The test is against the last run, so a font changed and changed back with no character
        // between starts no new run.
        if (m_runs.isEmpty() || m_runs.last().font != m_font)
            m_runs.append(FontRun{m_font, {}});
        m_runs.last().text += character;
    }

    QList<FontRun> takeRuns() { return std::move(m_runs); }

private:
    void applyTag(QStringView tag)
    {
        if (tag.startsWith(u"fn")) {
            const QString name = tag.mid(2).trimmed().toString();
            const FontRequest named = FontRequests::named(name, m_font.weight, m_font.italic);
            // A bare \fn goes back to the line's family and vertical flag; weight and italic stay
            // as they are either way.
            m_font.family = name.isEmpty() ? m_lineFont.family : named.family;
            m_font.vertical = name.isEmpty() ? m_lineFont.vertical : named.vertical;
        } else if (tag.startsWith(u'b') && !isOtherTag(tag, u"b")) {
            const std::optional<int> value = integerArgument(tag.mid(1));
            const bool valid =
                value && (*value == 0 || *value == 1 || (*value >= 100 && *value <= 900));
            // Values other than 0, 1 and 100 to 900 fall back on the line's weight: \b1 gives 700,
            // \b600 gives 600, \b50 and \b-1 the line's own.
            m_font.weight = valid ? FontRequests::weightOfBoldValue(*value) : m_lineFont.weight;
        } else if (tag.startsWith(u'i') && !isOtherTag(tag, u"i")) {
            const std::optional<int> value = integerArgument(tag.mid(1));
            m_font.italic = value && (*value == 0 || *value == 1) ? *value == 1 : m_lineFont.italic;
        } else if (tag.startsWith(u'p') && !isOtherTag(tag, u"p")) {
            m_drawing = integerArgument(tag.mid(1)).value_or(0) > 0;
        } else if (tag.startsWith(u'r')) {
            // An unknown name gives the line's font, not the fallback style's as forStyle would.
            const FontRequest *style = m_styles.exactly(tag.mid(1).trimmed().toString());
            m_font = style ? *style : m_lineFont;
        }
    }

    const FontRequest &m_lineFont;
    const StyleFonts &m_styles;
    FontRequest m_font;
    bool m_drawing = false;
    QList<FontRun> m_runs;
};

} // namespace

// Later writes win: Arial gives way to the first style, that to a Default one, and a repeated name
// to its last entry. With styles Main, DEFAULT and default, the fallback is the third.
StyleFonts::StyleFonts(const StyleList &styles)
    : m_fallback{QStringLiteral("Arial"), 400, false, false}
{
    if (!styles.isEmpty())
        m_fallback = FontRuns::ofStyle(styles.first());
    for (const StyleEntry &style : styles) {
        const FontRequest font = FontRuns::ofStyle(style);
        m_byName.insert(style.key, font);
        if (style.key.compare(u"Default", Qt::CaseInsensitive) == 0)
            m_fallback = font;
    }
}

const FontRequest &StyleFonts::forStyle(const QString &name) const
{
    const FontRequest *font = exactly(name);
    return font ? *font : m_fallback;
}

// The pointer leads into the hash, so it holds no longer than this object.
const FontRequest *StyleFonts::exactly(const QString &name) const
{
    const auto found = m_byName.constFind(name);
    return found == m_byName.cend() ? nullptr : &found.value();
}

namespace FontRuns {

QList<FontRun> ofLine(QStringView text, const FontRequest &lineFont, const StyleFonts &styles)
{
    RunBuilder builder(lineFont, styles);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 1);
            // For an unclosed brace |close| is -1, and the brace is drawn as a plain character.
            if (close > i) {
                builder.applyBlock(text.mid(i + 1, close - i - 1));
                i = close;
                continue;
            }
        }
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar escaped = text.at(i + 1);
            if (escaped == u'N' || escaped == u'n' || escaped == u'h') {
                if (escaped == u'h')
                    builder.addCharacter(u"\u00a0");
                ++i;
                continue;
            }
        }
        // The readers keep \N as a real line break.
        if (c == u'\r' || c == u'\n')
            continue;
        // A surrogate pair is added as one piece and stepped over together, so its halves stay in
        // one run.
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        builder.addCharacter(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return builder.takeRuns();
}

FontRequest ofStyle(const StyleEntry &style)
{
    // A missing or unreadable number reads as 0, which means weight 400 and upright; a Bold of -1
    // gives 700.
    const QStringList fields = style.value.split(u',');
    const int bold = fields.value(7).trimmed().toInt();
    const int italic = fields.value(8).trimmed().toInt();
    return FontRequests::named(fields.value(1), FontRequests::weightOfBoldValue(bold), italic != 0);
}

} // namespace FontRuns
