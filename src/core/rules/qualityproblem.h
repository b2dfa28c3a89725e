#pragma once

#include <QFlags>
#include <QList>
#include <QString>

// The kinds of problem the quality check finds in a line.
enum class QualityProblem : quint16 {
    Overlap = 1 << 0,  // overlaps the next line it is compared with
    ShortGap = 1 << 1, // ends less than the minimum gap before that line
    TooShort = 1 << 2,
    TooLong = 1 << 3,
    TooManyRows = 1 << 4,
    RowTooWide = 1 << 5,
    TooFast = 1 << 6, // reading speed
    EmptyText = 1 << 7,
    UnclosedBrace = 1 << 8,
    UndefinedStyle = 1 << 9,
    StartAfterEnd = 1 << 10,
    MissingGlyphs = 1 << 11, // its fonts cannot draw some of its characters
};
Q_DECLARE_FLAGS(QualityProblems, QualityProblem)
Q_DECLARE_OPERATORS_FOR_FLAGS(QualityProblems)

// The kind's name as the check panel shows it ("重叠", "时长过短", ...).
QString problemName(QualityProblem problem);

// The kinds in |problems|, in the order of the enumeration.
QList<QualityProblem> problemList(QualityProblems problems);

// The names of |problems|, joined by "、".
QString problemNames(QualityProblems problems);
