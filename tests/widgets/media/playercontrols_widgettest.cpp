/*
 * Shows a one-line document and checks that the four jump buttons, found by object name, are
 * labelled with their sign and number of seconds.
 */
#include "media/mediapanel.h"
#include "widgets/app/documentwindowdriver.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(PlayerControls, JumpButtonsShowTheirSignAndSeconds)
{
    const auto window = showDocumentWith(linesWith({{"00:00:01,000", "00:00:02,000", "一"}}));
    const std::pair<const char *, QString> buttons[] = {
        {"back5Button", QStringLiteral("-5 秒")},
        {"back1Button", QStringLiteral("-1 秒")},
        {"forward1Button", QStringLiteral("+1 秒")},
        {"forward5Button", QStringLiteral("+5 秒")},
    };
    for (const auto &[name, text] : buttons) {
        const auto *button = window->findChild<QToolButton *>(QString::fromLatin1(name));
        // Stops the test at a missing button, before its text is read.
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->text(), text) << name;
    }
}

} // namespace
