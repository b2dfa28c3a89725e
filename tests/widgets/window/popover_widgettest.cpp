/*
 * Checks where a Popover is placed and how it closes. Placement is tested as a pure calculation on
 * rectangles, without any window. The fixture tests use a shown popover holding a line edit, and
 * count willClose signals to tell a real close from a temporary hide.
 */
#include "window/popover.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One row of the placement table; name labels a failure through SCOPED_TRACE.
struct PlacementCase
{
    const char *name;
    QRect control;
    QSize size;
    QRect screen;
    QPoint expected;
};

class PopoverFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The popover is a child of window, so the fixture does not delete it itself.
        popover = new Popover(&window);
        field = new QLineEdit;
        popover->setContent(field);
        popover->showRelativeTo(&window);
    }

    // Clicks near the bottom right corner of the 500 by 400 window. The event goes to the native
    // window handle rather than a widget, so it passes through Qt's popup handling as a user's
    // click would.
    void clickOutside()
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(490, 390));
        QCoreApplication::processEvents();
    }

    QMainWindow window;
    Popover *popover = nullptr;
    QLineEdit *field = nullptr;
};

} // namespace

TEST(PopoverPlacement, SitsAboveTheControlAndStaysOnTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    // The popover is centred over the control with its bottom on the control's top: x = 400 + 50 -
    // 100 = 350, y = 500 - 150 = 350. With the control at y 100, the top would be -50, so it goes
    // below at 100 + 30 = 130. At the right edge x would be 880, and is pulled back to 1000 - 200
    // = 800. A top of exactly 0 still counts as fitting. An empty screen rectangle turns off all
    // adjustment, which leaves negative coordinates as they are.
    const PlacementCase cases[] = {
        {"centred above", QRect(400, 500, 100, 30), QSize(200, 150), screen, QPoint(350, 350)},
        {"below when no room above", QRect(400, 100, 100, 30), QSize(200, 150), screen,
         QPoint(350, 130)},
        {"pushed right at the left edge", QRect(0, 500, 40, 30), QSize(200, 150), screen,
         QPoint(0, 350)},
        {"pushed left at the right edge", QRect(960, 500, 40, 30), QSize(200, 150), screen,
         QPoint(800, 350)},
        {"exactly fits above", QRect(400, 150, 100, 30), QSize(200, 150), screen, QPoint(350, 0)},
        {"no screen known", QRect(0, 20, 40, 30), QSize(200, 150), QRect(), QPoint(-80, -130)},
    };
    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Popover::placement(c.control, c.size, c.screen), c.expected);
    }
}

TEST_F(PopoverFrame, ClosesOnAClickOutsideAndSaysSoOnce)
{
    QSignalSpy closing(popover, &Popover::willClose);
    ASSERT_EQ(QApplication::activePopupWidget(), popover);
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_TRUE(popover->isVisible()) << "a click inside keeps it open";
    clickOutside();
    EXPECT_FALSE(popover->isVisible());
    EXPECT_EQ(closing.count(), 1);
    popover->close();
    EXPECT_EQ(closing.count(), 1) << "closing a closed popover hands nothing back again";
}

TEST_F(PopoverFrame, EscapeClosesIt)
{
    QSignalSpy closing(popover, &Popover::willClose);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(popover->isVisible());
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(PopoverFrame, StepsAsideForADialogOfItsControlsAndComesBack)
{
    QSignalSpy closing(popover, &Popover::willClose);
    const QPoint placed = popover->pos();
    // Parenting the dialog to the field inside the popover is what marks it as belonging to the
    // popover's content.
    auto *dialog = new QColorDialog(field);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QCoreApplication::processEvents();
    EXPECT_FALSE(popover->isVisible());
    EXPECT_EQ(closing.count(), 0) << "the dialog has not answered yet";

    // The dialog deletes itself on close, so its pointer is not used after this.
    dialog->accept();
    QCoreApplication::processEvents();
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->pos(), placed);
    EXPECT_EQ(QApplication::activePopupWidget(), popover);
    // Only this final click may emit willClose, which shows that hiding and returning did not use
    // up the signal.
    clickOutside();
    EXPECT_EQ(closing.count(), 1);
}
