#pragma once

#include "rules/qualityproblem.h"

#include <QAbstractTableModel>

#include <vector>

class DocumentCheck;

// The problems a DocumentCheck found, one row per line and kind, in line order:
// the line's number, the kind's name and a sentence on it. Follows the check's
// signals with fine-grained row changes, so a view keeps its place.
class ProblemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { LineColumn, KindColumn, DetailColumn, ColumnCount };
    // The line (row in the document) of a problem.
    static constexpr int LineRowRole = Qt::UserRole;

    explicit ProblemListModel(DocumentCheck *check, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The document row of the problem at |problemRow|, or -1.
    int lineRowAt(int problemRow) const;

private:
    struct Entry
    {
        int row;
        QualityProblem problem;
    };

    void rebuild();
    void shiftRows(int from, int by);
    void linesInserted(int first, int last);
    void linesRemoved(int first, int last);
    void problemsChanged(const QList<int> &rows);
    void replaceEntriesOf(int row);

    DocumentCheck *m_check;
    std::vector<Entry> m_entries;
};
