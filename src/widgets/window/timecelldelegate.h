#pragma once

#include <QStyledItemDelegate>

// Edits the table's start and end cells with the same time field as the start and
// end fields below the table. A typed time is not written into the model: it is
// handed on with timeEntered(), so that the window applies it exactly as it applies
// the fields (checks, propagation, one undo step). Text that is no complete time
// is dropped.
class TimeCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

signals:
    void timeEntered(int row, int column, const QString &time) const;
};
