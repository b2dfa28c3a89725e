/*
 * Turns problem flags into the texts shown to the user. problemNames() splits a set into single
 * kinds with problemList(), names each with problemName() and joins the names.
 */
#include "qualityproblem.h"

#include <QStringList>

QString problemName(QualityProblem problem)
{
    switch (problem) {
    case QualityProblem::Overlap:
        return QStringLiteral("重叠");
    case QualityProblem::ShortGap:
        return QStringLiteral("间隔过短");
    case QualityProblem::TooShort:
        return QStringLiteral("时长过短");
    case QualityProblem::TooLong:
        return QStringLiteral("时长过长");
    case QualityProblem::TooManyRows:
        return QStringLiteral("行数过多");
    case QualityProblem::RowTooWide:
        return QStringLiteral("单行过长");
    case QualityProblem::TooFast:
        return QStringLiteral("语速过快");
    case QualityProblem::EmptyText:
        return QStringLiteral("空白字幕");
    case QualityProblem::UnclosedBrace:
        return QStringLiteral("括号未闭合");
    case QualityProblem::UndefinedStyle:
        return QStringLiteral("样式未定义");
    case QualityProblem::StartAfterEnd:
        return QStringLiteral("开始晚于结束");
    case QualityProblem::MissingGlyphs:
        return QStringLiteral("字体缺字");
    }
    // Reached for a value that is not exactly one kind, such as two flags combined.
    return {};
}

QList<QualityProblem> problemList(QualityProblems problems)
{
    QList<QualityProblem> list;
    // Tries one bit at a time from the lowest, so 5 gives Overlap and then TooShort. MissingGlyphs
    // is the upper bound: a kind added after it must take its place here. The test for 0 ends the
    // loop if the bit is shifted out of its 16 bits.
    for (quint16 bit = 1; bit != 0 && bit <= quint16(QualityProblem::MissingGlyphs); bit <<= 1) {
        if (problems.testFlag(QualityProblem(bit)))
            list.append(QualityProblem(bit));
    }
    return list;
}

QString problemNames(QualityProblems problems)
{
    QStringList names;
    for (const QualityProblem problem : problemList(problems))
        names.append(problemName(problem));
    return names.join(u'、');
}
