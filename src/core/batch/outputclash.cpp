/*
 * Walks the entries once and remembers which input first claimed each output path. The result
 * holds one text per entry at the same index, which callers rely on.
 */
#include "outputclash.h"

#include <QHash>

namespace OutputClash {

QStringList reasons(const QList<KeyValueTools> &entries,
                    const std::function<QString(const KeyValueTools &)> &outputPathOf)
{
    QStringList reasons;
    QHash<QString, QString> inputOfOutput;
    for (const KeyValueTools &entry : entries) {
        const QString output = outputPathOf(entry);
        const auto earlier = inputOfOutput.constFind(output);
        if (earlier == inputOfOutput.cend()) {
            inputOfOutput.insert(output, entry.intURL);
            reasons.append(QString());
        } else if (*earlier == entry.intURL) {
            // The first claimant stays recorded, so a third entry is also compared with the first,
            // not the second.
            reasons.append(QStringLiteral("列表中重复"));
        } else {
            reasons.append(QStringLiteral("与前面的文件输出同名"));
        }
    }
    return reasons;
}

} // namespace OutputClash
