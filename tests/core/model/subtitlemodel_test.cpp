/*
 * Checks the values a subtitle line and a script header hold when fresh and after being set as
 * text. Line values are reached through the Property enum or its names, so both must stay in step
 * with the lists here. Setting a value by text applies the limits of that property instead of
 * failing.
 */
#include "model/scriptinfo.h"
#include "model/subtitlemodel.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(SubtitleModel, FreshLineHoldsNoValues)
{
    const SubtitleModel line;
    for (int p = 0; p <= int(SubtitleModel::Property::CurrentScroll); ++p)
        EXPECT_TRUE(line.value(SubtitleModel::Property(p)).isNull());
    // Indexed by the distance from Layer, so a property added after it needs an entry here, in
    // enum order. The empty one is the actor.
    const QStringList numbers = {u"0"_qs, u""_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs};
    for (int p = int(SubtitleModel::Property::Layer); p < SubtitleModel::propertyCount; ++p)
        EXPECT_EQ(line.value(SubtitleModel::Property(p)),
                  numbers.at(p - int(SubtitleModel::Property::Layer)));
}

TEST(SubtitleModel, EventValuesAsTextKeepTheirLimits)
{
    SubtitleModel line;
    // Numbers out of range are brought to the nearest limit: layer 40000 to maxLayer, margin -3 to
    // 0. Leading digits count, so "12px" is 12, and text without a number gives 0.
    const std::pair<const char16_t *, const char16_t *> values[] = {
        {u"Layer", u"40000"},  {u"Actor", u"Ann"}, {u"MarginL", u"-3"},
        {u"MarginR", u"12px"}, {u"MarginV", u"x"}, {u"Comment", u"1"}};
    for (const auto &[name, text] : values)
        line.setValue(*SubtitleModel::propertyNamed(name), QString::fromUtf16(text));
    EXPECT_EQ(line.layer(), SubtitleModel::maxLayer);
    EXPECT_EQ(line.actor(), u"Ann"_qs);
    EXPECT_EQ(line.marginL(), 0);
    EXPECT_EQ(line.marginR(), 12);
    EXPECT_EQ(line.marginV(), 0);
    EXPECT_TRUE(line.isComment());
    line.setActor(QString());
    EXPECT_FALSE(line.hasActor());
    EXPECT_EQ(line, SubtitleModel(line));
}

TEST(SubtitleModel, PropertiesByNameKeepTheirTexts)
{
    const QString texts[] = {
        u"12"_qs, u"00:00:01,500"_qs, u"010:00:00,000"_qs, u"中文\r\nEnglish"_qs, u"Default"_qs,
        u""_qs};
    SubtitleModel line;
    // In enum order, since the loop below turns each position into a Property.
    const QStringList names = {u"Index"_qs,          u"FromTime"_qs,  u"ToTime"_qs,
                               u"SubtitleString"_qs, u"StyleName"_qs, u"CurrentScroll"_qs};
    for (int i = 0; i < names.size(); ++i)
        line.setValue(*SubtitleModel::propertyNamed(names[i]), texts[i]);
    for (int i = 0; i < names.size(); ++i) {
        // The number is the line's position, which a line does not hold.
        const QString expected = i == 0 ? QString() : texts[i];
        EXPECT_EQ(line.value(SubtitleModel::Property(i)), expected) << names[i].toStdString();
        EXPECT_EQ(SubtitleModel::propertyName(SubtitleModel::Property(i)), names[i]);
    }
    // Needed beside the comparison above, which would also accept a null text for the empty one
    // set.
    EXPECT_FALSE(line.CurrentScroll().isNull());
    // Names are matched by case.
    EXPECT_FALSE(SubtitleModel::propertyNamed(u"index").has_value());
}

TEST(SubtitleModel, LongAndNonAsciiTimesSurvive)
{
    SubtitleModel line;
    line.setFromTime(u"00:00:00,000 and a very long tail"_qs);
    line.setToTime(u"０１:00:00,000"_qs);
    EXPECT_EQ(line.FromTime(), u"00:00:00,000 and a very long tail"_qs);
    EXPECT_EQ(line.ToTime(), u"０１:00:00,000"_qs);
}

// A line's number is its position in the list: the line holds none.
TEST(SubtitleModel, HoldsNoNumber)
{
    SubtitleModel line;
    line.setValue(SubtitleModel::Property::Index, u"7"_qs);
    // Setting the number is accepted and ignored, so the line still equals a fresh one.
    EXPECT_TRUE(line.value(SubtitleModel::Property::Index).isNull());
    EXPECT_EQ(line, SubtitleModel());
}

TEST(ScriptInfo, FreshHeaderHoldsEmptyTextsAndNormalCollisions)
{
    const ScriptInfo info;
    for (const auto &key : ScriptInfo::keys()) {
        // Each key joins a row's name, colon included, to the header member that holds its value.
        const auto &field = info.*key.field;
        // Stops before the dereference below; a fresh field has to hold an empty text, not be
        // absent.
        ASSERT_TRUE(field.has_value()) << key.rowKey;
        EXPECT_EQ(*field,
                  QString::fromLatin1(key.rowKey) == u"Collisions:" ? u"Normal"_qs : QString());
    }
}
