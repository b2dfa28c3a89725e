/*
 * Loads and stores the bilingual choices as two text values in the user settings. load() and
 * store() must agree on the keys and on the layout words.
 */
#include "bilingualsettings.h"

#include "model/usersettings.h"

namespace {
const QString group = UserSettings::bilingualGroup + u'/';
}

BilingualSettings BilingualSettings::load()
{
    const UserSettings settings;
    BilingualSettings s;
    // A missing or blank name leaves the struct's default style in place.
    const QString style = settings.value(group + "secondStyle").toString().trimmed();
    if (!style.isEmpty())
        s.secondStyle = style;
    // A missing or unknown word gives StyleReset; only "stacked" is tested for.
    s.joinLayout = settings.value(group + "joinLayout").toString() == u"stacked"
                       ? JoinLayout::Stacked
                       : JoinLayout::StyleReset;
    return s;
}

void BilingualSettings::store() const
{
    UserSettings settings;
    settings.setValue(group + "secondStyle", secondStyle);
    settings.setValue(group + "joinLayout", joinLayout == JoinLayout::Stacked
                                                ? QStringLiteral("stacked")
                                                : QStringLiteral("styleReset"));
}
