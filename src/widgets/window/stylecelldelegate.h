#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

// Edits the table's style cells with a list of the script's styles.
class StyleCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // |styleNames| gives the names to offer each time a cell is edited.
    StyleCellDelegate(std::function<QStringList()> styleNames, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    std::function<QStringList()> m_styleNames;
};
