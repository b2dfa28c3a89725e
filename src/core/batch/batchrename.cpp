/*
 * Renames the files of a list one after another, building each new path from the chosen mode.
 * renameFiles() first lets refusal() reject the whole request, then for each entry computes
 * targetPath(), asks reasonNotToMove() and only then tries the move. The running number and the
 * record of moved files carry over from entry to entry, so the result depends on the list's order.
 * A failure skips its entry and the run goes on.
 */
#include "batchrename.h"

#include "filemove.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <optional>

namespace BatchRename {
namespace {

bool holdsSeparator(const QString &text)
{
    return text.contains(QLatin1Char('/')) || text.contains(QDir::separator());
}

// The last component of |path| with every |text| removed; the folder part stays.
QString removedFromName(const QString &path, const QString &text)
{
    // Without a "/" lastIndexOf() gives -1, so the name starts at 0 and the whole path is the
    // name. Removing "cat" from "/my cat/cat1" gives "/my cat/1".
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    QString name = path.mid(nameStart);
    name.remove(text);
    return path.left(nameStart) + name;
}

// Why |entry|'s file is not moved to |target| before trying: nothing when it may be.
std::optional<QString> reasonNotToMove(const KeyValueTools &entry, const QString &target)
{
    // Comes first, so a folder is reported as one even when its name would not change.
    if (QFileInfo(entry.intURL).isDir())
        return QStringLiteral("不是文件");
    if (entry.intURL == target)
        return QStringLiteral("名称不变");
    // ".srt" would be a hidden file with no name.
    if (BatchPath::withoutExtension(target).endsWith(u'/') || target.endsWith(u'/'))
        return QStringLiteral("改名后没有文件名");
    return std::nullopt;
}

// A missing file or a taken name is reason enough; anything else the move says.
QString moveFailure(int error)
{
    if (error == ENOENT || error == EEXIST)
        return FileMove::reasonOf(error);
    return QStringLiteral("无法移动：%1").arg(FileMove::reasonOf(error));
}

} // namespace

Mode modeAt(int position)
{
    switch (position) {
    case 1:
        return Mode::Remove;
    case 2:
        return Mode::Number;
    default:
        return Mode::Add;
    }
}

QString refusal(const Request &request)
{
    if (request.text.isEmpty())
        return QStringLiteral("名称文字为空，未重命名任何文件");
    // The suffix text counts only in the Number mode, as the other modes do not use it. An empty
    // name text is refused in every mode, Number included.
    if (holdsSeparator(request.text) ||
        (request.mode == Mode::Number && holdsSeparator(request.suffixText)))
        return QStringLiteral("名称文字含有路径分隔符，未重命名任何文件");
    return {};
}

quint32 firstNumber(const QString &numberText)
{
    qsizetype i = 0;
    while (i < numberText.size() && numberText.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < numberText.size() && (numberText.at(i) == u'+' || numberText.at(i) == u'-'))
        negative = numberText.at(i++) == u'-';
    // Only the low 32 bits matter, so the digits can wrap freely.
    quint32 value = 0;
    // Stops at the first character that is not an ASCII digit, so "12ab" gives 12. A value past
    // the range wraps: "4294967297" gives 1.
    for (; i < numberText.size() && numberText.at(i) >= u'0' && numberText.at(i) <= u'9'; ++i)
        value = value * 10 + quint32(numberText.at(i).unicode() - u'0');
    // Unsigned subtraction wraps by definition: "-12" gives 4294967296 - 12 = 4294967284.
    return negative ? quint32(0) - value : value;
}

QString paddedNumber(quint32 number, qsizetype width)
{
    const QString digits = QString::number(number);
    // Number 7 in width 3 becomes "007", while 1000 in width 3 stays "1000".
    return digits.size() >= width ? digits : QString(width - digits.size(), u'0') + digits;
}

QString targetPath(const KeyValueTools &entry, const Request &request, quint32 number)
{
    const QString dotSuffix = QLatin1Char('.') + entry.suffix;
    switch (request.mode) {
    case Mode::Add:
        return BatchPath::withoutExtension(entry.intURL) + request.text + dotSuffix;
    case Mode::Remove:
        // The extension is taken off before the removal and put back after it, so text that also
        // occurs in the extension leaves it whole.
        return removedFromName(BatchPath::withoutExtension(entry.intURL), request.text) + dotSuffix;
    case Mode::Number:
        // The width is the length of the number text as typed. Text "ep", number text "01" and
        // suffix text "_x" give "ep01_x.srt" for number 1 and an entry suffix of "srt".
        return entry.dic + QLatin1Char('/') + request.text +
               paddedNumber(number, request.numberText.size()) + request.suffixText + dotSuffix;
    }
    return {};
}

BatchSummary renameFiles(const QList<KeyValueTools> &entries, const Request &request,
                         const BatchProgress &progress, QList<KeyValueTools> *after)
{
    BatchSummary summary;
    summary.action = QStringLiteral("已重命名");
    summary.refusal = refusal(request);
    // Filled before the refusal is tested, so a refused run still hands back the unchanged list.
    if (after)
        *after = entries;
    if (!summary.refusal.isEmpty())
        return summary;
    quint32 number = firstNumber(request.numberText);
    // Where the file that stood at a path went, for later entries naming it again.
    QHash<QString, QString> movedTo;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const KeyValueTools &entry = entries.at(i);
        // Computed with the current number even if the entry is then skipped; the next entry tries
        // the same number again.
        const QString target = targetPath(entry, request, number);
        QString now = entry.intURL;
        int error = 0;
        if (const std::optional<QString> refused = reasonNotToMove(entry, target)) {
            summary.skip(entry.intURL, *refused);
        } else if (FileMove::moveWithoutReplacing(entry.intURL, target, &error)) {
            ++summary.done;
            ++number; // only the files renamed use up a number
            movedTo.insert(entry.intURL, target);
            now = target;
        } else if (movedTo.contains(entry.intURL) && !QFileInfo::exists(entry.intURL)) {
            summary.skip(entry.intURL, QStringLiteral("同一文件已改名"));
            now = movedTo.value(entry.intURL);
        } else {
            summary.skip(entry.intURL, moveFailure(error));
        }
        // Only entries whose path changed are rebuilt, and their outURl is carried over.
        if (after && now != entry.intURL)
            (*after)[i] = KeyValueTools::fromPath(now, entry.outURl);
        // Skipped entries count as well, so the progress reaches the total.
        if (progress)
            progress(i + 1, entries.size());
    }
    return summary;
}

} // namespace BatchRename
