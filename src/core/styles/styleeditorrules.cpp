/*
 * Holds the style editor's rules for alpha levels, style names and the default style as functions
 * that need no window.
 */
#include "styleeditorrules.h"

#include "model/defaultstylesetting.h"
#include "model/leadinginteger.h"

namespace StyleEditorRules {

int levelFromAlphaText(QStringView text)
{
    return qBound(minimumLevel, leadingInteger(text), maximumLevel);
}

QString alphaTextFromLevel(int level)
{
    // The level is bounded before the cast, so -1 gives "0" rather than a huge unsigned number.
    return QString::number(uint(qBound(minimumLevel, level, maximumLevel)));
}

bool isAcceptableStyleName(QStringView name)
{
    return !name.isEmpty() && !name.contains(u',') && !name.contains(u'\n') &&
           !name.contains(u'\r');
}

bool isDefaultStyleTitle(QStringView title)
{
    return title.contains(u"efault", Qt::CaseSensitive);
}

bool storeIfDefaultStyle(QStringView title, const QString &valueText)
{
    if (!isDefaultStyleTitle(title))
        return false;
    DefaultStyleSetting::store(valueText);
    return true;
}

} // namespace StyleEditorRules
