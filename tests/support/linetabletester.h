#pragma once

#include "table/subtitletablemodel.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>

// Qt's model checks over a subtitle table, but for its number column: that column
// shows each row's position, so its value rightly changes when rows before it are
// removed or inserted, where the checks expect the first column's values to move
// with their rows.
class LineTableTester
{
public:
    explicit LineTableTester(SubtitleTableModel *model) { m_withoutNumbers.setSourceModel(model); }

private:
    class WithoutNumbers : public QSortFilterProxyModel
    {
    protected:
        bool filterAcceptsColumn(int column, const QModelIndex &) const override
        {
            return column != SubtitleTableModel::NumberColumn;
        }
    };

    WithoutNumbers m_withoutNumbers;
    QAbstractItemModelTester m_tester{&m_withoutNumbers,
                                      QAbstractItemModelTester::FailureReportingMode::Fatal};
};
