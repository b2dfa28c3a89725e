#pragma once

#include <QSettings>
#include <QString>

// The per-user settings store (under XDG_CONFIG_HOME on Linux), and every key the
// program keeps in it.
class UserSettings : public QSettings
{
public:
    // The files opened or saved last, most recent first (a list of paths).
    static inline const QString recentFilesKey = QStringLiteral("recentFiles");
    // The value text of the default style that new and SRT documents start with
    // (see DefaultStyleSetting).
    static inline const QString defaultStyleKey = QStringLiteral("style");
    // The font last chosen in the style editor or the line effect panel, as
    // QFont::toString() gives it (see UserFont).
    static inline const QString userFontKey = QStringLiteral("userFont");
    // The video and sound last used with each subtitle file (see MediaSetting).
    static inline const QString mediaFilesKey = QStringLiteral("mediaFiles");

    UserSettings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Cueline"),
                    QStringLiteral("cueline"))
    {
    }
};
