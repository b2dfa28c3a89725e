/*
 * Runs an external converter program over a list of files, one process per entry, and sums up the
 * results. convertAndWait keeps the running processes in a queue in list order and waits for the
 * oldest first, so the summary and the progress follow the list even when a later process ends
 * earlier. An entry that cannot run empties the queue before it is recorded, for the same reason.
 * When a process fails, its error output is cut down to a short reason for the summary.
 */
#include "scriptconversion.h"

#include "outputclash.h"
#include "outputfolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <deque>
#include <memory>

namespace ScriptConversion {
namespace {

QString startFailure()
{
    return QStringLiteral("无法启动转换程序");
}

// A converter process with no input and nothing read from its output.
std::unique_ptr<QProcess> makeConverter(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(arguments);
    // With the null device as input the converter reads end of file at once instead of waiting for
    // text. Standard error is left on its pipe because failureOf reads the reason from it.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    return process;
}

// The reason in the converter's message "cconv: PATH: REASON", without what the
// list already shows: the program's name and the entry's own paths.
QString reasonIn(QString message, const KeyValueTools &entry)
{
    const auto dropPrefix = [&message](const QString &prefix) {
        if (message.startsWith(prefix))
            message.remove(0, prefix.size());
    };
    // Each prefix goes only if the text now starts with it, so the order follows the message:
    // "cconv: /in/a.srt: bad data" becomes "/in/a.srt: bad data", then "bad data", and the third
    // call changes nothing.
    dropPrefix(QStringLiteral("cconv: "));
    dropPrefix(entry.intURL + QStringLiteral(": "));
    dropPrefix(outputPath(entry) + QStringLiteral(": "));
    return message;
}

// Why the converter failed for |entry|, or nothing when it succeeded.
QString failureOf(QProcess &process, const KeyValueTools &entry)
{
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (!message.isEmpty())
        return reasonIn(message.section(QLatin1Char('\n'), 0, 0), entry);
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("转换程序异常退出");
    return QStringLiteral("转换程序退出码 %1").arg(process.exitCode());
}

// The process is held by pointer because a QProcess can be neither copied nor moved, while these
// records are moved into the queue.
struct Running
{
    KeyValueTools entry;
    std::unique_ptr<QProcess> process;
};

void finish(Running &running, BatchSummary &summary)
{
    // Waits without a time limit; the exit status and code that failureOf checks are final only
    // after the process has ended.
    running.process->waitForFinished(-1);
    const QString failure = failureOf(*running.process, running.entry);
    if (failure.isEmpty())
        ++summary.done;
    else
        summary.skip(running.entry.intURL, failure);
}

} // namespace

Target targetAt(int position)
{
    switch (position) {
    case 0:
        return Target::Mainland;
    case 1:
        return Target::Taiwan;
    default:
        return Target::HongKong;
    }
}

QString targetCode(Target target)
{
    switch (target) {
    case Target::Mainland:
        return QStringLiteral("utf8-cn");
    case Target::Taiwan:
        return QStringLiteral("utf8-tw");
    case Target::HongKong:
        break;
    }
    return QStringLiteral("utf8-hk");
}

QString converterPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/cconv");
}

QString outputPath(const KeyValueTools &entry)
{
    return entry.outURl + QLatin1Char('/') + entry.names;
}

QStringList converterArguments(const KeyValueTools &entry, Target target, const QString &charset)
{
    QStringList arguments = {QStringLiteral("-o"),   outputPath(entry),    QStringLiteral("-f"),
                             QStringLiteral("utf8"), QStringLiteral("-t"), targetCode(target)};
    if (!charset.isEmpty())
        arguments << QStringLiteral("--input-encoding") << charset;
    return arguments << entry.intURL;
}

BatchSummary convertAndWait(const QList<KeyValueTools> &entries, Target target,
                            const QString &outputFolder, const QString &program,
                            const BatchProgress &progress, const QString &charset)
{
    BatchSummary summary;
    summary.action = QStringLiteral("已转换");
    OutputFolder::create(outputFolder);
    // At least 1: with a limit of 0 the loop would finish the front of an empty queue.
    const qsizetype sideBySide = qMax(1, QThread::idealThreadCount());
    std::deque<Running> running;
    qsizetype treated = 0;
    const auto finishOldest = [&] {
        finish(running.front(), summary);
        running.pop_front();
        if (progress)
            progress(++treated, entries.size());
    };
    // Results are reported in list order, so the ones before go first.
    const auto skipInOrder = [&](const KeyValueTools &entry, const QString &reason) {
        while (!running.empty())
            finishOldest();
        summary.skip(entry.intURL, reason);
        if (progress)
            progress(++treated, entries.size());
    };
    // One text per entry at the same index, empty when the entry may be written.
    const QStringList clashes = OutputClash::reasons(entries, outputPath);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const KeyValueTools &entry = entries.at(i);
        if (!clashes.at(i).isEmpty()) {
            skipInOrder(entry, clashes.at(i));
            continue;
        }
        // Frees one place by waiting for the oldest process, not for whichever ends first. With a
        // limit of 4, the fifth entry starts once the first is finished.
        if (qsizetype(running.size()) >= sideBySide)
            finishOldest();
        Running next{entry, makeConverter(program, converterArguments(entry, target, charset))};
        next.process->start();
        if (next.process->waitForStarted(-1))
            running.push_back(std::move(next));
        else
            skipInOrder(entry, startFailure());
    }
    while (!running.empty())
        finishOldest();
    return summary;
}

} // namespace ScriptConversion
