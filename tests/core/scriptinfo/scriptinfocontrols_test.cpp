/*
 * Checks how script info values are turned into control states and back again. Tables cover the
 * rules for the two pop-ups and the shadow box; the editor tests then run whole ScriptInfo values
 * through loadView and save or saveOver, and the last tests cover storing into a document. save
 * writes what the controls show, in standard form, whereas saveOver compares them with a copy
 * taken after loading and replaces only what differs. An absent value and an empty one are
 * distinct throughout.
 */
#include "scriptinfo/scriptinfocontrols.h"

#include <gtest/gtest.h>

namespace {

// The valid positions are 0 to 3, so "3" is the last text that selects its own item and "4" the
// first that does not.
constexpr int wrapItems = 4;

// A null pointer gives an absent value and "" a present, empty one, so the tables can cover both.
ScriptInfo::Field value(const char *text)
{
    return text ? ScriptInfo::Field(QString::fromUtf8(text)) : std::nullopt;
}

// No two texts are equal, so a value that came back from the wrong control would break the
// comparison. The choices are already in the form that save writes, and " details " and "1080px"
// would reveal trimming or number parsing.
ScriptInfo distinctTexts()
{
    ScriptInfo info;
    info.scriptInfoTitle = QStringLiteral("标题");
    info.scriptInfoScript = QStringLiteral("script");
    info.scriptInfoTranslation = QStringLiteral("translation");
    info.scriptInfoTime = QStringLiteral("timing");
    info.scriptInfoEdit = QStringLiteral("editing");
    info.scriptInfoUpdate = QStringLiteral("updated by");
    info.scriptInfoDetail = QStringLiteral(" details ");
    info.scriptInfoX = QStringLiteral("1920");
    info.scriptInfoY = QStringLiteral("1080px");
    info.scriptInfoSynch = QStringLiteral("0:00:01.00");
    info.scriptInfoCollisions = QStringLiteral("Reverse");
    info.scriptInfoWrap = QStringLiteral("3");
    info.scriptInfoShaow = QStringLiteral("yes");
    return info;
}

} // namespace

struct CollCase
{
    const char *coll;
    int position;
};

class CollisionsPopUp : public testing::TestWithParam<CollCase>
{
};

TEST_P(CollisionsPopUp, SelectsNormalOnlyForOrmal)
{
    EXPECT_EQ(ScriptInfoControls::collPosition(value(GetParam().coll)), GetParam().position);
}

// The test is a case-sensitive search for "ormal": "abnormal" selects Normal, while "NORMAL"
// selects Reverse. An absent value selects Normal, but an empty one lacks the letters and selects
// Reverse.
INSTANTIATE_TEST_SUITE_P(Cases, CollisionsPopUp,
                         testing::Values(CollCase{"Normal", 0}, CollCase{"normal", 0},
                                         CollCase{nullptr, 0}, CollCase{"Reverse", 1},
                                         CollCase{"NORMAL", 1}, CollCase{"", 1},
                                         CollCase{"abnormal", 0}));

struct ShadowCase
{
    const char *shaow;
    Qt::CheckState state;
};

class ScaledShadowBox : public testing::TestWithParam<ShadowCase>
{
};

TEST_P(ScaledShadowBox, IsOnOnlyForYesInAnyCase)
{
    EXPECT_EQ(ScriptInfoControls::shadowState(value(GetParam().shaow)), GetParam().state);
}

// The whole text must be "yes", so a leading space turns the box off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledShadowBox,
    testing::Values(ShadowCase{"yes", Qt::Checked}, ShadowCase{"Yes", Qt::Checked},
                    ShadowCase{"YES", Qt::Checked}, ShadowCase{"no", Qt::Unchecked},
                    ShadowCase{"", Qt::Unchecked}, ShadowCase{" yes", Qt::Unchecked},
                    ShadowCase{"1", Qt::Unchecked}, ShadowCase{nullptr, Qt::Unchecked}));

struct WrapCase
{
    const char *wrap;
    // The position before loading, which is also the result when the number has no item.
    int current;
    int position;
};

class WrapPopUp : public testing::TestWithParam<WrapCase>
{
};

TEST_P(WrapPopUp, SelectsItemAtNumber)
{
    EXPECT_EQ(
        ScriptInfoControls::wrapPosition(value(GetParam().wrap), GetParam().current, wrapItems),
        GetParam().position);
}

// A text without a number reads as 0 and selects item 0, even from another selection ("abc" from
// 2). Leading digits are enough: "1x" selects 1.
INSTANTIATE_TEST_SUITE_P(Cases, WrapPopUp,
                         testing::Values(WrapCase{"2", 0, 2}, WrapCase{"", 1, 0},
                                         WrapCase{nullptr, 1, 0}, WrapCase{" +3 ", 0, 3},
                                         WrapCase{"1x", 0, 1}, WrapCase{"abc", 2, 0},
                                         // No such item: the pop-up keeps its selection.
                                         WrapCase{"7", 1, 1}, WrapCase{"4", 2, 2},
                                         WrapCase{"-1", 3, 3}));

TEST(ScriptInfoChoices, SaveInStandardForm)
{
    EXPECT_EQ(ScriptInfoControls::saveColl(0), u"Normal");
    EXPECT_EQ(ScriptInfoControls::saveColl(1), u"Reverse");
    EXPECT_EQ(ScriptInfoControls::saveWrap(2), u"2");
    // A pop-up with nothing selected, position -1, is saved as item 0.
    EXPECT_EQ(ScriptInfoControls::saveWrap(-1), u"0");
    EXPECT_EQ(ScriptInfoControls::saveShaow(Qt::Checked), u"yes");
    // Only an unchecked box writes "no".
    EXPECT_EQ(ScriptInfoControls::saveShaow(Qt::PartiallyChecked), u"yes");
    EXPECT_EQ(ScriptInfoControls::saveShaow(Qt::Unchecked), u"no");
}

TEST(ScriptInfoEditor, EveryValueComesBackFromItsOwnControl)
{
    ScriptInfoControls controls;
    controls.loadView(distinctTexts(), wrapItems);
    EXPECT_EQ(controls.textTitle, u"标题");
    EXPECT_EQ(controls.textxWidth, u"1920");
    EXPECT_EQ(controls.popUpColl, 1);
    EXPECT_EQ(controls.popUpWrap, 3);
    EXPECT_EQ(controls.buttonShadow, Qt::Checked);
    EXPECT_EQ(controls.save(), distinctTexts());
}

// Loading maps several spellings to one control state, so plain save cannot restore the original:
// "normal" returns as "Normal" and "YES" as "yes".
TEST(ScriptInfoEditor, ChoicesComeBackInStandardForm)
{
    ScriptInfo info = distinctTexts();
    info.scriptInfoWrap = QStringLiteral("2");
    info.scriptInfoCollisions = QStringLiteral("normal");
    info.scriptInfoShaow = QStringLiteral("YES");
    ScriptInfoControls controls;
    controls.loadView(info, wrapItems);
    const ScriptInfo saved = controls.save();
    EXPECT_EQ(saved.scriptInfoWrap, u"2");
    EXPECT_EQ(saved.scriptInfoCollisions, u"Normal");
    EXPECT_EQ(saved.scriptInfoShaow, u"yes");
}

TEST(ScriptInfoEditor, AbsentTextKeepsLayoutTextWhichIsThenSaved)
{
    ScriptInfo info = distinctTexts();
    info.scriptInfoTitle = std::nullopt;
    info.scriptInfoSynch = std::nullopt;
    ScriptInfoControls controls;
    // Stands in for text that the control has before loading. An absent value leaves it there, so
    // the layout text ends up in the saved title.
    controls.textTitle = QStringLiteral("未命名");
    controls.loadView(info, wrapItems);
    const ScriptInfo saved = controls.save();
    EXPECT_EQ(saved.scriptInfoTitle, u"未命名");
    // The field now holds an empty text rather than being absent, since an absent optional never
    // equals a QString.
    EXPECT_EQ(saved.scriptInfoSynch, QString());
    EXPECT_EQ(saved.scriptInfoScript, u"script");
}

TEST(ScriptInfoEditor, AbsentChoicesTakeFirstItemAndOff)
{
    ScriptInfo info;
    info.scriptInfoCollisions = std::nullopt;
    info.scriptInfoWrap = std::nullopt;
    info.scriptInfoShaow = std::nullopt;
    ScriptInfoControls controls;
    // The controls start away from the expected states, so the test shows that absent choices are
    // reset, unlike absent texts, which leave their control alone.
    controls.popUpColl = 1;
    controls.popUpWrap = 2;
    controls.buttonShadow = Qt::Checked;
    controls.loadView(info, wrapItems);
    EXPECT_EQ(controls.popUpColl, 0);
    EXPECT_EQ(controls.popUpWrap, 0);
    EXPECT_EQ(controls.buttonShadow, Qt::Unchecked);
}

TEST(ScriptInfoEditor, UntouchedControlsGiveBackTheValuesAsTheyWere)
{
    ScriptInfo info;
    info.scriptInfoCollisions = QStringLiteral("normal");
    info.scriptInfoWrap = QStringLiteral("7");
    info.scriptInfoShaow = QStringLiteral("YES");
    info.scriptInfoDetail = QStringLiteral("细节");
    ScriptInfoControls shown;
    shown.textTitle = QStringLiteral("未命名");
    shown.loadView(info, wrapItems);
    // The controls equal the shown copy, so the stored spellings "normal", "7" and "YES" survive,
    // where save would standardise them.
    EXPECT_EQ(shown.saveOver(info, shown), info);
}

TEST(ScriptInfoEditor, OnlyChangedControlsGiveTheirValue)
{
    ScriptInfo info;
    info.scriptInfoCollisions = QStringLiteral("normal");
    info.scriptInfoShaow = QStringLiteral("YES");
    info.scriptInfoWrap = QStringLiteral("1");
    ScriptInfoControls shown;
    shown.loadView(info, wrapItems);

    // shown must keep the state right after loading, because saveOver takes it as the basis for
    // telling which controls changed.
    ScriptInfoControls edited = shown;
    edited.textTitle = QStringLiteral("第二集");
    edited.popUpWrap = 2;
    edited.buttonShadow = Qt::Unchecked;
    edited.popUpColl = 1;
    // Only the final state counts: position 0 is what was shown, so the document keeps "normal"
    // instead of getting "Normal".
    edited.popUpColl = 0; // and back
    ScriptInfo expected = info;
    expected.scriptInfoTitle = QStringLiteral("第二集");
    expected.scriptInfoWrap = QStringLiteral("2");
    expected.scriptInfoShaow = QStringLiteral("no");
    EXPECT_EQ(edited.saveOver(info, shown), expected);

    // A text emptied by hand is written as empty, not left out.
    ScriptInfo detailed = info;
    detailed.scriptInfoDetail = QStringLiteral("细节");
    // The shown copy has to be reloaded with the new detail text; clearing the control counts as a
    // change only against that.
    shown.loadView(detailed, wrapItems);
    edited = shown;
    edited.textDetail.clear();
    EXPECT_EQ(edited.saveOver(detailed, shown).scriptInfoDetail, QString());
}

TEST(StoringScriptInfo, TellsWhetherAnyValueChanged)
{
    ScriptInfo document = distinctTexts();
    // Equal values report no change; otherwise the edited values replace the document's and the
    // result is true.
    EXPECT_FALSE(storeScriptInfo(document, distinctTexts()));

    ScriptInfo edited = distinctTexts();
    edited.scriptInfoSynch = QStringLiteral("0:00:02.00");
    EXPECT_TRUE(storeScriptInfo(document, edited));
    EXPECT_EQ(document, edited);
}

TEST(StoringScriptInfo, AbsentValueBecomingEmptyIsAChange)
{
    // The writer leaves an absent value out but writes an empty one.
    ScriptInfo document;
    document.scriptInfoDetail = std::nullopt;
    ScriptInfo edited = document;
    // Gives the field a value even though the QString itself is null, so it differs from an absent
    // one.
    edited.scriptInfoDetail = QString();
    EXPECT_TRUE(storeScriptInfo(document, edited));
}
