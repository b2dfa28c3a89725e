/*
 * Edits a document and checks that the problem list keeps up with it. Edits go to the
 * SubtitleDocument, DocumentCheck watches it for problems, and ProblemListModel shows these as
 * rows. After an edit the live list is compared with one built afresh from the same lines, so
 * stale or misnumbered rows left by an incremental update show up.
 */
#include "check/documentcheck.h"
#include "check/problemlistmodel.h"
#include "document/subtitledocument.h"
#include "model/timecode.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

// Lines 3 s apart, each 2 s long, so that none has a problem until moved.
LineList spacedLines(int count)
{
    LineList lines;
    for (int i = 0; i < count; ++i) {
        SubtitleModel line;
        line.setFromTime(TimeCode::convertTimeToString(qint64(i) * 3000 + 1000));
        line.setToTime(TimeCode::convertTimeToString(qint64(i) * 3000 + 3000));
        line.setSubtitleString(u"字幕"_qs);
        line.setStyleName(u"Default"_qs);
        line.setCurrentScroll(QString());
        lines.append(line);
    }
    return lines;
}

// The list as "line kind" rows.
QStringList listed(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(model.index(row, 0).data().toString() + u' ' +
                    model.index(row, 1).data().toString());
    return rows;
}

class ProblemListFollowsEdits : public testing::Test
{
protected:
    void SetUp() override
    {
        document.setStyles({{u"Default"_qs, u",Arial,20"_qs}});
        // The fixture's model was built before the check is switched on here, so it has to pick up
        // the results later. The Default style set above keeps the lines free of a missing-style
        // problem.
        document.setArray(spacedLines(6));
        check.setEnabled(true);
    }

    // What a list built afresh from the same lines shows.
    QStringList rebuilt()
    {
        DocumentCheck fresh(&document);
        fresh.setEnabled(true);
        // The check is enabled before this model is built, so the model starts from finished
        // results.
        return listed(ProblemListModel(&fresh));
    }

    SubtitleDocument document;
    // The declaration order matters: check points to document, model to check and tester to model,
    // so construction runs down the list and destruction runs back up.
    DocumentCheck check{&document};
    ProblemListModel model{&check};
    // Watches the model's signals and row counts during the edits, and aborts the test program if
    // the model breaks the rules of QAbstractItemModel.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(ProblemListFollowsEdits, ChangesInsertionsAndRemovalsMatchAFreshCheck)
{
    ASSERT_EQ(listed(model), QStringList());
    // Row 2 runs from 7000 to 9000 and row 3 starts at 10000, so an end of 10500 overlaps it. The
    // list shows line numbers from 1, hence 3.
    document.setLineValue(2, SubtitleModel::Property::ToTime, u"00:00:10,500"_qs); // over line 4
    EXPECT_EQ(listed(model), QStringList{u"3 重叠"_qs});

    SubtitleModel empty = spacedLines(1).first();
    empty.setSubtitleString(QString());
    document.insertLines({1}, {empty}); // overlaps line 1, and is empty
    EXPECT_EQ(listed(model), rebuilt());
    EXPECT_EQ(listed(model), (QStringList{u"1 重叠"_qs, u"2 空白字幕"_qs, u"4 重叠"_qs}));

    // Removes one partner of each overlap, so problems of lines that themselves remain have to
    // disappear too.
    document.removeLines({0, 4});
    EXPECT_EQ(listed(model), rebuilt());
    document.setLineValue(1, SubtitleModel::Property::StyleName, u"Missing"_qs);
    EXPECT_EQ(listed(model), rebuilt());
    // Changes that come from the undo stack have to reach the list as direct edits do.
    document.undo();
    document.undo();
    EXPECT_EQ(listed(model), rebuilt());
}

TEST_F(ProblemListFollowsEdits, SwitchedOffListsNothing)
{
    // Row 1 starts at 4000, so an end of 5000 gives exactly one overlap.
    document.setLineValue(0, SubtitleModel::Property::ToTime, u"00:00:05,000"_qs);
    ASSERT_EQ(model.rowCount(), 1);
    check.setEnabled(false);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(check.lineMark(0).isEmpty());
}
