/*
 * Runs a text rule over chosen lines and collects the results that differ, leaving the lines
 * themselves untouched.
 */
#include "textchange.h"

#include <algorithm>

namespace {

void addChange(std::vector<TextChange> &changes, const LineList &lines, int row,
               const std::function<QString(const QString &)> &rule)
{
    const SubtitleModel &line = lines.at(row);
    if (line.isComment())
        return;
    QString text = rule(line.SubtitleString());
    // Compared by content, so a rule may return an equal copy and still count as no change.
    if (text != line.SubtitleString())
        changes.push_back({row, std::move(text)});
}

} // namespace

std::vector<TextChange> changedTexts(const LineList &lines, const std::vector<int> &rows,
                                     const std::function<QString(const QString &)> &rule)
{
    std::vector<TextChange> changes;
    if (rows.empty()) {
        for (int row = 0; row < int(lines.size()); ++row)
            addChange(changes, lines, row, rule);
        return changes;
    }
    // Rows outside the list are skipped. Each row should be given once, as a repeated one yields a
    // repeated change.
    for (int row : rows) {
        if (row >= 0 && row < int(lines.size()))
            addChange(changes, lines, row, rule);
    }
    std::sort(changes.begin(), changes.end(),
              [](const TextChange &a, const TextChange &b) { return a.row < b.row; });
    return changes;
}
