/*
 * Reads and writes the default style under one settings key, and seeds that key on the first read.
 */
#include "defaultstylesetting.h"

#include "styleentry.h"
#include "usersettings.h"

namespace DefaultStyleSetting {

QString load()
{
    UserSettings settings;
    const QVariant stored = settings.value(UserSettings::defaultStyleKey);
    // A stored empty text is still valid and is returned as it is; a missing key leads to the
    // built-in value.
    if (stored.isValid())
        return stored.toString();
    const QString value = builtInDefaultStyleValue();
    settings.setValue(UserSettings::defaultStyleKey, value);
    settings.sync();
    return value;
}

void store(const QString &value)
{
    UserSettings settings;
    settings.setValue(UserSettings::defaultStyleKey, value);
    settings.sync();
}

} // namespace DefaultStyleSetting
