/*
 * Checks the state behind a panel that edits a scroll or banner effect, without any window. An
 * effect text goes in through addEffectVar, and loadView fills the form column, the fields, the
 * sliders and the enabled flags from it. activeScrollEffect then switches the form, and the
 * activ... and chang... calls replace one value in the text. scrollEffectLine is the text on show,
 * EffectNew the working copy behind it, and saveScrollEffect gives the final result.
 */
#include "effects/scrolleffectstate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Fields = std::array<const char *, 4>;
using Enabled = std::array<bool, 4>;

constexpr Enabled all{true, true, true, true};
constexpr Enabled none{false, false, false, false};
// The four slots are top margin, bottom margin, speed and fade. A banner has no margins, so just
// the last two are enabled.
constexpr Enabled speedAndFade{false, false, true, true};

// addEffectVar has to come before loadView, because loadView sets the controls from the effect it
// was given.
ScrollEffectState opened(const char *effect)
{
    ScrollEffectState state;
    state.addEffectVar(QString::fromUtf8(effect));
    state.loadView();
    return state;
}

void expectFields(const ScrollEffectState &state, const Fields &fields)
{
    for (int i = 0; i < 4; ++i) {
        const QString expected = QString::fromUtf8(fields[i]);
        EXPECT_EQ(state.fieldTexts[i], expected) << "field " << i;
        // Sliders follow their fields through toInt, which gives 0 for text that is not a whole
        // number.
        EXPECT_EQ(state.sliderValues[i], expected.toInt()) << "slider " << i;
    }
}

} // namespace

// One effect text with the panel state it should open to; column is the chosen form, or -1 if none
// matches.
struct OpenCase
{
    const char *effect;
    int column;
    Fields fields;
    Enabled enabled;
    const char *line;
    friend std::ostream &operator<<(std::ostream &out, const OpenCase &c)
    {
        return out << '"' << c.effect << '"';
    }
};

class OpeningScrollEffect : public testing::TestWithParam<OpenCase>
{
};

TEST_P(OpeningScrollEffect, SetsControlsFromEffect)
{
    const ScrollEffectState state = opened(GetParam().effect);
    EXPECT_EQ(state.column, GetParam().column);
    expectFields(state, GetParam().fields);
    EXPECT_EQ(state.enabled, GetParam().enabled);
    EXPECT_EQ(state.scrollEffectLine, QString::fromUtf8(GetParam().line));
    // Opening must not rewrite the effect: letter case and left-out fields stay as they were, even
    // where the controls show defaults.
    EXPECT_EQ(state.EffectNew, QString::fromUtf8(GetParam().effect));
}

// Columns 1 and 2 are scroll down and scroll up, 3 and 4 are the banner with direction 0 and 1,
// and 0 is no effect. A banner gives its numbers as speed, direction, fade, so "Banner;25;1;60"
// fills slots 2 and 3 with 25 and 60 and the margins show 30 and 50. With no known form the slots
// show 30, 30, 50 and 50 and are all disabled. The whole name has to match, which is why "Scroll
// downward" is not a scroll down.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningScrollEffect,
    testing::Values(
        OpenCase{
            "Scroll up;40;200;30;10", 2, {"40", "200", "30", "10"}, all, "Scroll up;40;200;30;10"},
        OpenCase{
            "Scroll down;0;480;20;0", 1, {"0", "480", "20", "0"}, all, "Scroll down;0;480;20;0"},
        OpenCase{"Banner;25;1;60", 4, {"30", "50", "25", "60"}, speedAndFade, "Banner;25;1;60"},
        OpenCase{"Banner;25;0;60", 3, {"30", "50", "25", "60"}, speedAndFade, "Banner;25;0;60"},
        OpenCase{"", 0, {"30", "30", "50", "50"}, none, ""},
        // An effect of another kind shows as it stands, with no form chosen.
        OpenCase{"Karaoke", -1, {"30", "30", "50", "50"}, none, "Karaoke"},
        OpenCase{"Scroll downward", -1, {"30", "30", "50", "50"}, none, "Scroll downward"},
        // The form's name counts in any case, as renderers read it.
        OpenCase{
            "Scroll Up;40;200;30;10", 2, {"40", "200", "30", "10"}, all, "Scroll Up;40;200;30;10"},
        OpenCase{
            "scroll DOWN;0;480;20;0", 1, {"0", "480", "20", "0"}, all, "scroll DOWN;0;480;20;0"},
        OpenCase{"banner;25;1;60", 4, {"30", "50", "25", "60"}, speedAndFade, "banner;25;1;60"},
        // Shortened forms show the defaults for what they leave out; a banner
        // without a direction runs right to left.
        OpenCase{"Banner;20", 3, {"30", "50", "20", "50"}, speedAndFade, "Banner;20"},
        OpenCase{"Banner;20;1", 4, {"30", "50", "20", "50"}, speedAndFade, "Banner;20;1"},
        OpenCase{"Scroll up;40", 2, {"40", "30", "50", "50"}, all, "Scroll up;40"}));

// An effect to open, the column then chosen, and the text and enabled flags this should give.
struct ChooseCase
{
    const char *effect;
    int column;
    const char *result;
    Enabled enabled;
    friend std::ostream &operator<<(std::ostream &out, const ChooseCase &c)
    {
        return out << '"' << c.effect << "\" column " << c.column;
    }
};

class ChoosingScrollForm : public testing::TestWithParam<ChooseCase>
{
};

TEST_P(ChoosingScrollForm, BuildsFormFromFields)
{
    ScrollEffectState state = opened(GetParam().effect);
    state.activeScrollEffect(GetParam().column);
    EXPECT_EQ(state.scrollEffectLine, QString::fromUtf8(GetParam().result));
    EXPECT_EQ(state.EffectNew, QString::fromUtf8(GetParam().result));
    EXPECT_EQ(state.enabled, GetParam().enabled);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(state.sliderValues[i], state.fieldTexts[i].toInt()) << "slider " << i;
}

// Speed and fade carry over between forms, while margins carry over just between the two scroll
// forms: "Scroll up;40;200;30;10" becomes "Banner;30;0;10" for column 3. Coming from a banner,
// column 1 starts the margins at 30 and 30, column 2 at 30 and 50. A column past the last form,
// here 7, builds the same banner as column 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoosingScrollForm,
    testing::Values(ChooseCase{"", 1, "Scroll down;30;30;50;50", all},
                    ChooseCase{"", 2, "Scroll up;30;30;50;50", all},
                    ChooseCase{"", 3, "Banner;50;0;50", speedAndFade},
                    ChooseCase{"", 4, "Banner;50;1;50", speedAndFade},
                    ChooseCase{"Banner;25;1;60", 1, "Scroll down;30;30;25;60", all},
                    ChooseCase{"Banner;25;1;60", 2, "Scroll up;30;50;25;60", all},
                    ChooseCase{"Banner;25;1;60", 3, "Banner;25;0;60", speedAndFade},
                    ChooseCase{"Scroll up;40;200;30;10", 3, "Banner;30;0;10", speedAndFade},
                    ChooseCase{"Scroll up;40;200;30;10", 1, "Scroll down;40;200;30;10", all},
                    ChooseCase{"Scroll up;40;200;30;10", 7, "Banner;30;1;10", speedAndFade},
                    ChooseCase{"Banner;20", 2, "Scroll up;30;50;20;50", all}));

TEST(ChoosingScrollForm, NoEffectHidesLineButKeepsWorkingText)
{
    ScrollEffectState state = opened("Scroll up;40;200;30;10");
    // Column 0 empties the result but not the numbers behind it, so choosing a form again brings
    // 40, 200, 30 and 10 back.
    state.activeScrollEffect(0);
    EXPECT_EQ(state.saveScrollEffect(), QString());
    EXPECT_EQ(state.enabled, none);
    state.activeScrollEffect(2);
    EXPECT_EQ(state.saveScrollEffect(), u"Scroll up;40;200;30;10");
}

TEST(ChoosingScrollForm, OneCharacterEffectCountsAsAbsent)
{
    // A single character is treated like no effect at all, so the form is built from the defaults
    // and the "x" is dropped.
    ScrollEffectState state = opened("x");
    state.activeScrollEffect(2);
    EXPECT_EQ(state.saveScrollEffect(), u"Scroll up;30;30;50;50");
}

// One change of a single value, with the effect text, the field and the slider it should leave
// behind.
struct ValueCase
{
    const char *name;
    const char *effect;
    std::function<void(ScrollEffectState &)> action;
    const char *result;
    int value;             // which value's field and slider to check
    const char *fieldText; // the field after the action
    int sliderValue;
};

class ChangingScrollValue : public testing::TestWithParam<ValueCase>
{
};

TEST_P(ChangingScrollValue, ReplacesOneField)
{
    ScrollEffectState state = opened(GetParam().effect);
    GetParam().action(state);
    EXPECT_EQ(state.scrollEffectLine, QString::fromUtf8(GetParam().result));
    EXPECT_EQ(state.EffectNew, QString::fromUtf8(GetParam().result));
    EXPECT_EQ(state.fieldTexts[GetParam().value], QString::fromUtf8(GetParam().fieldText));
    EXPECT_EQ(state.sliderValues[GetParam().value], GetParam().sliderValue);
}

using S = ScrollEffectState;

// A slider value loses its fraction, so 42.7 is written as 42. Typed text goes into the effect
// unchanged, while field and slider show its whole number: " 12.7" gives 12 and "abc" gives 0.
// Fields are found by their semicolons, so a longer or shorter value shifts the later ones without
// harming them. A shortened form is filled up just as far as the changed field: for "Banner;20" a
// new speed adds nothing, but a fade of 30 needs the direction first and gives "Banner;20;0;30".
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangingScrollValue,
    testing::Values(
        ValueCase{"SpeedSliderDropsFraction", "Scroll up;40;200;30;10",
                  [](S &s) { s.activeMoveSpeend(42.7); }, "Scroll up;40;200;42;10", S::MoveSpeed,
                  "42", 42},
        ValueCase{"TypedFade", "Scroll up;40;200;42;10",
                  [](S &s) { s.changSubtitleAlpha(QStringLiteral("7")); }, "Scroll up;40;200;42;7",
                  S::Fade, "7", 7},
        ValueCase{"TypedBannerSpeed", "Banner;30;0;10",
                  [](S &s) { s.changMoveSpeend(QStringLiteral("12")); }, "Banner;12;0;10",
                  S::MoveSpeed, "12", 12},
        ValueCase{"BannerFadeSlider", "Banner;30;1;10", [](S &s) { s.activeSubtitleAlpha(5); },
                  "Banner;30;1;5", S::Fade, "5", 5},
        ValueCase{"LongerFieldMovesLaterOnes", "Scroll up;5;200;30;10",
                  [](S &s) { s.activeTopMargin(120); }, "Scroll up;120;200;30;10", S::TopMargin,
                  "120", 120},
        ValueCase{"ShorterField", "Scroll down;100;200;30;10",
                  [](S &s) { s.changBottomMargin(QStringLiteral("9")); }, "Scroll down;100;9;30;10",
                  S::BottomMargin, "9", 9},
        ValueCase{"TypedTextGoesInAsTyped", "Scroll up;40;200;30;10",
                  [](S &s) { s.changMoveSpeend(QStringLiteral(" 12.7")); },
                  "Scroll up;40;200; 12.7;10", S::MoveSpeed, "12", 12},
        ValueCase{"TypedNonNumber", "Scroll up;40;200;30;10",
                  [](S &s) { s.changTopMargin(QStringLiteral("abc")); }, "Scroll up;abc;200;30;10",
                  S::TopMargin, "0", 0},
        // Disabled controls have no field of the current form to write into.
        ValueCase{"MarginSliderUnderBanner", "Banner;25;1;60", [](S &s) { s.activeTopMargin(99); },
                  "Banner;25;1;60", S::TopMargin, "30", 30},
        ValueCase{"MarginTypedUnderBanner", "Banner;25;1;60",
                  [](S &s) { s.changBottomMargin(QStringLiteral("7")); }, "Banner;25;1;60",
                  S::BottomMargin, "50", 50},
        ValueCase{"SliderWithNoEffect", "", [](S &s) { s.activeMoveSpeend(70); }, "", S::MoveSpeed,
                  "50", 50},
        // Fields a shortened form left out are filled in as the panel shows them.
        ValueCase{"ShortBannerSpeed", "Banner;20", [](S &s) { s.activeMoveSpeend(25); },
                  "Banner;25", S::MoveSpeed, "25", 25},
        ValueCase{"ShortBannerFade", "Banner;20", [](S &s) { s.activeSubtitleAlpha(30); },
                  "Banner;20;0;30", S::Fade, "30", 30},
        ValueCase{"ShortLeftToRightBannerFade", "Banner;20;1",
                  [](S &s) { s.activeSubtitleAlpha(30); }, "Banner;20;1;30", S::Fade, "30", 30},
        ValueCase{"ShortScrollFade", "Scroll up;40",
                  [](S &s) { s.changSubtitleAlpha(QStringLiteral("5")); }, "Scroll up;40;30;50;5",
                  S::Fade, "5", 5}),
    [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

TEST(ChangingScrollValue, ValuesAfterChoosingAFormGoToItsFields)
{
    ScrollEffectState state = opened("Scroll up;40;200;30;10");
    state.activeScrollEffect(4);
    // Speed was the third number in the scroll form and is the first in the banner, so the
    // position has to follow the form chosen last.
    state.activeMoveSpeend(77);
    state.changSubtitleAlpha(QStringLiteral("3"));
    EXPECT_EQ(state.saveScrollEffect(), u"Banner;77;1;3");
}

TEST(ScrollEffectResult, IsEffectLineWithoutSurroundingBlanks)
{
    ScrollEffectState state = opened("Scroll up;40;200;30;10");
    // Writing the shown line directly stands for typing into it. saveScrollEffect reads that line
    // and trims it, and EffectNew does not follow.
    state.scrollEffectLine = QStringLiteral(" Banner;1;0;2\r\n");
    EXPECT_EQ(state.saveScrollEffect(), u"Banner;1;0;2");
    EXPECT_EQ(state.EffectNew, u"Scroll up;40;200;30;10");
}

TEST(ScrollEffectResult, ChangedOnlyWhenItDiffersFromWhatWasShown)
{
    for (const char *effect : {"", "Karaoke", "Scroll Up;40;200;30;10", "Banner;20"}) {
        SCOPED_TRACE(effect);
        ScrollEffectState state = opened(effect);
        EXPECT_FALSE(state.changed());
        state.activeScrollEffect(2);
        state.activeScrollEffect(0);
        // Ending on column 0 gives an empty result. That equals what was shown only if the effect
        // was empty to begin with, so the other three count as changed.
        EXPECT_EQ(state.changed(), *effect != '\0');
    }
    ScrollEffectState state = opened("Scroll up;40;200;30;10");
    state.activeScrollEffect(1);
    state.activeScrollEffect(2);
    // The comparison is with the text first shown, not with whether a control was used: going to
    // scroll down and back rebuilds the same text.
    EXPECT_FALSE(state.changed()) << "back to where it was";
    state.activeMoveSpeend(31);
    EXPECT_TRUE(state.changed());
}
