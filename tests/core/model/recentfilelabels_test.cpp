/*
 * Checks that a repeated file name gets its folder appended, while a unique name stands alone.
 */
#include "model/recentfilelabels.h"

#include <gtest/gtest.h>

TEST(RecentFileLabels, FolderShownOnlyBesideNamesThatRepeat)
{
    const QStringList labels =
        recentFileLabels({u"/a/第1集.srt"_qs, u"/b/第1集.srt"_qs, u"/a/op.ass"_qs});
    EXPECT_EQ(labels, (QStringList{u"第1集.srt — /a"_qs, u"第1集.srt — /b"_qs, u"op.ass"_qs}));
}
