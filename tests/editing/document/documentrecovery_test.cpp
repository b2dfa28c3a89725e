/*
 * Follows a document's contents from an edit to a recovery copy on disk and back into a new
 * document. A DocumentRecovery is tied to one document and one id; it writes a copy when a change
 * falls due or when told to, and drops the copy once the document is saved. The tests read the
 * copy through RecoveryStore, or take a snapshot directly, and restore it. Copies may be written
 * in the background, so a test waits for the writing to end before it looks at the store.
 */
#include "document/documentrecovery.h"
#include "document/subtitledocument.h"
#include "files/recoverystore.h"
#include "formats/subtitlefile.h"
#include "support/eventually.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The store outlives a single test, so it is emptied before and after each one; a leftover copy
// would break the checks on the whole list of ids.
class RecoveryFromTheDocument : public testing::Test
{
protected:
    void SetUp() override
    {
        // With a delay of 0 ms a copy falls due as soon as events are processed, so letTimersRun
        // needs no real waiting time.
        setenv("CUELINE_RECOVERY_DELAY_MS", "0", 1);
        removeCopies();
    }
    void TearDown() override
    {
        unsetenv("CUELINE_RECOVERY_DELAY_MS");
        removeCopies();
    }
    static void removeCopies()
    {
        // Removes whatever id the store lists, not just those these tests use.
        for (const QString &id : RecoveryStore::storedIds())
            RecoveryStore::remove(id);
    }
    // Lets the delay end and the copy that fell due be written.
    static void letTimersRun(const DocumentRecovery &recovery)
    {
        // Processing events several times lets a timer that has run out start work which itself
        // posts further events. Only then does waiting for isWriting to become false mean
        // anything.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_EVENTUALLY(!recovery.isWriting(), 10000);
    }
};

// Fills the style list and a header comment row besides the line, so that comparing a restored
// document covers more than the texts.
SubtitleData oneLine()
{
    SubtitleModel line;
    line.setFromTime(u"00:00:01,000"_qs);
    line.setToTime(u"00:00:02,000"_qs);
    line.setSubtitleString(u"原文"_qs);
    line.setStyleName(u"Default"_qs);
    line.setCurrentScroll(u""_qs);
    SubtitleData data;
    data.array.append(line);
    data.arraStyle.append({u"Default"_qs, u",Arial,20"_qs});
    data.scriptInfo.commentRows = {u"; 校对：某人"_qs};
    return data;
}

} // namespace

TEST_F(RecoveryFromTheDocument, ACopyOfAnEditedDocumentBringsBackItsContentsAndFile)
{
    SubtitleDocument document;
    document.replaceContents(
        oneLine(), DocumentFile::read(u"/films/a.srt"_qs, SubtitleFormat::Srt, u"GBK"_qs));
    // Created after the contents are loaded, so the edits below are what it has to notice.
    DocumentRecovery recovery(&document, u"test-copy"_qs);
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"改过"_qs);
    document.setSaveEncoding(OutputEncoding::Big5);
    letTimersRun(recovery);
    ASSERT_EQ(RecoveryStore::storedIds(), QStringList{u"test-copy"_qs});

    const std::optional<RecoverySnapshot> copy =
        RecoveryStore::read(RecoveryStore::pathFor(u"test-copy"_qs));
    ASSERT_TRUE(copy.has_value());
    SubtitleDocument restored;
    DocumentRecovery::restore(&restored, *copy);
    EXPECT_EQ(restored.data().array, document.data().array);
    EXPECT_EQ(restored.data().arraStyle, document.data().arraStyle);
    EXPECT_EQ(restored.data().scriptInfo, document.data().scriptInfo);
    EXPECT_EQ(restored.file(), document.file());
    // A restored document counts as unsaved, although nobody has edited it since it was restored.
    EXPECT_TRUE(restored.isEdited());
}

// Saved as ASS, a restored SRT document's tags become override blocks as before.
TEST_F(RecoveryFromTheDocument, ARestoredSrtDocumentKeepsItsTagsAsTags)
{
    RecoverySnapshot snapshot;
    // The type name alone says SRT here: oneLine sets no textMarkup, so restore has to derive it.
    snapshot.fileTypeStr = SubtitleFile::srtTypeName();
    snapshot.data = oneLine();
    SubtitleDocument restored;
    DocumentRecovery::restore(&restored, snapshot);
    EXPECT_EQ(restored.data().textMarkup, TextMarkup::Srt);
}

// A WebVTT document comes back a WebVTT one, its texts read as cue text: saved, its
// <i> and <v> tags are written as tags, not as the text "&lt;i&gt;".
TEST_F(RecoveryFromTheDocument, ARestoredWebVttDocumentKeepsItsFormatAndCueTags)
{
    SubtitleDocument document;
    SubtitleData data = oneLine();
    data.textMarkup = TextMarkup::WebVtt;
    document.replaceContents(
        std::move(data),
        DocumentFile::read(u"/films/a.vtt"_qs, SubtitleFormat::WebVtt, u"UTF-8"_qs));
    // Takes the snapshot straight from the document, so this test involves neither a timer nor the
    // store.
    const RecoverySnapshot snapshot = DocumentRecovery::snapshotOf(document);
    EXPECT_EQ(snapshot.fileTypeStr, SubtitleFile::typeNameOf(SubtitleFormat::WebVtt));
    SubtitleDocument restored;
    DocumentRecovery::restore(&restored, snapshot);
    EXPECT_EQ(restored.file().format, SubtitleFormat::WebVtt);
    EXPECT_EQ(restored.data().textMarkup, TextMarkup::WebVtt);
}

TEST_F(RecoveryFromTheDocument, AChangeWithoutUndoStepIsCopiedAndASaveRemovesTheCopy)
{
    SubtitleDocument document;
    document.replaceContents(oneLine(), DocumentFile());
    DocumentRecovery recovery(&document, u"test-copy"_qs);
    ScriptInfo info = document.scriptInfo();
    info.scriptInfoTitle = u"新标题"_qs;
    // Header values change outside the undo stack, so a recovery that followed only the stack
    // would miss this and write no copy.
    document.setScriptInfo(info);
    letTimersRun(recovery);
    ASSERT_EQ(RecoveryStore::storedIds().size(), 1);
    const std::optional<RecoverySnapshot> copy =
        RecoveryStore::read(RecoveryStore::pathFor(u"test-copy"_qs));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->data.scriptInfo.scriptInfoTitle, u"新标题"_qs);
    EXPECT_EQ(copy->displayName, u"未命名");

    document.markSaved(u"/films/b.ass"_qs, SubtitleFormat::Ass);
    // Nothing is unsaved after markSaved, so writeNow writes no copy and removes the one on disk.
    recovery.writeNow();
    EXPECT_TRUE(RecoveryStore::storedIds().isEmpty());
}

// The copy that falls due is written in the background; whatever the window does
// next (a change written at once, a save) is what the disk keeps, however the
// background write and it interleave.
TEST_F(RecoveryFromTheDocument, ACopyWrittenInTheBackgroundNeverOverridesALaterOne)
{
    SubtitleDocument document;
    document.replaceContents(oneLine(), DocumentFile());
    DocumentRecovery recovery(&document, u"test-copy"_qs);
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"第一次"_qs);
    document.closeStep();
    // Starts the background write of 第一次. The document moves on to 第二次, which writeNow stores at
    // once, so the older write may end last and must still lose.
    recovery.writeWhenDue();
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"第二次"_qs);
    document.closeStep();
    ASSERT_TRUE(recovery.writeNow());
    letTimersRun(recovery);
    std::optional<RecoverySnapshot> copy =
        RecoveryStore::read(RecoveryStore::pathFor(u"test-copy"_qs));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->data.array.first().SubtitleString(), u"第二次");

    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"第三次"_qs);
    document.closeStep();
    // The same race against a save: the pending copy of 第三次 must not bring back a file after the
    // save has removed it.
    recovery.writeWhenDue();
    document.markSaved(u"/films/c.srt"_qs, SubtitleFormat::Srt);
    recovery.writeNow();
    letTimersRun(recovery);
    EXPECT_TRUE(RecoveryStore::storedIds().isEmpty());
}

// The window's lines are its own again once the copy is written: the next edit
// changes one line, not a copy of them all.
TEST_F(RecoveryFromTheDocument, TheBackgroundCopyGivesTheLinesBack)
{
    SubtitleDocument document;
    document.replaceContents(oneLine(), DocumentFile());
    DocumentRecovery recovery(&document, u"test-copy"_qs);
    document.setLineValue(0, SubtitleModel::Property::SubtitleString, u"改过"_qs);
    recovery.writeWhenDue();
    letTimersRun(recovery);
    ASSERT_EQ(RecoveryStore::storedIds(), QStringList{u"test-copy"_qs});
    // QList shares its data until one side changes it. If the writer still held its copy, the list
    // would not be detached and the next edit would have to copy every line.
    EXPECT_TRUE(document.array().isDetached());
}
