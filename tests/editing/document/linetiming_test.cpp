/*
 * Sets the start or end of one line through LineTiming and checks what comes back. A call ends in
 * one of three ways: the time changes in one undo step, the request is refused with a reason to
 * show, or nothing happens and no reason is given. Given a Propagation, a typed start moves other
 * times along with it.
 */
#include "document/linetiming.h"
#include "document/subtitledocument.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

LineList linesAt(const QList<std::pair<QString, QString>> &times)
{
    LineList lines;
    for (const auto &[from, to] : times) {
        SubtitleModel line;
        line.setFromTime(from);
        line.setToTime(to);
        lines.append(line);
    }
    return lines;
}

// Gives the times of all lines, so a case also notices a change to a line it should have left
// alone.
QStringList timesOf(const SubtitleDocument &document)
{
    QStringList times;
    for (const SubtitleModel &line : document.array())
        times.append(line.FromTime() + u'-' + line.ToTime());
    return times;
}

// What a call should leave behind: the times of both lines, the number of undo steps (0 or 1) and
// the refusal, which is empty unless the time was rejected.
struct TimingCase
{
    const char *name;
    std::function<LineTiming::Outcome(LineTiming &)> set;
    QStringList times;
    int steps;
    QString refusal;
};

} // namespace

TEST(LineTiming, OneStepOrARefusalWithItsReason)
{
    // Taken from LineTiming itself, so these cases do not depend on the wording.
    const QString refused = LineTiming::endBeforeStartRefusal();
    // The scope starts at the second line, and the time given is that line's start before the
    // change. Typing 00:00:05,000 is therefore a move by 2 s, which takes the end from 4 s to 6 s.
    const LineTiming::Propagation fromSecond{TimeShift::Scope::FromCurrentLine,
                                             TimeShift::TableSelection::fromRows({1}, 1),
                                             u"00:00:03,000"_qs};
    const TimingCase cases[] = {
        {"a start",
         [](LineTiming &t) { return t.setStart(0, u"00:00:01,500"_qs); },
         {u"00:00:01,500-00:00:02,000"_qs, u"00:00:03,000-00:00:04,000"_qs},
         1,
         {}},
        {"an end in ms",
         [](LineTiming &t) { return t.setEnd(1, qint64(3500)); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:03,000-00:00:03,500"_qs},
         1,
         {}},
        {"a zero length",
         [](LineTiming &t) { return t.setEnd(0, u"00:00:01,000"_qs); },
         {u"00:00:01,000-00:00:01,000"_qs, u"00:00:03,000-00:00:04,000"_qs},
         1,
         {}},
        {"the same time",
         [](LineTiming &t) { return t.setStart(0, u"00:00:01,000"_qs); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:03,000-00:00:04,000"_qs},
         0,
         {}},
        {"an end before its start",
         [](LineTiming &t) { return t.setEnd(1, u"00:00:02,999"_qs); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:03,000-00:00:04,000"_qs},
         0,
         refused},
        {"a start after its end",
         [](LineTiming &t) { return t.setStart(0, qint64(2001)); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:03,000-00:00:04,000"_qs},
         0,
         refused},
        {"no time",
         [](LineTiming &t) { return t.setStart(0, u"00:00:01"_qs); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:03,000-00:00:04,000"_qs},
         0,
         u"“00:00:01”不是完整的时间"_qs},
        {"no such line",
         [](LineTiming &t) { return t.setStart(5, qint64(0)); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:03,000-00:00:04,000"_qs},
         0,
         {}},
        {"a typed start moving its scope",
         [&](LineTiming &t) { return t.setStart(1, u"00:00:05,000"_qs, fromSecond); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:05,000-00:00:06,000"_qs},
         1,
         {}},
        {"a typed start past its end, its end moving with it",
         [&](LineTiming &t) { return t.setStart(1, u"00:00:04,500"_qs, fromSecond); },
         {u"00:00:01,000-00:00:02,000"_qs, u"00:00:04,500-00:00:05,500"_qs},
         1,
         {}},
    };
    for (const TimingCase &c : cases) {
        SCOPED_TRACE(c.name);
        SubtitleDocument document;
        document.setArray(linesAt(
            {{u"00:00:01,000"_qs, u"00:00:02,000"_qs}, {u"00:00:03,000"_qs, u"00:00:04,000"_qs}}));
        LineTiming timing(&document);
        const LineTiming::Outcome outcome = c.set(timing);
        EXPECT_EQ(timesOf(document), c.times);
        EXPECT_EQ(document.undoStack()->count(), c.steps);
        // Changed must be true exactly when a step was added; a refusal and a request without
        // effect both report false.
        EXPECT_EQ(outcome.changed, c.steps == 1);
        EXPECT_EQ(outcome.refusal, c.refusal);
        if (c.steps == 1) {
            EXPECT_EQ(document.undoStack()->undoText(), u"编辑章节");
            // One undo has to take back all that the call moved, including an end that went along
            // with its start.
            document.undoStack()->undo();
            EXPECT_EQ(document.line(1).ToTime(), u"00:00:04,000");
            EXPECT_EQ(document.line(0).FromTime(), u"00:00:01,000");
        }
    }
}
