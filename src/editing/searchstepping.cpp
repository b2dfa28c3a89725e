#include "searchstepping.h"

namespace {

// Both sides composed: a decomposed "e" + combining acute in either one then matches
// the precomposed letter, while a bare "e" does not match inside it.
QString composed(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

bool containsComposed(const QString &text, const QString &composedPattern)
{
    return composed(text).contains(composedPattern, Qt::CaseSensitive);
}

} // namespace

bool containsCanonically(const QString &text, const QString &pattern)
{
    return !pattern.isEmpty() && containsComposed(text, composed(pattern));
}

std::optional<int> SearchStepping::doSearchSubtitle(const QString &text, const LineList &lines)
{
    if (!cunchu) {
        cunchu = text;
        return std::nullopt;
    }
    if (text == *cunchu)
        return doSearchEach(text, lines);
    searchIg = 0;
    cunchu = text;
    return std::nullopt;
}

std::optional<int> SearchStepping::doSearchEach(const QString &text, const LineList &lines)
{
    const qsizetype count = lines.size();
    searchI = searchIg;
    if (searchI < 0 || searchI >= count)
        searchI = 0;
    if (count == 0)
        return std::nullopt;
    if (text.isEmpty()) { // matches nowhere: the step runs through to the end
        searchIg = 0;
        searchI = qint32(count);
        return std::nullopt;
    }
    const QString pattern = composed(text);
    while (true) {
        if (searchI == count - 1)
            searchIg = 0;
        if (containsComposed(lines.at(searchI).SubtitleString(), pattern)) {
            searchIg = searchI + 1;
            return searchI;
        }
        if (++searchI == count)
            return std::nullopt;
    }
}
