/*
 * Checks what text the player is given for a line, by comparing the bounded text with an expected
 * string per case. Ordinary text passes unchanged, long text is cut at longestText or earlier, and
 * an override block nested too deeply is left out.
 */
#include "media/playerlinebounds.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Bounding
{
    const char *name;
    QString text;
    QString given; // what the player is given
    friend void PrintTo(const Bounding &bounding, std::ostream *out) { *out << bounding.name; }
};

const QString longWords = QStringLiteral("字幕 words ").repeated(1000);
// Builds one block of five nested transforms with their five closing parentheses, deep enough to
// be dropped.
const QString nested = u'{' + QStringLiteral("\\t(").repeated(5) + QString(5, u')') + u'}';

// In cut_inside_a_block the block starts at longestText - 3, so a plain cut would keep just its
// first three characters; the cut goes back to the block's start instead.
const Bounding boundings[] = {
    {"ordinary", QStringLiteral("{\\an8}上面 top"), QStringLiteral("{\\an8}上面 top")},
    {"transform_of_a_clip", QStringLiteral("{\\t(0,500,\\clip(0,0,10,10))\\pos(1,2)}a(b)c"),
     QStringLiteral("{\\t(0,500,\\clip(0,0,10,10))\\pos(1,2)}a(b)c")},
    {"long_text", longWords, longWords.left(PlayerLineBounds::longestText)},
    {"cut_inside_a_block",
     QString(PlayerLineBounds::longestText - 3, u'x') + QStringLiteral("{\\b1}bold"),
     QString(PlayerLineBounds::longestText - 3, u'x')},
    {"deep_block", QStringLiteral("{\\b1}a") + nested + QStringLiteral("b{\\i1}c"),
     QStringLiteral("{\\b1}ab{\\i1}c")},
    {"thousands_deep",
     u'{' + QStringLiteral("\\t(").repeated(5000) + QString(5000, u')') + QStringLiteral("}嵌套"),
     QString()},
};

class PlayerLineBoundsTest : public testing::TestWithParam<Bounding>
{
};

TEST_P(PlayerLineBoundsTest, GivesThePlayerABoundedText)
{
    EXPECT_EQ(PlayerLineBounds::bounded(GetParam().text), GetParam().given);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerLineBoundsTest, testing::ValuesIn(boundings),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
