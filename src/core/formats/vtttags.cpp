/*
 * Turns WebVTT cue text into ASS or SRT markup, and converts entities to characters and back. Both
 * targets share one scan from left to right, which decodes the text between tags and replaces each
 * tag by its name alone; the target only decides how italics, bold and underline are spelled.
 */
#include "vtttags.h"

#include <array>

namespace VttTags {
namespace {

struct Entity
{
    QStringView name;
    QStringView character;
};

// Each name ends in ";", so none is the beginning of another and their order does not matter.
constexpr std::array entities{
    Entity{u"&amp;", u"&"},       Entity{u"&lt;", u"<"},       Entity{u"&gt;", u">"},
    Entity{u"&nbsp;", u"\u00a0"}, Entity{u"&lrm;", u"\u200e"}, Entity{u"&rlm;", u"\u200f"},
    Entity{u"&quot;", u"\""},     Entity{u"&apos;", u"'"},
};

// The tag's name: "c" of "c.yellow", "v" of "v Bob", "/i" of "/i".
QStringView tagName(QStringView inside)
{
    qsizetype end = 0;
    while (end < inside.size() && inside.at(end) != u'.' && inside.at(end) != u' ' &&
           inside.at(end) != u'\t')
        ++end;
    return inside.left(end);
}

enum class Target { Ass, Srt };

// An empty result makes the tag vanish while the text around it stays.
QString replacementFor(QStringView name, Target target)
{
    for (QStringView simple : {u"i", u"b", u"u"}) {
        const bool opening = name == simple;
        // The size is tested first because front() needs a name that is not empty, as "<>" would
        // give.
        const bool closing = name.size() == 2 && name.front() == u'/' && name.sliced(1) == simple;
        if (!opening && !closing)
            continue;
        // |name| still has its slash here, so "/i" becomes "</i>".
        if (target == Target::Srt)
            return QStringLiteral("<%1>").arg(name);
        return QStringLiteral("{\\%1%2}").arg(simple, opening ? u"1" : u"0");
    }
    if (name == u"rt")
        return QStringLiteral("（");
    if (name == u"/rt")
        return QStringLiteral("）");
    return {};
}

} // namespace

QString unescaped(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text.at(i) == u'&') {
            for (const Entity &entity : entities) {
                if (text.sliced(i).startsWith(entity.name)) {
                    out += entity.character;
                    // Stops on the entity's last character, as the loop steps once more. Output is
                    // not read again, so "&amp;lt;" becomes "&lt;" and not "<".
                    i += entity.name.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text.at(i);
    }
    return out;
}

namespace {

QString converted(QStringView cueText, Target target)
{
    QString out;
    qsizetype at = 0;
    while (at < cueText.size()) {
        const qsizetype open = cueText.indexOf(u'<', at);
        const qsizetype close = open < 0 ? -1 : cueText.indexOf(u'>', open);
        // A "<" that is never closed is no tag: it and the rest are kept as text.
        if (close < 0) {
            out += unescaped(cueText.sliced(at));
            break;
        }
        // Decoding piece by piece keeps "&lt;i&gt;" from being taken for a tag.
        out += unescaped(cueText.sliced(at, open - at));
        out += replacementFor(tagName(cueText.sliced(open + 1, close - open - 1)), target);
        at = close + 1;
    }
    return out;
}

} // namespace

QString toOverrideBlocks(QStringView cueText)
{
    return converted(cueText, Target::Ass);
}

QString toSrtTags(QStringView cueText)
{
    return converted(cueText, Target::Srt);
}

QString escaped(QStringView plain)
{
    QString out;
    out.reserve(plain.size());
    // One pass over the source, so the "&" of an entity just written is not escaped again.
    for (QChar c : plain) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace VttTags
