#include "userfont.h"

#include "model/usersettings.h"

namespace UserFont {
namespace {
const QString key = QStringLiteral("userFont");
}

QFont load()
{
    QFont font;
    const QString stored = UserSettings().value(key).toString();
    if (!stored.isEmpty() && !font.fromString(stored))
        return QFont();
    return font;
}

void store(const QFont &font)
{
    UserSettings settings;
    settings.setValue(key, font.toString());
    settings.sync();
}

} // namespace UserFont
