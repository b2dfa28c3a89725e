#include "styleeditorrules.h"

#include "model/defaultstylesetting.h"

#include <limits>

namespace StyleEditorRules {

int leadingInteger(QStringView text)
{
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9'; ++i)
        value = qMin(value * 10 + (text.at(i).unicode() - u'0'), limit);
    if (negative)
        return int(qMax(-value, qint64(std::numeric_limits<int>::min())));
    return int(qMin(value, qint64(std::numeric_limits<int>::max())));
}

int levelFromAlphaText(QStringView text)
{
    return qBound(minimumLevel, leadingInteger(text), maximumLevel);
}

QString alphaTextFromLevel(int level)
{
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
