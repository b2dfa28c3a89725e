#pragma once

#include <QStyledItemDelegate>

// Edits a table cell that holds a whole number from 0 to a maximum: the editor
// takes digits only.
class NumberCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit NumberCellDelegate(int maximum, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    int m_maximum;
};
