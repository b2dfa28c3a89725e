/*
 * Uses textFiledToTime as the editor of time cells. setEditorData() fills it from the edit role,
 * and setModelData() emits the typed time with its row and column instead of touching the model.
 */
#include "timecelldelegate.h"

#include "textfiledtotime.h"

#include "rules/timeentryrule.h"

QWidget *TimeCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *field = new textFiledToTime(parent);
    field->setFrame(false);
    return field;
}

void TimeCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *field = static_cast<textFiledToTime *>(editor);
    field->setText(index.data(Qt::EditRole).toString());
    // setText() leaves the cursor at the end, but typing should start at the first digit.
    field->setCursorPosition(0);
}

void TimeCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *,
                                    const QModelIndex &index) const
{
    const QString time = static_cast<textFiledToTime *>(editor)->text();
    // Closing the editor with the time unchanged emits nothing.
    if (time != index.data(Qt::EditRole).toString() && TimeEntryRule::isCompleteTime(time))
        emit timeEntered(index.row(), index.column(), time);
}
