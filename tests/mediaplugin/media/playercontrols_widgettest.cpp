/*
 * Checks the texts on the four jump buttons of the player controls, finding each button by its
 * object name. No file is opened: the controls are built on a bare player.
 */
#include "media/mpvplayer.h"
#include "media/playercontrols.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(PlayerControlsLabels, JumpButtonsSayHowFarAndWhichWay)
{
    // Declared before the controls that point to it, so it outlives them.
    MpvPlayer player;
    PlayerControls controls(&player);
    const std::pair<const char *, const char16_t *> jumps[] = {{"back5Button", u"-5 秒"},
                                                               {"back1Button", u"-1 秒"},
                                                               {"forward1Button", u"+1 秒"},
                                                               {"forward5Button", u"+5 秒"}};
    for (const auto &[name, text] : jumps) {
        auto *button = controls.findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->text(), QString::fromUtf16(text));
    }
}

} // namespace
