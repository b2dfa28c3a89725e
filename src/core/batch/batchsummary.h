#pragma once

#include <QList>
#include <QString>

#include <functional>

// Called after each entry of a batch operation: |done| of |total| entries treated.
using BatchProgress = std::function<void(qsizetype done, qsizetype total)>;

// One entry that an operation could not treat, and why (a short Chinese text).
struct BatchProblem
{
    QString path;
    QString reason;
};

// What a batch operation did: the window shows text() in its status bar, the
// command line prints it and one line per problem.
struct BatchSummary
{
    QString action;              // what a done entry is, e.g. "已写入", "已重命名"
    qsizetype done = 0;          // entries treated successfully
    QList<BatchProblem> skipped; // entries not treated, in list order
    qsizetype skippedRows = 0;   // subtitle rows left out of files that were written
    QString refusal;             // set when the whole operation was refused; nothing was done
    QString note;                // what more the user should know of the done entries

    bool hasProblems() const { return !skipped.isEmpty() || skippedRows > 0 || !refusal.isEmpty(); }
    void skip(const QString &path, const QString &reason) { skipped.append({path, reason}); }

    // One line: "已写入 12 个文件，跳过 2 个（无法解码 1，无法写入 1），跳过 3 行", the
    // note after it in brackets.
    QString text() const;
};
