/*
 * Exercises replacing found text in a document's lines, over a whole scope and for a single match.
 * FindOptions are turned into a TextPattern, ReplaceSteps applies it to the document, and the undo
 * stack then shows what was recorded. The tests start from the same three lines and let pending
 * events run before steps are counted, because an open step closes only then. A call that replaces
 * nothing is checked to leave no step.
 */
#include "document/subtitledocument.h"
#include "findreplace/replacesteps.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

SubtitleModel lineOf(const QString &text, const QString &actor = {})
{
    SubtitleModel line;
    line.setFromTime(u"00:00:01,000"_qs);
    line.setToTime(u"00:00:02,000"_qs);
    line.setSubtitleString(text);
    line.setStyleName(u"Default"_qs);
    line.setCurrentScroll(u""_qs);
    line.setActor(actor);
    return line;
}

FindReplace::TextPattern patternOf(const QString &find, const QString &replace,
                                   FindReplace::Field field = FindReplace::Field::Text,
                                   bool regularExpression = false)
{
    FindReplace::FindOptions options;
    options.findText = find;
    options.replaceText = replace;
    options.field = field;
    options.regularExpression = regularExpression;
    return FindReplace::TextPattern(options);
}

class ReplaceStepsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Rows 0, 1 and 2 hold two, no and one 猫; the actor 甲 stands on rows 0 and 1.
        // replaceContents also gives an empty history and an unedited document, which the step
        // counts and the isEdited check rely on.
        SubtitleData data;
        data.array = {lineOf(u"猫和猫"_qs, u"甲"_qs), lineOf(u"狗"_qs, u"甲"_qs),
                      lineOf(u"猫"_qs, u"乙"_qs)};
        document.replaceContents(std::move(data), DocumentFile());
    }

    // The step of the edits made so far closes when control returns to the event loop.
    int stepsAfterEvent()
    {
        QCoreApplication::processEvents();
        return undo.count();
    }

    QStringList values(SubtitleModel::Property property) const
    {
        QStringList out;
        for (const SubtitleModel &line : document.array())
            out.append(line.value(property));
        return out;
    }

    SubtitleDocument document;
    QUndoStack &undo = *document.undoStack();
};

struct ReplaceAllCase
{
    const char *name;
    FindReplace::Field field;
    const char16_t *find;
    const char16_t *replace;
    bool regularExpression;
    std::vector<int> scope;
    // Counts matches, not changed lines: in everyLine row 0 gives two and row 2 one, hence 3,
    // though only two lines change.
    int count;
    QStringList after;
};

// GoogleTest finds this overload by argument lookup and prints the case name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const ReplaceAllCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReplaceAllInScope : public ReplaceStepsTest,
                          public testing::WithParamInterface<ReplaceAllCase>
{
};

// Every match of the scope is replaced in one step named 替换, and undoing that step
// brings every line back.
TEST_P(ReplaceAllInScope, isOneNamedStepThatUndoes)
{
    const ReplaceAllCase &c = GetParam();
    const SubtitleModel::Property property = FindReplace::propertyOf(c.field);
    const QStringList before = values(property);
    EXPECT_EQ(ReplaceSteps::replaceAll(&document, c.scope,
                                       patternOf(QString::fromUtf16(c.find),
                                                 QString::fromUtf16(c.replace), c.field,
                                                 c.regularExpression)),
              c.count);
    EXPECT_EQ(values(property), c.after);
    ASSERT_EQ(stepsAfterEvent(), 1);
    EXPECT_EQ(undo.text(0), u"替换"_qs);
    undo.undo();
    EXPECT_EQ(values(property), before);
}

// In captures the pattern needs a 猫 on both sides of 和, so only row 0 matches, and $2与$1 then
// gives 猫与猫. Row 2 has a single 猫 and stays. In scopeOnly just row 2 is listed, so the two matches
// of row 0 survive.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllInScope,
                         testing::Values(ReplaceAllCase{"everyLine",
                                                        FindReplace::Field::Text,
                                                        u"猫",
                                                        u"虎",
                                                        false,
                                                        {0, 1, 2},
                                                        3,
                                                        {u"虎和虎"_qs, u"狗"_qs, u"虎"_qs}},
                                         ReplaceAllCase{"scopeOnly",
                                                        FindReplace::Field::Text,
                                                        u"猫",
                                                        u"虎",
                                                        false,
                                                        {2},
                                                        1,
                                                        {u"猫和猫"_qs, u"狗"_qs, u"虎"_qs}},
                                         ReplaceAllCase{"captures",
                                                        FindReplace::Field::Text,
                                                        u"(猫)和(猫)",
                                                        u"$2与$1",
                                                        true,
                                                        {0, 1, 2},
                                                        1,
                                                        {u"猫与猫"_qs, u"狗"_qs, u"猫"_qs}},
                                         ReplaceAllCase{"actors",
                                                        FindReplace::Field::Actor,
                                                        u"甲",
                                                        u"丙",
                                                        false,
                                                        {0, 1, 2},
                                                        2,
                                                        {u"丙"_qs, u"丙"_qs, u"乙"_qs}}),
                         [](const testing::TestParamInfo<ReplaceAllCase> &info) {
                             // The result becomes part of the test's name, so each case needs a
                             // unique name made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ReplaceStepsTest, noMatchMakesNoStep)
{
    EXPECT_EQ(ReplaceSteps::replaceAll(&document, {0, 1, 2}, patternOf(u"鱼"_qs, u"虾"_qs)), 0);
    // 猫 does occur in the document, but the scope is row 1 alone, so this is a miss by scope and
    // not by text.
    EXPECT_EQ(ReplaceSteps::replaceAll(&document, {1}, patternOf(u"猫"_qs, u"虎"_qs)), 0);
    EXPECT_EQ(stepsAfterEvent(), 0);
    EXPECT_FALSE(document.isEdited());
}

TEST_F(ReplaceStepsTest, oneMatchIsReplacedAndTheEndOfTheReplacementGiven)
{
    const FindReplace::TextPattern pattern = patternOf(u"猫"_qs, u"老虎"_qs);
    // Searching from position 1 passes over the 猫 at 0 and finds the one at 2.
    std::optional<FindReplace::FieldMatch> second =
        pattern.firstFrom(document.line(0).SubtitleString(), 1);
    ASSERT_TRUE(second);
    // The pattern sees only a string and cannot know the line, so the caller fills in the row
    // before replaceOne uses it.
    second->row = 0;
    // The match starts at 2 and 老虎 is two characters long, so the returned end is 2 + 2 = 4, a
    // position in the new text and not the old one.
    EXPECT_EQ(ReplaceSteps::replaceOne(&document, pattern, *second), 4); // 猫和老虎|
    EXPECT_EQ(document.line(0).SubtitleString(), u"猫和老虎"_qs);
    ASSERT_EQ(stepsAfterEvent(), 1);
    EXPECT_EQ(undo.text(0), u"替换"_qs);
    undo.undo();
    EXPECT_EQ(document.line(0).SubtitleString(), u"猫和猫"_qs);
}

// A match found before the line changed, or on a row that is gone, replaces nothing.
TEST_F(ReplaceStepsTest, aStaleMatchReplacesNothing)
{
    const FindReplace::TextPattern pattern = patternOf(u"猫"_qs, u"虎"_qs);
    // The row comes first, then the position. Row 1 holds 狗 where 猫 is expected, row 3 is past the
    // last row, 2, and position 5 lies outside the one-character text of row 2.
    const FindReplace::FieldMatch onDog{1, 0, 1};
    const FindReplace::FieldMatch pastTheEnd{3, 0, 1};
    const FindReplace::FieldMatch beyondTheText{2, 5, 1};
    for (const FindReplace::FieldMatch &match : {onDog, pastTheEnd, beyondTheText})
        EXPECT_FALSE(ReplaceSteps::replaceOne(&document, pattern, match)) << match.row;
    EXPECT_EQ(stepsAfterEvent(), 0);
    EXPECT_EQ(document.line(2).SubtitleString(), u"猫"_qs);
}

} // namespace
