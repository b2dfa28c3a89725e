// At the window's default size the table keeps at least eight lines in sight when
// the 检查 dock or a video takes room: they give way first.
#include "documentwindowdriver.h"

#include "media/mediapanel.h"
#include "media/mpvplayer.h"
#include "media/videoview.h"
#include "mediaplugin/media/loadedmediapanel.h"
#include "mediaplugin/media/videodisplay.h"
#include "model/usersettings.h"
#include "support/eventually.h"
#include "support/testmedia.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The least number of whole rows that has to stay visible in both tests.
constexpr int rowsToKeep = 8;

// Forty lines, far more than eight, so the count below is limited by the table's height and not by
// the number of lines. Line i starts at second i, padded to two digits, and lasts half a second: 7
// gives 00:00:07,000 to 00:00:07,500.
LineList manyLines()
{
    QList<LineTimes> times;
    for (int i = 0; i < 40; ++i)
        times.append({QStringLiteral("00:00:%1,000").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("00:00:%1,500").arg(i, 2, 10, QLatin1Char('0')),
                      QStringLiteral("line %1").arg(i + 1)});
    return linesWith(times);
}

// Lines the table shows whole.
int wholeRowsShown(Document &document)
{
    QTableView *table = document.tableView();
    const QRect viewport = table->viewport()->rect();
    int shown = 0;
    for (int row = 0; row < document.tableModel()->rowCount(); ++row) {
        // The cell's rectangle is in viewport coordinates. A row cut off at the edge or scrolled
        // away is not contained in the viewport and does not count.
        const QRect cell =
            table->visualRect(document.tableModel()->index(row, SubtitleTableModel::TextColumn));
        if (viewport.contains(cell))
            ++shown;
    }
    return shown;
}

class TableRows : public testing::Test
{
protected:
    void SetUp() override { UserSettings().clear(); }
};

} // namespace

TEST_F(TableRows, EightStayInSightWithTheCheckDock)
{
    std::unique_ptr<Document> document = showDocumentWith(manyLines());
    // Taken before the dock opens, to show later that the room came from inside the window.
    const QSize defaultSize = document->size();
    auto *check = document->findChild<QAction *>(u"actionQualityCheck"_qs);
    ASSERT_NE(check, nullptr);
    check->trigger();
    auto *dock = document->findChild<QWidget *>(u"checkPanel"_qs);
    ASSERT_EVENTUALLY(dock->isVisible(), 2000);
    // Lets the layout settle after the dock has become visible, before rows are counted.
    QCoreApplication::processEvents();
    EXPECT_GE(wholeRowsShown(*document), rowsToKeep);
    EXPECT_GT(dock->height(), 60) << "the dock is shown";
    EXPECT_EQ(document->size(), defaultSize) << "the window did not grow";
}

// Under Xvfb with software OpenGL, with the video panel's tests.
TEST(TableRowsWithVideo, EightStayInSightWithAVideoOpen)
{
    SKIP_WITHOUT_FFMPEG();
    SKIP_WITHOUT_VIDEO_DISPLAY();
    // This test has no fixture to clear the settings for it.
    UserSettings().clear();
    QTemporaryDir folder;
    const QString video = TestMedia::video(QDir(folder.path()), "clip.mkv");
    ASSERT_FALSE(video.isEmpty());
    std::unique_ptr<Document> document = showDocumentWith(manyLines());
    const QSize defaultSize = document->size();
    auto *panel = loadedMediaPanel(document);
    panel->openVideo(video);
    ASSERT_EVENTUALLY(panel->player()->hasFile(), 20000);
    // A loaded file is not yet a picture, so rendering is awaited too before heights are measured.
    ASSERT_EVENTUALLY(panel->video()->isRendering(), 10000);
    QCoreApplication::processEvents();
    EXPECT_GT(panel->video()->height(), 60) << "the video is shown";
    EXPECT_GE(wholeRowsShown(*document), rowsToKeep);
    EXPECT_EQ(document->size(), defaultSize) << "the window did not grow";
}
