// The 检查 dock driven as a user would: the menu toggle, the list, its buttons.
#include "widgets/app/documentwindowdriver.h"
#include "widgets/app/menuclicks.h"
#include "widgets/app/modaldialog.h"

#include "model/usersettings.h"
#include "qualitycheck/checkpanel.h"
#include "rules/qualitychecksettings.h"
#include "ui_Document.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// Holds one document window and its dock for a test. showWith() has to run before listed(), which
// reads the list through panel; mark() needs only document, so it also works with the dock closed.
class CheckPanelWindow : public testing::Test
{
protected:
    // The frame rate, row limits and the marks switch are kept in the settings, so a value stored
    // by an earlier test would change which problems are found.
    void SetUp() override { UserSettings().clear(); }

    // Opens a window on the given lines and shows the dock through its menu action. The ASSERT at
    // the end leaves only this helper, not the test that called it.
    void showWith(const QList<LineTimes> &lines)
    {
        document = showDocumentWith(linesWith(lines));
        document->findChild<QAction *>(u"actionQualityCheck"_qs)->trigger();
        panel = document->findChild<CheckPanel *>();
        QCoreApplication::processEvents(); // the window lays the dock out
        ASSERT_TRUE(panel->isVisible()) << "工具 → 检查 shows the dock";
    }

    // The problems listed, as "line kind".
    QStringList listed() const
    {
        // Column 0 holds the line number counted from 1 and column 1 the kind, so an overlap on
        // the third line reads "3 重叠".
        QStringList rows;
        const QAbstractItemModel *model = panel->problemTable()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString() + u' ' +
                        model->index(row, 1).data().toString());
        return rows;
    }

    // Takes a row counted from 0, while the list counts lines from 1: the problem "3 重叠" is marked
    // on row 2.
    QVariant mark(int row, int role) const
    {
        return document->tableModel()->index(row, SubtitleTableModel::NumberColumn).data(role);
    }

    // Owns the window; panel is a child of it and is valid only as long as this document is not
    // replaced.
    std::unique_ptr<Document> document;
    CheckPanel *panel = nullptr;
};

} // namespace

TEST_F(CheckPanelWindow, ListsProblemsFollowsEditsAndDoubleClickSelectsTheLine)
{
    showWith({{u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"一"_qs},
              {u"00:00:05,000"_qs, u"00:00:07,000"_qs, u"二"_qs},
              {u"00:00:09,000"_qs, u"00:00:11,000"_qs, u"三"_qs},
              {u"00:00:10,000"_qs, u"00:00:12,000"_qs, u"四"_qs}});
    EXPECT_EQ(listed(), QStringList{u"3 重叠"_qs});
    EXPECT_TRUE(mark(2, Qt::DecorationRole).isValid());
    EXPECT_EQ(mark(2, Qt::ToolTipRole).toString(), u"重叠");
    EXPECT_FALSE(mark(1, Qt::DecorationRole).isValid());

    // Selects another row first, so that the selection of row 2 below can only come from the
    // double click.
    clickRow(*document, 0);
    QTableView *table = panel->problemTable();
    const QRect cell = table->visualRect(table->model()->index(0, 1));
    // A double click: the first click's press and release, then the second.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(document->selectedRows(), std::vector<int>{2});

    // The text of line 2 emptied in the text box, committed by choosing another line.
    clickRow(*document, 1);
    QPlainTextEdit *box = document->ui()->subTextView;
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    clickRow(*document, 3);
    EXPECT_EQ(listed(), (QStringList{u"2 空白字幕"_qs, u"3 重叠"_qs}));

    QTest::mouseClick(document->ui()->removeButton, Qt::LeftButton); // line 4 goes
    EXPECT_EQ(listed(), QStringList{u"2 空白字幕"_qs});
    EXPECT_FALSE(mark(2, Qt::DecorationRole).isValid());
    EXPECT_EQ(panel->findChild<QLabel *>(u"checkSummary"_qs)->text(), u"共 1 个问题");
}

TEST_F(CheckPanelWindow, FixOverlapsIsOneUndoStep)
{
    showWith({{u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"一"_qs},
              {u"00:00:02,000"_qs, u"00:00:04,000"_qs, u"二"_qs},
              {u"00:00:03,500"_qs, u"00:00:06,000"_qs, u"三"_qs}});
    ASSERT_EQ(listed(), (QStringList{u"1 重叠"_qs, u"2 重叠"_qs}));
    QTest::mouseClick(panel->findChild<QPushButton *>(u"fixOverlapsButton"_qs), Qt::LeftButton);

    // The fix moves the end, not the next start. Two frames at 23.976 last about 83.4 ms, rounded
    // up to 84: 2,000 - 84 = 1,916 and 3,500 - 84 = 3,416. Rounding down to 83 would leave a gap
    // that is still too short.
    EXPECT_EQ(document->subtitles()->line(0).ToTime(), u"00:00:01,916");
    EXPECT_EQ(document->subtitles()->line(1).ToTime(), u"00:00:03,416");
    EXPECT_EQ(listed(), QStringList()) << "84 ms is two frames at 23.976";
    QUndoStack *stack = document->subtitles()->undoStack();
    EXPECT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->undoText(), u"修正重叠");

    // One undo has to bring back both end times, and the list must follow the undo without being
    // asked to check again.
    QTest::keyClick(document->tableView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(document->subtitles()->line(0).ToTime(), u"00:00:03,000");
    EXPECT_EQ(document->subtitles()->line(1).ToTime(), u"00:00:04,000");
    EXPECT_EQ(listed(), (QStringList{u"1 重叠"_qs, u"2 重叠"_qs}));
}

TEST_F(CheckPanelWindow, SettingsDialogChangesTheCheckAndIsRemembered)
{
    // The gap is 3,080 - 3,000 = 80 ms, chosen to lie below two frames at 23.976 (about 83.4 ms)
    // and exactly on two frames at 25.
    showWith({{u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"一"_qs},
              {u"00:00:03,080"_qs, u"00:00:05,000"_qs, u"二"_qs}});
    EXPECT_EQ(listed(), QStringList{u"1 间隔过短"_qs}) << "80 ms is under two frames at 23.976";

    // The answer is set up before the click, because the dialog opens and closes within it: the
    // list is checked right afterwards.
    answerNextModal([](QWidget *dialog) {
        auto *rate = dialog->findChild<QDoubleSpinBox *>(u"frameRate"_qs);
        rate->selectAll();
        QTest::keyClicks(rate, u"25"_qs);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(panel->findChild<QPushButton *>(u"checkSettingsButton"_qs), Qt::LeftButton);

    EXPECT_EQ(listed(), QStringList()) << "80 ms is two frames at 25";
    const QualityCheckSettings stored = QualityCheckSettings::load();
    EXPECT_DOUBLE_EQ(stored.frameRate, 25);
    // 5/6 has no finite decimal form, so writing back the rounded number a spin box shows would
    // fail here.
    EXPECT_DOUBLE_EQ(stored.minDurationSeconds, 5.0 / 6.0) << "an untouched value stays exact";
}

TEST_F(CheckPanelWindow, TheOtherTrackHasLimitsOfItsOwn)
{
    // \N breaks the subtitle into a Chinese row and an English row of 38 characters, and each is
    // measured against its own limit.
    showWith({{u"00:00:01,000"_qs, u"00:00:06,000"_qs,
               u"你好\\NA row of thirty-eight characters here!"_qs}});
    EXPECT_EQ(listed(), QStringList()) << "38 characters fit the other track's 42";

    answerNextModal([](QWidget *dialog) {
        auto *row = dialog->findChild<QSpinBox *>(u"otherMaxRowCharacters"_qs);
        row->selectAll();
        QTest::keyClicks(row, u"30"_qs);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(panel->findChild<QPushButton *>(u"checkSettingsButton"_qs), Qt::LeftButton);

    // 38 characters now exceed the limit of 30, while the short Chinese row still fits its 16.
    EXPECT_EQ(listed(), QStringList{u"1 单行过长"_qs});
    EXPECT_EQ(QualityCheckSettings::load().otherMaxRowCharacters, 30);
    EXPECT_EQ(QualityCheckSettings::load().maxRowWidth, 16) << "the Chinese track's limit stays";
}

TEST_F(CheckPanelWindow, TheTableCanMarkProblemsWithoutTheDock)
{
    const QList<LineTimes> overlapping = {{u"00:00:01,000"_qs, u"00:00:03,000"_qs, u"一"_qs},
                                          {u"00:00:02,000"_qs, u"00:00:04,000"_qs, u"二"_qs},
                                          {u"00:00:09,000"_qs, u"00:00:11,000"_qs, u"三"_qs}};
    // showWith() is not used because it would open the dock. panel therefore stays null in this
    // test, and only mark() may be called.
    document = showDocumentWith(linesWith(overlapping));
    EXPECT_FALSE(mark(0, Qt::DecorationRole).isValid()) << "no marks by default";
    // Reads document at each call, so the same lambda works on whichever window is current. The
    // menu item is a switch: the first call turns the marks on, the next turns them off.
    const auto chooseMarks = [this] {
        chooseFromMenuBar(document->menuBar(), document->ui()->menuTools,
                          u"在表格中显示问题标记"_qs);
    };
    chooseMarks();
    EXPECT_FALSE(document->findChild<CheckPanel *>()->isVisible());
    EXPECT_TRUE(mark(0, Qt::DecorationRole).isValid());
    EXPECT_EQ(mark(0, Qt::ToolTipRole).toString(), u"重叠");
    EXPECT_FALSE(mark(2, Qt::DecorationRole).isValid());

    // Replacing the window leaves the settings alone, so what the new one shows comes from the
    // remembered choice.
    document = showDocumentWith(linesWith(overlapping));
    EXPECT_TRUE(mark(0, Qt::DecorationRole).isValid()) << "remembered for new windows";
    chooseMarks();
    EXPECT_FALSE(mark(0, Qt::DecorationRole).isValid()) << "switched off";
    document = showDocumentWith(linesWith(overlapping));
    EXPECT_FALSE(mark(0, Qt::DecorationRole).isValid()) << "off is remembered too";
}
