/*
 * Gives a line's fields as text by property, and stores its times. A time in the usual layout is
 * held in its LineTime alone; any other text goes to m_exact, with the LineTime only marked as
 * exact. setTime and setPlainTime keep the two in step, so that m_exact is dropped once neither
 * time needs it.
 */
#include "subtitlemodel.h"

namespace {
// Indexed by the value of Property, so the order must match that enum; propertyNamed turns a
// position back into a Property.
constexpr std::array<const char16_t *, SubtitleModel::propertyCount> names = {
    u"Index", u"FromTime", u"ToTime",  u"SubtitleString", u"StyleName", u"CurrentScroll",
    u"Layer", u"Actor",    u"MarginL", u"MarginR",        u"MarginV",   u"Comment"};

// The number a text begins with, after any blanks: 0 when none, negative as is.
qint64 leadingNumber(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Capping at every digit keeps the product far inside qint64, however long the number is.
        value = qMin<qint64>(value * 10 + (c.unicode() - u'0'), 1 << 30);
    }
    return negative ? -value : value;
}
} // namespace

void SubtitleModel::setTime(LineTime &time, ExactText exact, QStringView text)
{
    if (text.isNull()) {
        setPlainTime(time, exact, LineTime());
    } else if (const std::optional<LineTime> plain = LineTime::plain(text)) {
        setPlainTime(time, exact, *plain);
    } else {
        if (!m_exact)
            m_exact.reset(new ExactTimes);
        // m_exact may be shared with copies of this line, which must keep their own text; hence
        // the detach before writing.
        m_exact.detach();
        (*m_exact).*exact = text.toString();
        time = LineTime::exact();
    }
}

void SubtitleModel::setPlainTime(LineTime &time, ExactText exact, LineTime value)
{
    // Read before the assignment below, which overwrites the mark.
    const bool wasExact = time.isExact();
    time = value;
    if (!wasExact)
        return;
    // |time| is one of these two and already has its new value, so this asks whether either still
    // needs a text.
    if (!m_to.isExact() && !m_from.isExact()) {
        m_exact.reset();
        return;
    }
    // The other time still has its text here, so only this one is cleared, again without touching
    // copies.
    m_exact.detach();
    (*m_exact).*exact = QString();
}

QString SubtitleModel::propertyName(Property property)
{
    return QString::fromUtf16(names[size_t(property)]);
}

// Names must match exactly, case included.
std::optional<SubtitleModel::Property> SubtitleModel::propertyNamed(QStringView name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == QStringView(names[i]))
            return Property(i);
    }
    return std::nullopt;
}

QString SubtitleModel::value(Property property) const
{
    switch (property) {
    case Property::Index:
        // The line gives no text for its index, and setValue ignores one.
        return {};
    case Property::FromTime:
        return FromTime();
    case Property::ToTime:
        return ToTime();
    case Property::SubtitleString:
        return m_subtitleString;
    case Property::StyleName:
        return StyleName();
    case Property::CurrentScroll:
        return CurrentScroll();
    case Property::Layer:
        return QString::number(layer());
    case Property::Actor:
        return actor();
    case Property::MarginL:
        return QString::number(marginL());
    case Property::MarginR:
        return QString::number(marginR());
    case Property::MarginV:
        return QString::number(marginV());
    case Property::Comment:
        return isComment() ? QStringLiteral("1") : QStringLiteral("0");
    }
    return {};
}

void SubtitleModel::setValue(Property property, const QString &text)
{
    switch (property) {
    case Property::Index:
        break;
    case Property::FromTime:
        setFromTime(text);
        break;
    case Property::ToTime:
        setToTime(text);
        break;
    case Property::SubtitleString:
        setSubtitleString(text);
        break;
    case Property::StyleName:
        setStyleName(text);
        break;
    case Property::CurrentScroll:
        setCurrentScroll(text);
        break;
    case Property::Layer:
        // A text with no leading number sets 0, here and for the margins; "12px" sets 12.
        setLayer(leadingNumber(text));
        break;
    case Property::Actor:
        setActor(text);
        break;
    case Property::MarginL:
        setMarginL(leadingNumber(text));
        break;
    case Property::MarginR:
        setMarginR(leadingNumber(text));
        break;
    case Property::MarginV:
        setMarginV(leadingNumber(text));
        break;
    case Property::Comment:
        // Any number but 0 makes the line a comment; a word such as "true" reads as 0 and does
        // not.
        setComment(leadingNumber(text) != 0);
        break;
    }
}
