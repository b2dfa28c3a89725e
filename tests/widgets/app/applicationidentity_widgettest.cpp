#include "app/applicationidentity.h"

#include <QApplication>
#include <QIcon>

#include <gtest/gtest.h>

// Docks match windows to the desktop entry by this name, and the window shows the
// entry's icon in every size the desktop asks for.
TEST(ApplicationIdentity, NamesTheDesktopEntryAndGivesEveryWindowTheIcon)
{
    setApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.cueline.Cueline"));
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 256})
        EXPECT_EQ(icon.pixmap(size, size).width(), size) << size;
    EXPECT_EQ(icon.availableSizes().size(), 8);
}
