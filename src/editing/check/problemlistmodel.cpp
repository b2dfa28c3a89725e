/*
 * Shows the problems of a DocumentCheck as a flat table whose entries are sorted by document row.
 * A full check rebuilds the table; inserted or removed lines shift the stored rows, and re-checked
 * rows have just their own entries compared and replaced. The row lookups are binary searches, so
 * each change has to keep the entries in ascending order. Texts are not stored but asked from the
 * check when a view wants them.
 */
#include "problemlistmodel.h"

#include "documentcheck.h"

#include <algorithm>

ProblemListModel::ProblemListModel(DocumentCheck *check, QObject *parent)
    : QAbstractTableModel(parent), m_check(check)
{
    connect(check, &DocumentCheck::checkedAll, this, &ProblemListModel::rebuild);
    connect(check, &DocumentCheck::rowsInserted, this, &ProblemListModel::linesInserted);
    connect(check, &DocumentCheck::rowsRemoved, this, &ProblemListModel::linesRemoved);
    connect(check, &DocumentCheck::problemsChanged, this, &ProblemListModel::problemsChanged);
    rebuild();
}

int ProblemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int ProblemListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

int ProblemListModel::lineRowAt(int problemRow) const
{
    return problemRow >= 0 && problemRow < rowCount() ? m_entries[size_t(problemRow)].row : -1;
}

QVariant ProblemListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry &entry = m_entries[size_t(index.row())];
    if (role == LineRowRole)
        return entry.row;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case LineColumn:
        return entry.row + 1;
    case KindColumn:
        return problemName(entry.problem);
    case DetailColumn:
        return m_check->detail(entry.row, entry.problem);
    }
    return {};
}

QVariant ProblemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case LineColumn:
        return QStringLiteral("行");
    case KindColumn:
        return QStringLiteral("问题");
    case DetailColumn:
        return QStringLiteral("说明");
    }
    return {};
}

void ProblemListModel::rebuild()
{
    beginResetModel();
    m_entries.clear();
    // Walking the lines from the top yields the ascending order that the binary searches need.
    for (int row = 0; row < m_check->lineCount(); ++row) {
        const QualityProblems problems = m_check->problemsAt(row);
        if (problems)
            for (const QualityProblem problem : problemList(problems))
                m_entries.push_back({row, problem});
    }
    endResetModel();
}

// Moves the entries at |from| and below by the same amount, which keeps them sorted. With entries
// at rows 3, 7 and 9, shifting from 7 by 2 gives 3, 9 and 11.
void ProblemListModel::shiftRows(int from, int by)
{
    const auto first = std::lower_bound(m_entries.begin(), m_entries.end(), from,
                                        [](const Entry &e, int row) { return e.row < row; });
    if (first == m_entries.end())
        return;
    for (auto entry = first; entry != m_entries.end(); ++entry)
        entry->row += by;
    // All columns are announced, because LineRowRole returns the moved row for each of them.
    emit dataChanged(index(int(first - m_entries.begin()), LineColumn),
                     index(rowCount() - 1, DetailColumn));
}

void ProblemListModel::linesInserted(int first, int last)
{
    shiftRows(first, last - first + 1);
}

void ProblemListModel::linesRemoved(int first, int last)
{
    const auto byRow = [](const Entry &e, int row) { return e.row < row; };
    const auto begin = std::lower_bound(m_entries.begin(), m_entries.end(), first, byRow);
    // Searching for last + 1 finds the end of the removed lines' entries, however many problems
    // each line had.
    const auto end = std::lower_bound(begin, m_entries.end(), last + 1, byRow);
    if (begin != end) {
        const int from = int(begin - m_entries.begin());
        beginRemoveRows({}, from, from + int(end - begin) - 1);
        m_entries.erase(begin, end);
        endRemoveRows();
    }
    shiftRows(last + 1, -(last - first + 1));
}

void ProblemListModel::problemsChanged(const QList<int> &rows)
{
    for (const int row : rows)
        replaceEntriesOf(row);
}

void ProblemListModel::replaceEntriesOf(int row)
{
    const auto byRow = [](const Entry &e, int r) { return e.row < r; };
    const auto begin = std::lower_bound(m_entries.begin(), m_entries.end(), row, byRow);
    const auto end = std::lower_bound(begin, m_entries.end(), row + 1, byRow);
    // Kept as an index because erasing below invalidates the iterators. When the line had no
    // entries, it is the place where new ones belong in the order.
    const int from = int(begin - m_entries.begin());
    const int oldCount = int(end - begin);
    const QList<QualityProblem> problems = problemList(m_check->problemsAt(row));
    // With the same kinds in the same order the table's rows can stay, and refreshing the detail
    // column is enough.
    const bool same = oldCount == problems.size() &&
                      std::equal(begin, end, problems.begin(),
                                 [](const Entry &e, QualityProblem p) { return e.problem == p; });
    if (same) {
        if (oldCount > 0) // the figures may have changed
            emit dataChanged(index(from, DetailColumn), index(from + oldCount - 1, DetailColumn));
        return;
    }
    if (oldCount > 0) {
        beginRemoveRows({}, from, from + oldCount - 1);
        m_entries.erase(begin, end);
        endRemoveRows();
    }
    // Removal and insertion are announced separately, each with its inclusive last row, so the
    // model's row count is right between the two.
    if (!problems.isEmpty()) {
        beginInsertRows({}, from, from + int(problems.size()) - 1);
        std::vector<Entry> added;
        for (const QualityProblem problem : problems)
            added.push_back({row, problem});
        m_entries.insert(m_entries.begin() + from, added.begin(), added.end());
        endInsertRows();
    }
}
