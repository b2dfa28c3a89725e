#pragma once

#include "timing/postprocessor.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <optional>

// The post-processor's presets, kept by name in the user's settings. "默认" is
// always there: the built-in set until the user saves over it.
namespace PostProcessPresets {

inline const QString defaultName = QStringLiteral("默认");
inline const QString settingsGroup = QStringLiteral("timingPostProcess");

// "默认" first, then the saved names in order.
QStringList names(QSettings &settings);
// The preset |name|; the built-in set for "默认" when none is saved under it.
std::optional<PostProcessSettings> load(QSettings &settings, const QString &name);
void save(QSettings &settings, const QString &name, const PostProcessSettings &values);
// Removes a saved preset ("默认" returns to the built-in set).
void remove(QSettings &settings, const QString &name);

// The preset chosen last, to open the dialog with.
QString lastUsed(QSettings &settings);
void setLastUsed(QSettings &settings, const QString &name);

} // namespace PostProcessPresets
