#include "app/firstpaint.h"
#include "support/eventually.h"

#include <QMainWindow>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A window that counts how often it has been painted.
class CountedWindow : public QMainWindow
{
public:
    CountedWindow() { setCentralWidget(new QTableView); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QMainWindow::paintEvent(event);
    }
};

} // namespace

// Start-up is measured to the moment a user sees the windows: each of them painted,
// not merely shown.
TEST(FirstPaint, IsToldOnceAfterEveryWindowHasBeenPainted)
{
    CountedWindow first, second;
    first.show();
    second.show();
    std::vector<std::pair<int, int>> paintsWhenTold;
    whenFirstPainted({&first, &second},
                     [&] { paintsWhenTold.emplace_back(first.paints, second.paints); });
    ASSERT_EVENTUALLY(!paintsWhenTold.empty(), 5000);
    EXPECT_GE(paintsWhenTold.front().first, 1);
    EXPECT_GE(paintsWhenTold.front().second, 1);

    first.update();
    second.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(paintsWhenTold.size(), 1u);
}

TEST(FirstPaint, AWindowClosedBeforeItsPaintWaitsForNothing)
{
    CountedWindow painted;
    painted.show();
    auto *closed = new CountedWindow;
    closed->show();
    bool told = false;
    whenFirstPainted({&painted, closed}, [&] { told = true; });
    delete closed;
    EXPECT_EVENTUALLY(told, 5000);
}
