// The document window's size, place, toolbars, docks and splitters are those of the
// last window closed; the very first window fits the screen.
#include "documentwindowdriver.h"

#include "app/windowplacement.h"
#include "model/usersettings.h"
#include "ui_Document.h"

#include <QAction>
#include <QDockWidget>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Settings are cleared on both sides of a test. The windows are locals of the test body and are
// gone before TearDown runs, so a placement saved by their closing is wiped too.
class WindowPlacementTest : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }
    void TearDown() override { UserSettings().clear(); }
};

} // namespace

TEST_F(WindowPlacementTest, TheFirstWindowFitsTheScreen)
{
    std::unique_ptr<Document> document = showDocumentWith({});
    const QRect available = document->screen()->availableGeometry();
    // The limit is nine tenths of the free screen area, and the extra 1 leaves room for rounding:
    // 1366 pixels give 1229.4, so a width of 1230 still passes.
    EXPECT_LE(document->width(), available.width() * 0.9 + 1) << available.width();
    EXPECT_LE(document->height(), available.height() * 0.9 + 1) << available.height();
    EXPECT_TRUE(available.contains(document->frameGeometry()));
}

TEST_F(WindowPlacementTest, ANewWindowOpensWhereTheLastOneClosed)
{
    std::unique_ptr<Document> first = showDocumentWith({});
    first->resize(640, 450);
    first->move(40, 30);
    auto *checkDock = first->findChild<QDockWidget *>(u"checkPanel"_qs);
    ASSERT_NE(checkDock, nullptr);
    // Only the change from this state is checked, so the test holds whether the dock starts shown
    // or hidden.
    const bool dockShown = checkDock->isVisible();
    first->findChild<QAction *>(u"actionQualityCheck"_qs)->trigger();
    ASSERT_NE(checkDock->isVisible(), dockShown);
    first->findChild<QToolBar *>(u"lineToolBar"_qs)->hide();
    QCoreApplication::processEvents();
    // Read after the events are processed, so it is the geometry the window really has at closing.
    const QRect closedAt = first->geometry();
    ASSERT_TRUE(first->close());
    // With the first window destroyed, the next one has only the saved placement to go by.
    first.reset();

    std::unique_ptr<Document> next = showDocumentWith({});
    EXPECT_EQ(next->geometry(), closedAt);
    EXPECT_EQ(next->size(), QSize(640, 450));
    EXPECT_NE(next->findChild<QDockWidget *>(u"checkPanel"_qs)->isVisible(), dockShown);
    EXPECT_FALSE(next->findChild<QToolBar *>(u"lineToolBar"_qs)->isVisible());

    // A second window opened meanwhile steps aside instead of covering the first.
    std::unique_ptr<Document> beside = showDocumentWith({});
    // The window in next is still open here, so the size is reused but the position must differ.
    EXPECT_NE(beside->pos(), next->pos());
    EXPECT_EQ(beside->size(), QSize(640, 450));
}

TEST_F(WindowPlacementTest, ANamedSplitterKeepsItsSizes)
{
    // Builds the same splitter in either window. The shared object name ties the two together, and
    // the layout takes over ownership.
    const auto splitterIn = [](Document &window) {
        auto *splitter = new QSplitter(Qt::Vertical);
        splitter->setObjectName(u"testSplitter"_qs);
        splitter->addWidget(new QWidget);
        splitter->addWidget(new QWidget);
        window.ui()->centralLayout->addWidget(splitter);
        return splitter;
    };
    std::unique_ptr<Document> first = showDocumentWith({});
    QSplitter *splitter = splitterIn(*first);
    QCoreApplication::processEvents();
    splitter->setSizes({30, 90});
    // Read back because a splitter scales the requested 30 and 90 to the height it really has.
    const QList<int> sizes = splitter->sizes();
    WindowPlacement::remember(first.get());

    std::unique_ptr<Document> next = showDocumentWith({});
    QSplitter *restored = splitterIn(*next);
    // Called by hand because this splitter was added only after the window had been opened.
    WindowPlacement::restore(next.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(restored->sizes(), sizes);
}
