#include "defaultstylesetting.h"

#include "styleentry.h"
#include "usersettings.h"

namespace DefaultStyleSetting {
namespace {
const QString key = QStringLiteral("style");
}

QString load()
{
    UserSettings settings;
    const QVariant stored = settings.value(key);
    if (stored.isValid())
        return stored.toString();
    const QString value = builtInDefaultStyleValue();
    settings.setValue(key, value);
    settings.sync();
    return value;
}

void store(const QString &value)
{
    UserSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

} // namespace DefaultStyleSetting
