/*
 * Keeps one font in the user settings as the text QFont writes, which load() parses back and
 * checks before using it.
 */
#include "userfont.h"

#include "model/usersettings.h"

namespace UserFont {

QFont load()
{
    QFont font;
    const QString stored = UserSettings().value(UserSettings::userFontKey).toString();
    if (!stored.isEmpty() && !font.fromString(stored))
        return QFont();
    return font;
}

void store(const QFont &font)
{
    UserSettings settings;
    settings.setValue(UserSettings::userFontKey, font.toString());
    settings.sync();
}

} // namespace UserFont
