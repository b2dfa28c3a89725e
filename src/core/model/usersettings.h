#pragma once

#include <QSettings>

// The per-user settings store (under XDG_CONFIG_HOME on Linux).
class UserSettings : public QSettings
{
public:
    UserSettings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Cueline"),
                    QStringLiteral("cueline"))
    {
    }
};
