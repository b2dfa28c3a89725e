// Text typed into a line's box: each text is in the line at once, and a typing
// run is one undo step.
#include "document/subtitledocument.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

LineList twoLines()
{
    LineList lines;
    for (const QString &text : {u"one"_qs, u"two"_qs}) {
        SubtitleModel line;
        line.setFromTime(u"00:00:01,000"_qs);
        line.setToTime(u"00:00:02,000"_qs);
        line.setSubtitleString(text);
        lines.append(line);
    }
    return lines;
}

// The steps are those in effect when the typing is over, and the texts are those of both lines.
struct TypingCase
{
    const char *name;
    std::function<void(SubtitleDocument &)> type;
    int steps;
    QStringList texts;
};

} // namespace

// Typing merges into the step before it only while it goes on in the same line with nothing in
// between. Each case breaks the run in its own way, or does not, and counts the steps that result.
TEST(LineTyping, ARunIsOneStepAndEndsWithAnythingElse)
{
    // Each string is the whole text of the line at that moment, as a text box would report it, not
    // the characters added.
    const auto typeAll = [](SubtitleDocument &d, int row, const QStringList &texts) {
        for (const QString &text : texts)
            d.typeLineText(row, text);
    };
    const TypingCase cases[] = {
        {"one run",
         [&](SubtitleDocument &d) {
             // Three texts make one step, which undoes straight from one! to one.
             typeAll(d, 0, {u"o"_qs, u"on"_qs, u"one!"_qs});
         },
         1,
         {u"one!"_qs, u"two"_qs}},
        {"run ended",
         [&](SubtitleDocument &d) {
             typeAll(d, 0, {u"one!"_qs});
             d.endTypingRun();
             typeAll(d, 0, {u"one!!"_qs});
         },
         2,
         {u"one!!"_qs, u"two"_qs}},
        {"another line",
         [&](SubtitleDocument &d) {
             typeAll(d, 0, {u"one!"_qs});
             typeAll(d, 1, {u"two!"_qs});
         },
         2,
         {u"one!"_qs, u"two!"_qs}},
        {"another step between",
         [&](SubtitleDocument &d) {
             typeAll(d, 0, {u"one!"_qs});
             // A change to the other line's end time splits the typing: text, time, text make
             // three steps.
             d.setLineValueAsOwnStep(1, SubtitleModel::Property::ToTime, u"00:00:03,000"_qs);
             typeAll(d, 0, {u"one!!"_qs});
         },
         3,
         {u"one!!"_qs, u"two"_qs}},
        {"typed back to where it began",
         [&](SubtitleDocument &d) {
             // The run ends where it started, so its step disappears and the document counts as
             // unedited again.
             typeAll(d, 0, {u"one!"_qs, u"one"_qs});
         },
         0,
         {u"one"_qs, u"two"_qs}},
        {"undone, then typed again",
         [&](SubtitleDocument &d) {
             typeAll(d, 0, {u"one!"_qs});
             // The undone text must not be merged into; the new text takes the place of that step,
             // which leaves one.
             d.undoStack()->undo();
             typeAll(d, 0, {u"one?"_qs});
         },
         1,
         {u"one?"_qs, u"two"_qs}},
    };
    for (const TypingCase &c : cases) {
        SCOPED_TRACE(c.name);
        SubtitleDocument document;
        document.setArray(twoLines());
        c.type(document);
        // Lets anything the typing has queued run before the texts and steps are checked.
        QCoreApplication::processEvents();
        QStringList texts;
        for (const SubtitleModel &line : document.array())
            texts.append(line.SubtitleString());
        EXPECT_EQ(texts, c.texts);
        // The index counts the steps in effect, while the stack's count would include undone ones.
        EXPECT_EQ(document.undoStack()->index(), c.steps);
        EXPECT_EQ(document.isEdited(), c.steps > 0);
        while (document.undoStack()->canUndo())
            document.undoStack()->undo();
        EXPECT_EQ(document.line(0).SubtitleString(), u"one") << "all undone";
    }
}

// The recovery copy follows the stack's index: a text merged into the run's step
// moves it on too.
TEST(LineTyping, EveryTextTypedIsAnnouncedAsAChange)
{
    SubtitleDocument document;
    document.setArray(twoLines());
    QSignalSpy changes(document.undoStack(), &QUndoStack::indexChanged);
    document.typeLineText(0, u"one!"_qs);
    document.typeLineText(0, u"one!!"_qs);
    EXPECT_EQ(document.undoStack()->count(), 1);
    // Two announcements for one step: the second text is merged, yet the index signal has to come
    // again.
    EXPECT_EQ(changes.count(), 2);
}

TEST(LineTyping, AfterASaveTheRunGoesOnAsANewStep)
{
    SubtitleDocument document;
    document.setArray(twoLines());
    document.typeLineText(0, u"one!"_qs);
    // Marks the present state as saved. Were the next text merged into the same step, no point on
    // the stack would hold the saved text any more, and undo would jump past it to the text before
    // the typing.
    document.markSaved(u"/tmp/saved.srt"_qs, SubtitleFormat::Srt);
    document.typeLineText(0, u"one!!"_qs);
    EXPECT_TRUE(document.isEdited());
    document.undoStack()->undo();
    EXPECT_EQ(document.line(0).SubtitleString(), u"one!") << "back to what was saved";
    EXPECT_FALSE(document.isEdited());
}
