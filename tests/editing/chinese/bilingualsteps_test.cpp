/*
 * Takes bilingual subtitles apart into two tracks and puts them together again, checking the text,
 * the styles and the undo stack. planSplit() first sorts the rows into clear, unclear and
 * one-script ones, and split() then acts on that plan. join() goes the other way and writes either
 * stacked text or one line with a style reset. Comparing the written bytes before and after shows
 * that the round trip loses nothing. The last test gets its second track from a separate reference
 * subtitle instead.
 */
#include "chinese/bilingualsteps.h"

#include "document/subtitledocument.h"
#include "formats/openedsubtitle.h"
#include "formats/subtitlefile.h"

#include <QFile>
#include <QUndoStack>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using BilingualSteps::Layout;
using BilingualSteps::Unclear;

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(CUELINE_FIXTURES_DIR "/bilingual/") + name);
    // EXPECT is used because ASSERT needs a function that returns void. If opening fails, the test
    // is marked as failed and goes on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// A document holding the fixture |name|, as the window opens it.
class BilingualDocument
{
public:
    explicit BilingualDocument(const QString &name)
        : m_format(name.endsWith(u".srt") ? SubtitleFormat::Srt : SubtitleFormat::Ass)
    {
        OpenedSubtitle opened = readSubtitleBytes(fixture(name), m_format);
        // As the window gives an SRT document its default style.
        if (m_format == SubtitleFormat::Srt)
            opened.data.arraStyle.append({u"Default"_qs, builtInDefaultStyleValue()});
        // Moves the data out of opened, which is not used again.
        document.replaceContents(std::move(opened.data), DocumentFile());
    }

    QByteArray written() const
    {
        // Uses the format the fixture was read in, so the bytes can be compared with the fixture
        // or with an earlier call.
        return SubtitleFile::write(document.data(), m_format, OutputEncoding::Utf8).bytes;
    }

    int splitAll()
    {
        // Plans from the current lines at each call, because a plan names rows and would be out of
        // date after an edit. Returns how many lines were split.
        return BilingualSteps::split(document, BilingualText::planSplit(document.array(), {}),
                                     u"英文"_qs, Unclear::Leave);
    }

    SubtitleDocument document;

private:
    SubtitleFormat m_format;
};

TEST(BilingualStepsTest, StackedSrtSplitEditedAndJoinedComesBackByteForByte)
{
    BilingualDocument srt(u"stacked.srt"_qs);
    const QByteArray original = srt.written();
    // Shows first that reading and writing alone keep the file unchanged, so a later difference
    // must come from the steps under test.
    ASSERT_EQ(original, fixture(u"stacked.srt"_qs));
    EXPECT_EQ(srt.splitAll(), 5);
    ASSERT_EQ(srt.document.lineCount(), 10);
    // The second half goes directly below the first with the same times, so the first pair is rows
    // 0 and 1 and five lines become ten.
    EXPECT_EQ(srt.document.line(0).SubtitleString(), u"你确定要这么做吗？");
    EXPECT_EQ(srt.document.line(1).SubtitleString(), u"Are you sure you want to do this?");
    EXPECT_EQ(srt.document.line(1).StyleName(), u"英文");
    EXPECT_EQ(srt.document.line(1).FromTime(), srt.document.line(0).FromTime());

    srt.document.setLineValueAsOwnStep(1, SubtitleModel::Property::SubtitleString,
                                       u"Are you sure about this?"_qs);
    EXPECT_EQ(BilingualSteps::join(srt.document, u"英文"_qs, Layout::Stacked), 5);
    // replace() changes the array it is called on, so it works on a copy of original. The edited
    // sentence has to be the sole difference.
    EXPECT_EQ(srt.written(), QByteArray(original).replace("Are you sure you want to do this?",
                                                          "Are you sure about this?"));
}

TEST(BilingualStepsTest, StyleResetLayoutRoundTrips)
{
    BilingualDocument ass(u"reset.ass"_qs);
    const QByteArray original = ass.written();
    EXPECT_EQ(ass.splitAll(), 5);
    // Row 5 is the second half of the third pair, rows 4 and 5.
    EXPECT_EQ(ass.document.line(5).StyleName(), u"英文") << "the style the reset names";
    // Override tags inside the second half have to survive the split, while the reset in front of
    // it is taken off.
    EXPECT_EQ(ass.document.line(5).SubtitleString(),
              u"{\\i1}Three years ago{\\i0}, I thought so too.");
    EXPECT_EQ(BilingualSteps::join(ass.document, u"英文"_qs, Layout::StyleReset), 5);
    EXPECT_EQ(ass.written(), original);
}

TEST(BilingualStepsTest, PairsOfEventsAndTheResetLayoutTurnIntoEachOther)
{
    BilingualDocument pairs(u"pairs.ass"_qs);
    BilingualDocument reset(u"reset.ass"_qs);
    const QByteArray pairsWritten = pairs.written();
    EXPECT_EQ(BilingualSteps::join(pairs.document, u"英文"_qs, Layout::StyleReset), 5);
    // Two fixtures hold the same content in different layouts, so converting one must give the
    // bytes of the other, and splitting must lead back.
    EXPECT_EQ(pairs.written(), reset.written());
    EXPECT_EQ(pairs.splitAll(), 5);
    EXPECT_EQ(pairs.written(), pairsWritten);
}

TEST(BilingualStepsTest, AMissingSecondStyleIsAddedInTheSameStep)
{
    BilingualDocument srt(u"stacked.srt"_qs);
    const StyleList before = srt.document.arraStyle();
    ASSERT_FALSE(before.isEmpty());
    const int steps = srt.document.undoStack()->count();
    srt.splitAll();
    const StyleList after = srt.document.arraStyle();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.last().key, u"英文");
    const QStringList model = before.front().value.split(u',');
    QStringList expected = model;
    // Field 2 is the font size, and the other fields must equal those of the first style. A size
    // of 20, for example, would give 12.
    expected[2] = QString::number(std::lround(model[2].toDouble() * 0.6));
    EXPECT_EQ(after.last().value.split(u','), expected) << "three fifths of the font size";
    ASSERT_EQ(srt.document.undoStack()->count(), steps + 1);
    // text() counts from 0, so the old count is the index of the newest step.
    EXPECT_EQ(srt.document.undoStack()->text(steps), u"拆分双语");
    srt.document.undo();
    EXPECT_EQ(srt.document.arraStyle(), before);
    // One undo has to take back both the added style and the five added lines.
    EXPECT_EQ(srt.document.lineCount(), 5);

    BilingualDocument ass(u"reset.ass"_qs);
    const StyleList defined = ass.document.arraStyle();
    ass.splitAll();
    EXPECT_EQ(ass.document.arraStyle(), defined) << "a style the script defines is not added";
}

TEST(BilingualStepsTest, EachIsOneUndoStep)
{
    BilingualDocument srt(u"stacked.srt"_qs);
    const QByteArray original = srt.written();
    QUndoStack *undo = srt.document.undoStack();
    const int steps = undo->count();
    srt.splitAll();
    ASSERT_EQ(undo->count(), steps + 1);
    EXPECT_EQ(undo->text(steps), u"拆分双语");
    // Joins into a layout other than the original one, so only undo, not the join itself, can
    // bring the original bytes back.
    BilingualSteps::join(srt.document, u"英文"_qs, Layout::StyleReset);
    ASSERT_EQ(undo->count(), steps + 2);
    EXPECT_EQ(undo->text(steps + 1), u"合并双语");
    srt.document.undo();
    srt.document.undo();
    EXPECT_EQ(srt.written(), original);
}

TEST(BilingualStepsTest, UnclearLinesAreSplitOnlyWhenTheUserSaysSo)
{
    SubtitleDocument document;
    SubtitleData data;
    SubtitleFile::parse(u"1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n你好\r\n\r\n"
                        u"2\r\n00:00:03,000 --> 00:00:04,000\r\n只有中文\r\n\r\n"_qs,
                        SubtitleFormat::Srt, data);
    document.replaceContents(std::move(data), DocumentFile());
    const BilingualText::SplitPlan plan = BilingualText::planSplit(document.array(), {});
    // Row 0 has the English text above the Chinese and is reported as unclear. Row 1 has Chinese
    // alone, so there is nothing to split.
    EXPECT_EQ(plan.unclearRows, std::vector<int>{0});
    EXPECT_EQ(plan.oneScriptRows, std::vector<int>{1});
    EXPECT_EQ(BilingualSteps::split(document, plan, u"英文"_qs, Unclear::Leave), 0);
    EXPECT_EQ(document.lineCount(), 2);
    // The same plan can be used again because the call with Leave changed nothing, so its row
    // numbers still fit. The part before the first line break stays in row 0 and the rest becomes
    // row 1.
    EXPECT_EQ(BilingualSteps::split(document, plan, u"英文"_qs, Unclear::SplitAtFirstBreak), 1);
    ASSERT_EQ(document.lineCount(), 3);
    EXPECT_EQ(document.line(0).SubtitleString(), u"Hello");
    EXPECT_EQ(document.line(1).SubtitleString(), u"你好");
    EXPECT_EQ(document.line(2).SubtitleString(), u"只有中文");
}

} // namespace

namespace {

TEST(BilingualStepsTest, ReferenceLinesBecomeTheSecondTrack)
{
    SubtitleDocument document;
    SubtitleData data;
    SubtitleFile::parse(u"1\r\n00:00:01,000 --> 00:00:03,000\r\n你确定吗？\r\n\r\n"
                        u"2\r\n00:00:04,000 --> 00:00:06,000\r\n我们走吧\r\n\r\n"_qs,
                        SubtitleFormat::Srt, data);
    document.replaceContents(std::move(data), DocumentFile());
    SubtitleData reference;
    SubtitleFile::parse(u"1\r\n00:00:01,200 --> 00:00:02,800\r\nAre you sure?\r\n\r\n"
                        u"2\r\n00:00:08,000 --> 00:00:09,000\r\nNobody here.\r\n\r\n"_qs,
                        SubtitleFormat::Srt, reference);
    const ReferenceMatch match = matchByOverlap(document.array(), reference.array);
    // Numbers the reference rows, not the document's. The cue from 8000 to 9000 overlaps neither
    // main line, while the one from 1200 to 2800 lies inside the first.
    EXPECT_EQ(match.unmatched, std::vector<int>{1});
    // Only the matched reference line is added, so two lines become three.
    EXPECT_EQ(BilingualSteps::addReference(document, match, reference.array, u"英文"_qs), 1);
    ASSERT_EQ(document.lineCount(), 3);
    EXPECT_EQ(document.line(1).SubtitleString(), u"Are you sure?");
    EXPECT_EQ(document.line(1).StyleName(), u"英文");
    EXPECT_EQ(document.line(1).FromTime(), u"00:00:01,000") << "the main line's times";
    EXPECT_EQ(document.undoStack()->text(document.undoStack()->count() - 1), u"加入参考字幕");
    // One pair is joined; the second main line has no partner and is not counted.
    EXPECT_EQ(BilingualSteps::join(document, u"英文"_qs, BilingualSteps::Layout::Stacked), 1);
    EXPECT_EQ(document.line(0).SubtitleString(), u"你确定吗？\r\nAre you sure?");
}

} // namespace
