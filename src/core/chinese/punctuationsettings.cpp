/*
 * Loads and saves the punctuation rule switches as single values under one UserSettings group.
 * Both methods must spell each key alike, since a value stored under another key would not be
 * found and the next load would fall back to the default.
 */
#include "punctuationsettings.h"

#include "model/usersettings.h"

#include <algorithm>

namespace {
const QString group = UserSettings::punctuationGroup + u'/';
}

PunctuationSettings PunctuationSettings::load()
{
    const UserSettings settings;
    PunctuationSettings s;
    // The freshly made s supplies each fallback, so the defaults of the switches are set in the
    // header alone.
    s.dropRowFinal = settings.value(group + "dropRowFinal", s.dropRowFinal).toBool();
    s.fullWidthBesideHan =
        settings.value(group + "fullWidthBesideHan", s.fullWidthBesideHan).toBool();
    s.ellipsis = settings.value(group + "ellipsis", s.ellipsis).toBool();
    s.markRuns = settings.value(group + "markRuns", s.markRuns).toBool();
    s.noBlankBesideFullWidth =
        settings.value(group + "noBlankBesideFullWidth", s.noBlankBesideFullWidth).toBool();
    // Clamped before the cast so that a stored 7 becomes 2 (Remove), not a value outside the enum.
    // The numbers follow the order of the enumerators, so reordering them changes what saved
    // settings mean.
    s.latinSpacing =
        LatinSpacing(std::clamp(settings.value(group + "latinSpacing", 0).toInt(), 0, 2));
    s.quoteStyle = QuoteStyle(std::clamp(settings.value(group + "quoteStyle", 0).toInt(), 0, 2));
    return s;
}

void PunctuationSettings::store() const
{
    UserSettings settings;
    settings.setValue(group + "dropRowFinal", dropRowFinal);
    settings.setValue(group + "fullWidthBesideHan", fullWidthBesideHan);
    settings.setValue(group + "ellipsis", ellipsis);
    settings.setValue(group + "markRuns", markRuns);
    settings.setValue(group + "noBlankBesideFullWidth", noBlankBesideFullWidth);
    settings.setValue(group + "latinSpacing", int(latinSpacing));
    settings.setValue(group + "quoteStyle", int(quoteStyle));
}
