/*
 * Opens the scroll effect popover on the last of three lines, reads or changes its form buttons,
 * sliders, fields and effect text, and checks the effect stored on the line after closing. The
 * form buttons have ids: 0 for no effect, 1 for Scroll down, 2 for Scroll up, 3 and 4 for Banner
 * with 0 or 1 as its middle number. Choosing a form or changing a number rebuilds the effect text,
 * and closing writes that text to the line as one undo step. Closing without a change writes
 * nothing.
 */
#include "effectpanels/scrooleffectcontrol.h"
#include "ui_scroolEffectControl.h"

#include "support/popoverescape.h"

#include <QRadioButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// A snapshot of the panel, so that a whole state can be written as one row of a table.
struct Shown
{
    // The id of the checked form button, or -1 when none is checked, as for an effect the panel
    // does not know.
    int column;
    // Top margin, bottom margin, speed, alpha, in that order; |enabled| uses the same order.
    QStringList fields;
    std::array<bool, 4> enabled;
    QString effectLine;
};

class ScrollEffectPopover : public testing::Test
{
protected:
    // Opens the panel on the third of three lines, whose effect is |effect|.
    void open(const QString &effect)
    {
        document = PopoverDriver::documentWith(
            {{u"one"_qs, QString()}, {u"two"_qs, QString()}, {u"three"_qs, effect}});
        document->selectRow(2);
        panel = PopoverDriver::open<scroolEffectControl>(document->ui()->activeScrollEffect);
        ASSERT_TRUE(panel);
    }

    // Besides reading the panel, this checks on each call that every slider agrees with its field
    // in value and in being enabled.
    Shown shown() const
    {
        const Ui::scroolEffectControl &ui = *panel->ui();
        // The two arrays run in parallel: the same index must stand for the same quantity in both,
        // or the checks below compare unrelated controls.
        const QLineEdit *fields[] = {ui.textTopMargin, ui.textBottomMargin, ui.TextMoveSpeend,
                                     ui.TextSubtitleAlpha};
        const QSlider *sliders[] = {ui.sliderTopMargin, ui.sliderBottomMargin, ui.sliderMoveSpeend,
                                    ui.sliderSubtitleAlpha};
        Shown s{ui.radioScrollActived->checkedId(), {}, {}, ui.scrollEffectLine->text()};
        for (int value = 0; value < 4; ++value) {
            s.fields.append(fields[value]->text());
            s.enabled[value] = fields[value]->isEnabled();
            EXPECT_EQ(sliders[value]->isEnabled(), s.enabled[value]) << value;
            EXPECT_EQ(QString::number(sliders[value]->value()), fields[value]->text()) << value;
        }
        return s;
    }

    void choose(int column)
    {
        QTest::mouseClick(panel->ui()->radioScrollActived->button(column), Qt::LeftButton);
    }

    // With |confirm| false the number is left in the field without Return, as when a user types
    // and then clicks elsewhere.
    void type(QLineEdit *field, const QString &text, bool confirm = true)
    {
        field->selectAll();
        QTest::keyClicks(field, text);
        if (confirm)
            QTest::keyClick(field, Qt::Key_Return);
    }

    // Reads the line the panel was opened on by its fixed row, whatever is selected by now.
    QString effect() const { return document->subtitles()->line(2).CurrentScroll(); }
    QUndoStack *undo() const { return document->subtitles()->undoStack(); }

    std::unique_ptr<Document> document;
    scroolEffectControl *panel = nullptr;
};

// Compares part by part, so that a failure tells which part of the panel differs.
void expectShown(const Shown &actual, const Shown &expected)
{
    EXPECT_EQ(actual.column, expected.column);
    EXPECT_EQ(actual.fields, expected.fields);
    EXPECT_EQ(actual.enabled, expected.enabled);
    EXPECT_EQ(actual.effectLine, expected.effectLine);
}

constexpr std::array<bool, 4> all{true, true, true, true};
constexpr std::array<bool, 4> none{false, false, false, false};
// A banner has no margins, so only speed and alpha can be edited.
constexpr std::array<bool, 4> banner{false, false, true, true};

} // namespace

TEST_F(ScrollEffectPopover, ShowsTheLinesEffect)
{
    // "Scroll up;40;200;30;10" fills the fields in their order. "Banner;25;1;60" puts 25 into
    // speed and 60 into alpha, and its 1 selects button 4 rather than 3; the disabled margins then
    // show 30 and 50. Without a known form the fields show 30, 30, 50 and 50, all disabled.
    const std::pair<QString, Shown> cases[] = {
        {u"Scroll up;40;200;30;10"_qs,
         {2, {u"40"_qs, u"200"_qs, u"30"_qs, u"10"_qs}, all, u"Scroll up;40;200;30;10"_qs}},
        {u"Scroll down;0;480;20;0"_qs,
         {1, {u"0"_qs, u"480"_qs, u"20"_qs, u"0"_qs}, all, u"Scroll down;0;480;20;0"_qs}},
        {u"Banner;25;1;60"_qs,
         {4, {u"30"_qs, u"50"_qs, u"25"_qs, u"60"_qs}, banner, u"Banner;25;1;60"_qs}},
        {u"Banner;25;0;60"_qs,
         {3, {u"30"_qs, u"50"_qs, u"25"_qs, u"60"_qs}, banner, u"Banner;25;0;60"_qs}},
        {QString(), {0, {u"30"_qs, u"30"_qs, u"50"_qs, u"50"_qs}, none, QString()}},
        // Renderers read the form's name in any case.
        {u"Scroll Up;40;200;30;10"_qs,
         {2, {u"40"_qs, u"200"_qs, u"30"_qs, u"10"_qs}, all, u"Scroll Up;40;200;30;10"_qs}},
        {u"BANNER;25;1;60"_qs,
         {4, {u"30"_qs, u"50"_qs, u"25"_qs, u"60"_qs}, banner, u"BANNER;25;1;60"_qs}},
        // An effect of another kind is shown as it stands, with no form chosen.
        {u"Karaoke"_qs, {-1, {u"30"_qs, u"30"_qs, u"50"_qs, u"50"_qs}, none, u"Karaoke"_qs}},
    };
    // Inside the loop |effect| is the case's text and hides the method of that name.
    for (const auto &[effect, expected] : cases) {
        SCOPED_TRACE(effect.toStdString());
        open(effect);
        expectShown(shown(), expected);
    }
}

TEST_F(ScrollEffectPopover, ClosingUnchangedWritesNothing)
{
    // Several of these would change if the panel rebuilt them from its fields: "Scroll Up" would
    // lose its capital, "Banner;25" would gain numbers, and "Karaoke" would vanish.
    const QString effects[] = {u"Scroll up;40;200;30;10"_qs,
                               u"Scroll Up;40;200;30;10"_qs,
                               u"Banner;25"_qs,
                               u"Karaoke"_qs,
                               u"{\\k20}"_qs,
                               QString()};
    for (const QString &given : effects) {
        for (const bool escape : {false, true}) {
            SCOPED_TRACE((given + (escape ? u" (Escape)"_qs : u" (click)"_qs)).toStdString());
            open(given);
            if (escape)
                PopoverDriver::pressEscape();
            else
                PopoverDriver::clickOutside(document.get());
            EXPECT_EQ(PopoverDriver::openPopover(), nullptr);
            EXPECT_EQ(effect(), given);
            EXPECT_EQ(undo()->count(), 0);
            // The edited flag is checked as well as the undo stack, since either one would tell
            // the user that something had changed.
            EXPECT_FALSE(document->isEdited());
        }
    }
}

TEST_F(ScrollEffectPopover, AnUnknownEffectGoesOnlyWhenAFormIsPicked)
{
    open(u"Karaoke"_qs);
    // Picking "no effect" counts as a change here, although no form was checked before, so the
    // unknown text is cleared.
    choose(0);
    EXPECT_EQ(panel->ui()->scrollEffectLine->text(), QString());
    PopoverDriver::clickOutside(document.get());
    EXPECT_EQ(effect(), QString());
    ASSERT_EQ(undo()->count(), 1);
    EXPECT_EQ(undo()->undoText(), u"编辑章节");
    undo()->undo();
    EXPECT_EQ(effect(), u"Karaoke");

    open(u"Karaoke"_qs);
    choose(2);
    PopoverDriver::clickOutside(document.get());
    // The unknown effect held no numbers to take over, so the new one is built from the values
    // shown for it: 30, 30, 50, 50.
    EXPECT_EQ(effect(), u"Scroll up;30;30;50;50");
}

TEST_F(ScrollEffectPopover, AChangeGoesToTheLineItOpenedOnAsOneUndoStep)
{
    open(u"Scroll up;40;200;30;10"_qs);
    choose(1);
    document->selectRow(0); // the selection may move; the panel keeps its line
    PopoverDriver::clickOutside(document.get());
    // Only the form's name changes; the four numbers are carried over.
    EXPECT_EQ(effect(), u"Scroll down;40;200;30;10");
    ASSERT_EQ(undo()->count(), 1);
    EXPECT_EQ(undo()->undoText(), u"编辑章节");
    // Row 0 is the selected one at closing time and must not receive the effect.
    EXPECT_EQ(document->subtitles()->line(0).CurrentScroll(), QString());
}

TEST_F(ScrollEffectPopover, ChoosingAFormBuildsItFromTheFields)
{
    struct Case
    {
        QString effect;
        // Ids of the form buttons, clicked in this order before the popover closes.
        std::vector<int> columns;
        QString result;
    };
    // From a scroll to a banner the margins drop out: 40;200;30;10 becomes Banner;30;0;10. From
    // "Banner;25;1;60" the speed 25 and alpha 60 stay, while the bottom margin comes out as 30 for
    // Scroll down and 50 for Scroll up. The pair {0, 2} shows that passing through "no effect"
    // keeps the numbers.
    const Case cases[] = {
        {QString(), {1}, u"Scroll down;30;30;50;50"_qs},
        {QString(), {4}, u"Banner;50;1;50"_qs},
        {u"Banner;25;1;60"_qs, {1}, u"Scroll down;30;30;25;60"_qs},
        {u"Banner;25;1;60"_qs, {2}, u"Scroll up;30;50;25;60"_qs},
        {u"Scroll up;40;200;30;10"_qs, {3}, u"Banner;30;0;10"_qs},
        {u"Scroll up;40;200;30;10"_qs, {1}, u"Scroll down;40;200;30;10"_qs},
        {u"Scroll up;40;200;30;10"_qs, {0}, QString()},
        {u"Scroll up;40;200;30;10"_qs, {0, 2}, u"Scroll up;40;200;30;10"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.effect + u" → "_qs + c.result).toStdString());
        open(c.effect);
        for (int column : c.columns)
            choose(column);
        // The effect text follows each choice at once, while the line gets it only on closing.
        EXPECT_EQ(panel->ui()->scrollEffectLine->text(), c.result);
        PopoverDriver::clickOutside(document.get());
        EXPECT_EQ(effect(), c.result);
    }
}

TEST_F(ScrollEffectPopover, SlidersAndFieldsChangeTheirOwnNumber)
{
    open(u"Scroll up;40;200;30;10"_qs);
    Ui::scroolEffectControl &ui = *panel->ui();
    // Both directions are covered: a moved slider must update its field, and a confirmed field its
    // slider.
    ui.sliderMoveSpeend->setValue(42);
    EXPECT_EQ(ui.TextMoveSpeend->text(), u"42");
    type(ui.TextSubtitleAlpha, u"7"_qs);
    EXPECT_EQ(ui.sliderSubtitleAlpha->value(), 7);
    ui.sliderTopMargin->setValue(120);
    // 120, 42 and 7 come from the three changes above; 200 was never touched.
    EXPECT_EQ(ui.scrollEffectLine->text(), u"Scroll up;120;200;42;7");

    choose(3);
    type(ui.TextMoveSpeend, u"12"_qs);
    // The banner takes the new speed 12, its own 0 for button 3, and the alpha 7 set before the
    // form changed.
    EXPECT_EQ(ui.scrollEffectLine->text(), u"Banner;12;0;7");
    PopoverDriver::clickOutside(document.get());
    EXPECT_EQ(effect(), u"Banner;12;0;7");
    // Five changes in one visit to the panel still make a single step.
    EXPECT_EQ(undo()->count(), 1);
}

TEST_F(ScrollEffectPopover, ANumberTypedButNotConfirmedCountsWhenItCloses)
{
    open(u"Scroll down;0;480;20;0"_qs);
    // Return is left out, so closing itself has to take over the 300; the other three numbers stay
    // as they were.
    type(panel->ui()->textBottomMargin, u"300"_qs, false);
    PopoverDriver::clickOutside(document.get());
    EXPECT_EQ(effect(), u"Scroll down;0;300;20;0");
}

TEST_F(ScrollEffectPopover, AnEffectTypedByHandIsTheResult)
{
    open(u"Scroll up;40;200;30;10"_qs);
    QLineEdit *line = panel->ui()->scrollEffectLine;
    line->selectAll();
    // Spaces at both ends are dropped, but the missing numbers are not filled in: "Banner;5" is
    // stored as typed and not rebuilt from the fields.
    QTest::keyClicks(line, u" Banner;5 "_qs);
    PopoverDriver::clickOutside(document.get());
    EXPECT_EQ(effect(), u"Banner;5");
}

TEST_F(ScrollEffectPopover, DoesNotOpenWithoutASelectedLine)
{
    // No row is selected, so the panel must not open, and the effect that the line already has
    // must survive the attempt.
    document = PopoverDriver::documentWith({{u"one"_qs, u"Banner;1;0;1"_qs}});
    EXPECT_EQ(PopoverDriver::open<scroolEffectControl>(document->ui()->activeScrollEffect),
              nullptr);
    EXPECT_EQ(document->subtitles()->line(0).CurrentScroll(), u"Banner;1;0;1");
    EXPECT_EQ(undo()->count(), 0);
}
