/*
 * Converts between the Script Info editor's control values and a document's ScriptInfo. Loading,
 * saving and comparing share one table that pairs each free text control with its value, while the
 * two pop-ups and the check box have their own conversion functions. An edit runs from loadView
 * through the user's changes to saveOver, which needs a copy of the controls as first shown, and
 * storeScriptInfo then writes the result.
 */
#include "scriptinfocontrols.h"

#include "model/leadinginteger.h"

#include <array>
#include <utility>

namespace {

using TextControl = QString ScriptInfoControls::*;

// The ten free texts, each with the value it shows.
const std::array<std::pair<TextControl, ScriptInfo::Field ScriptInfo::*>, 10> &textControls()
{
    // A pair that is missing here would be skipped by loadView, save and saveOver alike, so a new
    // text control needs a row and a matching array size.
    static const std::array<std::pair<TextControl, ScriptInfo::Field ScriptInfo::*>, 10> table{{
        {&ScriptInfoControls::textTitle, &ScriptInfo::scriptInfoTitle},
        {&ScriptInfoControls::textScript, &ScriptInfo::scriptInfoScript},
        {&ScriptInfoControls::textTransle, &ScriptInfo::scriptInfoTranslation},
        {&ScriptInfoControls::textTime, &ScriptInfo::scriptInfoTime},
        {&ScriptInfoControls::textEdit, &ScriptInfo::scriptInfoEdit},
        {&ScriptInfoControls::textUpdata, &ScriptInfo::scriptInfoUpdate},
        {&ScriptInfoControls::textDetail, &ScriptInfo::scriptInfoDetail},
        {&ScriptInfoControls::textxWidth, &ScriptInfo::scriptInfoX},
        {&ScriptInfoControls::textyHeight, &ScriptInfo::scriptInfoY},
        {&ScriptInfoControls::textSynch, &ScriptInfo::scriptInfoSynch},
    }};
    return table;
}

} // namespace

void ScriptInfoControls::loadView(const ScriptInfo &values, int wrapItems)
{
    for (const auto &[control, field] : textControls()) {
        if (const ScriptInfo::Field &value = values.*field)
            this->*control = *value;
    }
    // The present selection is passed in as the fallback, so it has to be read before it is
    // overwritten.
    popUpWrap = wrapPosition(values.scriptInfoWrap, popUpWrap, wrapItems);
    popUpColl = collPosition(values.scriptInfoCollisions);
    buttonShadow = shadowState(values.scriptInfoShaow);
}

ScriptInfo ScriptInfoControls::save() const
{
    ScriptInfo values;
    for (const auto &[control, field] : textControls())
        values.*field = this->*control;
    values.scriptInfoCollisions = saveColl(popUpColl);
    values.scriptInfoWrap = saveWrap(popUpWrap);
    values.scriptInfoShaow = saveShaow(buttonShadow);
    return values;
}

ScriptInfo ScriptInfoControls::saveOver(const ScriptInfo &values,
                                        const ScriptInfoControls &shown) const
{
    const ScriptInfo edited = save();
    // Starting from the old values is what preserves absent ones. If the wrap style was absent and
    // the pop-up still shows position 0, it stays absent, where save() would write "0".
    ScriptInfo result = values;
    for (const auto &[control, field] : textControls()) {
        if (this->*control != shown.*control)
            result.*field = edited.*field;
    }
    if (popUpColl != shown.popUpColl)
        result.scriptInfoCollisions = edited.scriptInfoCollisions;
    if (popUpWrap != shown.popUpWrap)
        result.scriptInfoWrap = edited.scriptInfoWrap;
    if (buttonShadow != shown.buttonShadow)
        result.scriptInfoShaow = edited.scriptInfoShaow;
    return result;
}

int ScriptInfoControls::collPosition(const ScriptInfo::Field &coll)
{
    // "ormal" takes both Normal and normal.
    return !coll || coll->contains(u"ormal") ? 0 : 1;
}

int ScriptInfoControls::wrapPosition(const ScriptInfo::Field &wrap, int current, int wrapItems)
{
    // An absent style counts as 0. With four items, "2" selects position 2, while "7" names no
    // item and keeps the current selection.
    const int position = wrap ? leadingInteger(*wrap) : 0;
    return position >= 0 && position < wrapItems ? position : current;
}

Qt::CheckState ScriptInfoControls::shadowState(const ScriptInfo::Field &shaow)
{
    // Letter case is ignored, but the whole text must match: "YES" checks the box, "yes " with a
    // trailing space does not.
    return shaow && shaow->toLower() == u"yes" ? Qt::Checked : Qt::Unchecked;
}

QString ScriptInfoControls::saveColl(int position)
{
    return position == 0 ? QStringLiteral("Normal") : QStringLiteral("Reverse");
}

QString ScriptInfoControls::saveWrap(int position)
{
    // A pop-up with nothing selected reports -1; it stands for the first style.
    return QString::number(qMax(position, 0));
}

QString ScriptInfoControls::saveShaow(Qt::CheckState state)
{
    // A partially checked state is also saved as "yes".
    return state == Qt::Unchecked ? QStringLiteral("no") : QStringLiteral("yes");
}

bool storeScriptInfo(ScriptInfo &document, const ScriptInfo &edited)
{
    // The comparison must come before the assignment, after which both sides would be equal.
    const bool changed = document != edited;
    document = edited;
    return changed;
}
