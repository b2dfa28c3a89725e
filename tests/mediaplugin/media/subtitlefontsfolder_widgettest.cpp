#include "widgets/app/filewindowtest.h"

#include "loadedmediapanel.h"
#include "media/mpvplayer.h"

#include <QDir>

namespace {

class SubtitleFontsFolder : public FileWindowTest
{
};

// The preview draws the script with the fonts of a "fonts" folder beside it, as
// players do; a new document has no folder, and a file saved elsewhere takes that
// folder's.
TEST_F(SubtitleFontsFolder, IsTheFontsFolderBesideTheScript)
{
    Document untitled;
    loadedMediaPanel(&untitled);
    ASSERT_NE(untitled.findChild<MpvPlayer *>(), nullptr);
    EXPECT_EQ(untitled.findChild<MpvPlayer *>()->subtitleFontsFolder(), QString());

    Document &document = openShown(u"script.ass"_qs, "[Script Info]\r\n\r\n[Events]\r\n");
    loadedMediaPanel(&document);
    const MpvPlayer *player = document.findChild<MpvPlayer *>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->subtitleFontsFolder(), QDir(folder.path()).filePath(u"fonts"_qs));

    ASSERT_TRUE(QDir(folder.path()).mkdir(u"elsewhere"_qs));
    const QString elsewhere = folder.filePath(u"elsewhere/script.ass"_qs);
    document.subtitles()->markSaved(elsewhere, SubtitleFormat::Ass);
    EXPECT_EQ(player->subtitleFontsFolder(), folder.filePath(u"elsewhere/fonts"_qs));
}

} // namespace
