/*
 * Edits style cells with a combo box: createEditor() fills it with the names, setEditorData()
 * selects the one the cell holds, and setModelData() writes the choice back.
 */
#include "stylecelldelegate.h"

#include <QComboBox>

StyleCellDelegate::StyleCellDelegate(std::function<QStringList()> styleNames, QObject *parent)
    : QStyledItemDelegate(parent), m_styleNames(std::move(styleNames))
{
}

QWidget *StyleCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    auto *list = new QComboBox(parent);
    list->addItems(m_styleNames());
    return list;
}

void StyleCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *list = static_cast<QComboBox *>(editor);
    const QString current = index.data(Qt::EditRole).toString();
    // A name the script does not define stays visible as what the line has now.
    if (list->findText(current, Qt::MatchExactly) < 0)
        list->insertItem(0, current);
    // Searched for only after the possible insertion, so the index is valid even for a name that
    // was missing from the list.
    list->setCurrentIndex(list->findText(current, Qt::MatchExactly));
}

void StyleCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    const QString chosen = static_cast<QComboBox *>(editor)->currentText();
    // Leaving the editor without another choice must not reach setData(), as that would count as a
    // change.
    if (chosen != index.data(Qt::EditRole).toString())
        model->setData(index, chosen, Qt::EditRole);
}
