#include "linesearch.h"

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

std::optional<LineMatch> findNextLine(const LineList &lines, const QString &text, int currentRow)
{
    const int count = int(lines.size());
    if (text.isEmpty() || count == 0)
        return std::nullopt;
    const QString pattern = composed(text);
    const int start = currentRow >= 0 && currentRow < count ? currentRow + 1 : 0;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        if (containsComposed(lines.at(row).SubtitleString(), pattern))
            return LineMatch{row, start + step >= count};
    }
    return std::nullopt;
}
