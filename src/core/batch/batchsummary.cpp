/*
 * Puts the result of a batch operation into one line of text. A refusal stands alone; otherwise
 * the line starts with the count of done entries and adds skipped files, skipped rows and the note
 * only where there are any.
 */
#include "batchsummary.h"

#include <QMap>

namespace {

// "无法解码 1，无法写入 1": each reason once, with its count, in order of first use.
QString reasonCounts(const QList<BatchProblem> &problems)
{
    // QMap sorts by key, so the order of first use needs a list of its own. Reasons a, b, a give
    // "a 2，b 1".
    QStringList order;
    QMap<QString, int> counts;
    for (const BatchProblem &problem : problems) {
        // Has to come before the increment, which inserts the reason.
        if (!counts.contains(problem.reason))
            order.append(problem.reason);
        ++counts[problem.reason];
    }
    QStringList parts;
    for (const QString &reason : order)
        parts.append(QStringLiteral("%1 %2").arg(reason).arg(counts.value(reason)));
    return parts.join(QStringLiteral("，"));
}

} // namespace

QString BatchSummary::text() const
{
    if (!refusal.isEmpty())
        return refusal;
    QString line = QStringLiteral("%1 %2 个文件").arg(action).arg(done);
    if (!skipped.isEmpty()) {
        line += QStringLiteral("，跳过 %1 个（%2）").arg(skipped.size()).arg(reasonCounts(skipped));
    }
    if (skippedRows > 0)
        line += QStringLiteral("，跳过 %1 行").arg(skippedRows);
    if (!note.isEmpty())
        line += QStringLiteral("（%1）").arg(note);
    return line;
}
