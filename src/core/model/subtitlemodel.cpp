#include "subtitlemodel.h"

namespace {
constexpr std::array<const char16_t *, SubtitleModel::propertyCount> names = {
    u"Index", u"FromTime", u"ToTime", u"SubtitleString", u"StyleName", u"CurrentScroll"};
}

QString SubtitleModel::propertyName(Property property)
{
    return QString::fromUtf16(names[size_t(property)]);
}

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
        return Index();
    case Property::FromTime:
        return FromTime();
    case Property::ToTime:
        return ToTime();
    case Property::SubtitleString:
        return m_subtitleString;
    case Property::StyleName:
        return m_styleName;
    case Property::CurrentScroll:
        return m_currentScroll;
    }
    return {};
}

void SubtitleModel::setValue(Property property, const QString &text)
{
    switch (property) {
    case Property::Index:
        setIndex(text);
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
    }
}
