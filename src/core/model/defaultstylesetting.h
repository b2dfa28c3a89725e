#pragma once

#include <QString>

// The per-user setting "style": the value text of the default style that new and
// SRT documents start with.
namespace DefaultStyleSetting {

// The stored value; when the setting is missing, stores the built-in value,
// writes the settings out at once, and returns it.
QString load();

// Stores |value| as the default style.
void store(const QString &value);

} // namespace DefaultStyleSetting
