/*
 * Gives number cells a frameless line editor whose validator refuses anything but whole numbers
 * from 0 to the maximum; filling it and writing the result back stay with QStyledItemDelegate.
 */
#include "numbercelldelegate.h"

#include <QIntValidator>
#include <QLineEdit>

NumberCellDelegate::NumberCellDelegate(int maximum, QObject *parent)
    : QStyledItemDelegate(parent), m_maximum(maximum)
{
}

QWidget *NumberCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setValidator(new QIntValidator(0, m_maximum, editor));
    return editor;
}
