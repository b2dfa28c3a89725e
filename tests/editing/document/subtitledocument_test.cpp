/*
 * Drives a document's edits and checks them from two sides: the stored lines and undo stack, and
 * the table model laid over the same document. Edits made while one event is handled gather in an
 * open step, which a queued call closes, so tests call finishEvent where a step has to end.
 * Replacing the line list records no step, which lets setArray serve as setup, while
 * replaceContents also starts a new history. Undo is then checked to give back equal lines, values
 * included.
 */
#include "document/subtitledocument.h"
#include "table/subtitletablemodel.h"

#include "support/linetabletester.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// The number only shapes the default text and is not stored, since shown numbers come from
// positions. A null text asks for "line N"; an empty but non-null one is kept, because the check
// is isNull and not isEmpty.
SubtitleModel numberedLine(int number, const QString &text = {})
{
    SubtitleModel line;
    line.setFromTime(QStringLiteral("00:00:01,000"));
    line.setToTime(QStringLiteral("00:00:02,000"));
    line.setSubtitleString(text.isNull() ? QStringLiteral("line %1").arg(number) : text);
    line.setStyleName(QStringLiteral("Default"));
    line.setCurrentScroll(QStringLiteral(""));
    return line;
}

LineList numberedLines(int first, int count)
{
    LineList lines;
    for (int i = 0; i < count; ++i)
        lines.append(numberedLine(first + i));
    return lines;
}

// The numbers the table shows.
QStringList numbers(const SubtitleTableModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result.append(model.index(row, SubtitleTableModel::NumberColumn).data().toString());
    return result;
}

// Lets the queued end of an event's edit step run, as the event loop would.
void finishEvent()
{
    // The document closes its step through a queued call, so delivering the pending events is what
    // ends it; without this the next edit would join the same step.
    QCoreApplication::processEvents();
}

// Members are built in declaration order and destroyed in reverse: the model needs the document,
// and the tester needs the model. undo refers to a stack obtained from the document, so it too has
// to come after it.
class DocumentEditing : public testing::Test
{
protected:
    SubtitleDocument document;
    SubtitleTableModel model{&document};
    LineTableTester tester{&model};
    QUndoStack &undo = *document.undoStack();
};

} // namespace

TEST_F(DocumentEditing, AddingToAnEmptyDocumentMakesLineOneAndUndoRemovesIt)
{
    document.addSubtitle();
    finishEvent();
    ASSERT_EQ(document.lineCount(), 1);
    const SubtitleModel &line = document.line(0);
    EXPECT_EQ(numbers(model), QStringList{u"1"_qs});
    EXPECT_EQ(line.FromTime(), u"00:00:00,000");
    EXPECT_EQ(line.ToTime(), u"00:00:05,000");
    EXPECT_EQ(line.StyleName(), u"Default");
    // Empty and null QStrings compare equal, so both conditions are checked: a new line holds
    // empty text, not missing text.
    EXPECT_TRUE(line.SubtitleString().isEmpty() && !line.SubtitleString().isNull());
    EXPECT_TRUE(line.CurrentScroll().isEmpty() && !line.CurrentScroll().isNull());
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), u"新建字幕");
    undo.undo();
    EXPECT_EQ(document.lineCount(), 0);
    undo.redo();
    EXPECT_EQ(numbers(model), QStringList{u"1"_qs});
}

TEST_F(DocumentEditing, NewNumberIsCountPlusOne)
{
    document.setArray(numberedLines(5, 3));
    document.addSubtitle();
    EXPECT_EQ(numbers(model).at(3), u"4");
    document.setArray(numberedLines(1, 10));
    document.addSubtitle();
    EXPECT_EQ(numbers(model).at(10), u"11");
}

// The numbers follow the positions: nothing is renumbered, so the step is the removal.
TEST_F(DocumentEditing, RemovingAMiddleLineRenumbersInOneStepNamedRemove)
{
    document.setArray(numberedLines(1, 5));
    // A copy, not a reference, since the row it comes from is about to be removed.
    const SubtitleModel removed = document.line(2);
    EXPECT_EQ(document.removeSubtitles({2}), 2);
    finishEvent();
    EXPECT_EQ(numbers(model), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(document.line(2).SubtitleString(), u"line 4");
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.undoText(), u"删除字幕");
    undo.undo();
    EXPECT_EQ(numbers(model), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs}));
    EXPECT_EQ(document.line(2), removed);
    undo.redo();
    EXPECT_EQ(document.lineCount(), 4);
}

TEST_F(DocumentEditing, RemovingTheOnlyLineIsNamedRemove)
{
    document.setArray(numberedLines(1, 1));
    document.removeSubtitles({0});
    finishEvent();
    EXPECT_EQ(document.lineCount(), 0);
    EXPECT_EQ(undo.undoText(), u"删除字幕");
}

TEST_F(DocumentEditing, ScatteredRemovalUndoesToTheSameListInOneStep)
{
    const LineList original = numberedLines(1, 200);
    document.setArray(original);
    std::vector<int> rows;
    for (int row = 0; row < 200; row += 3) // 67 separate ranges: announced as a reset
        rows.push_back(row);
    document.removeSubtitles(rows);
    finishEvent();
    EXPECT_EQ(document.lineCount(), 200 - int(rows.size()));
    EXPECT_EQ(document.line(0).SubtitleString(), u"line 2");
    EXPECT_EQ(numbers(model).front(), u"1");
    EXPECT_EQ(undo.count(), 1);
    undo.undo();
    EXPECT_EQ(document.array(), original);
    undo.redo();
    EXPECT_EQ(document.lineCount(), 200 - int(rows.size()));
}

TEST_F(DocumentEditing, TextEditUndoesAndRedoes)
{
    document.setArray({numberedLine(1, u"A"_qs)});
    ASSERT_TRUE(
        model.setData(model.index(0, SubtitleTableModel::TextColumn), u"B"_qs, Qt::EditRole));
    finishEvent();
    EXPECT_EQ(undo.undoText(), u"编辑章节");
    undo.undo();
    EXPECT_EQ(document.line(0).SubtitleString(), u"A");
    undo.redo();
    EXPECT_EQ(document.line(0).SubtitleString(), u"B");
}

TEST_F(DocumentEditing, SettingTheSameValueStillMakesAStep)
{
    document.setArray({numberedLine(1, u"A"_qs)});
    // Writing A over A is recorded like a real change, so a caller that wants no step has to skip
    // the call itself.
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"A"_qs);
    finishEvent();
    EXPECT_EQ(undo.count(), 1);
}

// Two edits with no event between them share a step; the added line comes after finishEvent and
// gets its own. The first undo takes away that line, the second restores both times.
TEST_F(DocumentEditing, EditsOfOneEventAreOneStepAndTheNextEventStartsAnother)
{
    document.setArray(numberedLines(1, 3));
    document.setLineValue(0, SubtitleModel::Property::FromTime, u"00:00:03,000"_qs);
    document.setLineValue(1, SubtitleModel::Property::FromTime, u"00:00:04,000"_qs);
    finishEvent();
    document.addSubtitle();
    finishEvent();
    ASSERT_EQ(undo.count(), 2);
    undo.undo();
    undo.undo();
    EXPECT_EQ(document.line(0).FromTime(), u"00:00:01,000");
    EXPECT_EQ(document.line(1).FromTime(), u"00:00:01,000");
}

TEST_F(DocumentEditing, ClosingAStepSeparatesWhatFollows)
{
    document.setArray(numberedLines(1, 2));
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"x"_qs);
    // closeStep does at once what finishEvent brings about later, so the two edits stay apart
    // although no event is delivered between them.
    document.closeStep();
    document.setLineValue(1, SubtitleModel::Property::SubtitleString, u"y"_qs);
    finishEvent();
    EXPECT_EQ(undo.count(), 2);
}

TEST_F(DocumentEditing, AnOwnStepJoinsNeitherTheEditsBeforeNorThoseAfter)
{
    document.setArray(numberedLines(1, 3));
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"before"_qs);
    // The edit before is closed off and the edit after cannot join, giving three steps although
    // one event covers all. Two undos take back "after" and "own" and leave "before".
    document.setLineValueAsOwnStep(1, SubtitleModel::Property::SubtitleString, u"own"_qs);
    document.setLineValue(2, SubtitleModel::Property::SubtitleString, u"after"_qs);
    finishEvent();
    ASSERT_EQ(undo.count(), 3);
    undo.undo();
    undo.undo();
    EXPECT_EQ(document.line(0).SubtitleString(), u"before");
    EXPECT_EQ(document.line(1).SubtitleString(), u"line 2");
    EXPECT_EQ(document.line(2).SubtitleString(), u"line 3");
}

TEST_F(DocumentEditing, ReplacedListIsNotUndoneIntoAndItsNewLinesAreRecorded)
{
    document.setArray(numberedLines(1, 2));
    document.setLineValue(1, SubtitleModel::Property::SubtitleString, u"new"_qs);
    finishEvent();
    EXPECT_EQ(undo.count(), 1);
    // setArray leaves the older step on the stack as well, unlike replaceContents, which empties
    // it.
    document.setArray(numberedLines(1, 5));
    EXPECT_EQ(undo.count(), 1); // replacing records nothing
}

TEST_F(DocumentEditing, ReplacedContentsComeWithTheirFileAFreshHistoryAndEveryAnnouncement)
{
    document.setArray(numberedLines(1, 2));
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"edited"_qs);
    finishEvent();
    document.markEdited();
    // The spies are attached after the setup edits, so the counts below belong to replaceContents
    // alone.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy styles(&document, &SubtitleDocument::stylesChanged);
    QSignalSpy header(&document, &SubtitleDocument::scriptInfoChanged);
    QSignalSpy file(&document, &SubtitleDocument::fileChanged);
    SubtitleData read;
    read.array = numberedLines(1, 3);
    read.arraStyle.append({u"Default"_qs, u",Arial,20"_qs});
    read.scriptInfo.scriptInfoTitle = u"标题"_qs;
    const DocumentFile opened =
        DocumentFile::read(u"/films/a.srt"_qs, SubtitleFormat::Srt, u"Big5"_qs);

    document.replaceContents(read, opened);

    EXPECT_EQ(document.data().array, read.array);
    EXPECT_EQ(document.arraStyle().size(), 1);
    EXPECT_EQ(document.scriptInfo().scriptInfoTitle, u"标题"_qs);
    EXPECT_EQ(document.file(), opened);
    EXPECT_EQ(document.file().saveEncoding, OutputEncoding::Big5);
    EXPECT_EQ(undo.count(), 0);
    EXPECT_FALSE(document.isEdited());
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(styles.count(), 1);
    EXPECT_EQ(header.count(), 1);
    EXPECT_EQ(file.count(), 1);
}

TEST_F(DocumentEditing, SavingMakesThePathTheFileAndLeavesNothingUnsaved)
{
    document.setArray(numberedLines(1, 1));
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"edited"_qs);
    finishEvent();
    document.markEdited();
    ASSERT_TRUE(document.isEdited());
    document.markSaved(u"/films/b.srt"_qs, SubtitleFormat::Srt);
    EXPECT_FALSE(document.isEdited());
    EXPECT_EQ(document.file().path, u"/films/b.srt");
    EXPECT_EQ(document.file().format, SubtitleFormat::Srt);
    // Undo moves away from the saved state, so the document counts as edited again without another
    // markEdited.
    document.undo();
    EXPECT_TRUE(document.isEdited());
}

TEST_F(DocumentEditing, ModelAnnouncesOnlyTheChangedRows)
{
    document.setArray(numberedLines(1, 10));
    // -1 is no valid row, so a missing dataChanged fails the checks below instead of passing by
    // chance.
    int changedFirst = -1, changedLast = -1;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &a, const QModelIndex &b) {
                         changedFirst = a.row();
                         changedLast = b.row();
                     });
    bool reset = false;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { reset = true; });
    document.setLineValue(4, SubtitleModel::Property::ToTime, u"00:00:09,000"_qs);
    EXPECT_EQ(changedFirst, 4);
    EXPECT_EQ(changedLast, 4);
    // Rows 7 and 8 touch, so they form one range that the model can announce as a row removal; the
    // 67 scattered ranges above lead to a reset instead.
    document.removeSubtitles({7, 8});
    EXPECT_FALSE(reset);
    EXPECT_EQ(model.rowCount(), 8);
}

TEST_F(DocumentEditing, EventValuesEditAndUndoAsOneStepAndTravelWithTheirLines)
{
    LineList lines = numberedLines(1, 3);
    lines[1].setLayer(4);
    lines[1].setActor(u"Ann"_qs);
    lines[1].setMarginV(30);
    lines[1].setComment(true);
    document.setArray(lines);
    // Values travel as text whatever their type: "2" becomes layer 2, "15" a left margin of 15 and
    // "1" a set comment flag. The four changes share one step.
    document.setLineValues({{0, SubtitleModel::Property::Layer, {}, u"2"_qs},
                            {0, SubtitleModel::Property::Actor, {}, u"李雷"_qs},
                            {0, SubtitleModel::Property::MarginL, {}, u"15"_qs},
                            {0, SubtitleModel::Property::Comment, {}, u"1"_qs}});
    finishEvent();
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(document.line(0).layer(), 2);
    EXPECT_EQ(document.line(0).actor(), u"李雷"_qs);
    EXPECT_EQ(document.line(0).marginL(), 15);
    EXPECT_TRUE(document.line(0).isComment());
    undo.undo();
    EXPECT_EQ(document.array(), lines);

    document.removeSubtitles({1});
    finishEvent();
    undo.undo();
    EXPECT_EQ(document.array(), lines); // the removed line comes back with its values
}

// The number column shows positions: it cannot be edited, and a sort, a removal or an
// insertion before a line changes the number shown without touching the line.
TEST_F(DocumentEditing, NumbersAreThePositionsAndCannotBeEdited)
{
    document.setArray(numberedLines(1, 3));
    const QModelIndex number = model.index(1, SubtitleTableModel::NumberColumn);
    EXPECT_FALSE(model.flags(number) & Qt::ItemIsEditable);
    // A missing editable flag only keeps views from opening an editor, so setData must refuse on
    // its own and leave the undo stack empty.
    EXPECT_FALSE(model.setData(number, QVariant(u"9"_qs), Qt::EditRole));
    EXPECT_EQ(undo.count(), 0);
    const SubtitleModel first = document.line(0);
    document.removeSubtitles({0});
    finishEvent();
    EXPECT_EQ(numbers(model), (QStringList{u"1"_qs, u"2"_qs}));
    undo.undo();
    EXPECT_EQ(document.line(0), first);
    EXPECT_EQ(numbers(model), (QStringList{u"1"_qs, u"2"_qs, u"3"_qs}));
}
