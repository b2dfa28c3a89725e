/*
 * Checks that SharedText returns the text it was made from, whatever other texts were made in
 * between, and keeps null apart from empty.
 */
#include "model/sharedtext.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(SharedText, KeepsEachTextAndTellsNullFromEmpty)
{
    EXPECT_TRUE(SharedText().toString().isNull());
    EXPECT_FALSE(SharedText(u""_qs).toString().isNull());
    // QString's own comparison calls null and empty equal; this one must not.
    EXPECT_FALSE(SharedText() == SharedText(u""_qs));
    // More texts than are remembered, in turns: each keeps its own.
    const QStringList texts = {u"Default"_qs, u""_qs,   u"Sign"_qs,   u"Banner;5"_qs,
                               u"标题"_qs,    u"OP"_qs, u"Default"_qs};
    std::vector<SharedText> made;
    for (int round = 0; round < 3; ++round) {
        for (const QString &text : texts)
            made.emplace_back(text);
    }
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i].toString(), texts.at(qsizetype(i % size_t(texts.size())))) << i;
    // Built from a separate buffer, so equality has to go by content.
    EXPECT_EQ(made[0], SharedText(QString::fromUtf16(u"Default")));
    EXPECT_FALSE(made[0] == made[2]);
}
