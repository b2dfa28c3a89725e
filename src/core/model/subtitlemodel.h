#pragma once

#include "compacttext.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// One subtitle line: six texts, a plain value with no behaviour beyond storage. The
// accessors are named after the six properties ("Index", "FromTime", ...). A freshly
// made line holds no value (null texts) in any property.
class SubtitleModel
{
public:
    // The six properties, in declaration order (the table shows them in its own order).
    enum class Property { Index, FromTime, ToTime, SubtitleString, StyleName, CurrentScroll };
    static constexpr int propertyCount = 6;

    // A property's name as its accessor spells it ("Index", "FromTime", ...), and back.
    static QString propertyName(Property property);
    static std::optional<Property> propertyNamed(QStringView name);

    QString Index() const { return m_index.toString(); }
    QString FromTime() const { return m_fromTime.toString(); }
    QString ToTime() const { return m_toTime.toString(); }
    // FromTime()/ToTime() without the QString a call would allocate.
    QStringView fromTimeView(CompactText::Scratch &scratch) const
    {
        return m_fromTime.view(scratch);
    }
    QStringView toTimeView(CompactText::Scratch &scratch) const { return m_toTime.view(scratch); }
    const QString &SubtitleString() const { return m_subtitleString; }
    const QString &StyleName() const { return m_styleName; }
    const QString &CurrentScroll() const { return m_currentScroll; }

    void setIndex(const QString &text) { m_index = text; }
    void setFromTime(const QString &text) { m_fromTime = text; }
    void setToTime(const QString &text) { m_toTime = text; }
    void setSubtitleString(const QString &text) { m_subtitleString = text; }
    void setStyleName(const QString &text) { m_styleName = text; }
    void setCurrentScroll(const QString &text) { m_currentScroll = text; }

    QString value(Property property) const;
    void setValue(Property property, const QString &text);

    friend bool operator==(const SubtitleModel &, const SubtitleModel &) = default;

private:
    CompactText m_index;
    CompactText m_fromTime;
    CompactText m_toTime;
    QString m_subtitleString;
    QString m_styleName;
    QString m_currentScroll;
};
