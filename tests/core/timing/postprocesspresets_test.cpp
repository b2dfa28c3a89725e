/*
 * Stores named post-processing presets in a temporary ini file and reads them back. The default
 * preset is listed and loadable even when nothing has been saved, and it takes over as last used
 * once the remembered preset is removed.
 */
#include "timing/postprocesspresets.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class PostProcessPresetsTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // Has to be declared after dir, whose path it uses. Being destroyed first, it can still write
    // pending changes while the directory exists.
    QSettings settings{dir.filePath(u"settings.ini"_qs), QSettings::IniFormat};
};

TEST_F(PostProcessPresetsTest, defaultIsThereBeforeAnythingIsSaved)
{
    EXPECT_EQ(PostProcessPresets::names(settings), QStringList({u"默认"_qs}));
    EXPECT_EQ(PostProcessPresets::load(settings, u"默认"_qs), PostProcessSettings());
    EXPECT_FALSE(PostProcessPresets::load(settings, u"动画"_qs).has_value());
}

TEST_F(PostProcessPresetsTest, savedPresetReadsBackByName)
{
    PostProcessSettings anime;
    // Several of these values differ from the defaults, so a load that fell back to a
    // default-constructed set would fail the comparison.
    anime.leadIn = false;
    anime.leadOutMs = 120;
    anime.linkGapFrames = 3;
    anime.minDuration = true;
    anime.minDurationMs = 1500;
    PostProcessPresets::save(settings, u"动画"_qs, anime);
    settings.sync();
    // Opens the same ini path through a second object after sync() has written the values out.
    QSettings reread(settings.fileName(), QSettings::IniFormat);
    EXPECT_EQ(PostProcessPresets::names(reread), QStringList({u"默认"_qs, u"动画"_qs}));
    EXPECT_EQ(PostProcessPresets::load(reread, u"动画"_qs), anime);
    PostProcessPresets::remove(reread, u"动画"_qs);
    EXPECT_EQ(PostProcessPresets::names(reread), QStringList({u"默认"_qs}));
}

TEST_F(PostProcessPresetsTest, lastUsedFallsBackToDefaultWhenGone)
{
    PostProcessPresets::save(settings, u"快"_qs, PostProcessSettings());
    PostProcessPresets::setLastUsed(settings, u"快"_qs);
    EXPECT_EQ(PostProcessPresets::lastUsed(settings), u"快"_qs);
    PostProcessPresets::remove(settings, u"快"_qs);
    EXPECT_EQ(PostProcessPresets::lastUsed(settings), u"默认"_qs);
}
