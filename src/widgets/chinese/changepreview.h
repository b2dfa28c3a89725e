#pragma once

#include "chinese/textchange.h"
#include "model/subtitledata.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QTableView;
class QVBoxLayout;

// The lines a text rule would change, as a table: 行, 原文, 修改后.
class TextChangeListModel : public QAbstractTableModel
{
public:
    enum Column { LineColumn, BeforeColumn, AfterColumn };

    explicit TextChangeListModel(const LineList &lines, QObject *parent = nullptr);

    void setChanges(std::vector<TextChange> changes);
    const std::vector<TextChange> &changes() const { return m_changes; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const LineList &m_lines;
    std::vector<TextChange> m_changes;
};

// A dialog that lets the user set a rule's options and its scope (every line, or
// the selected ones) above a preview of the lines it would change, and accepts
// with the changes shown. The caller adds its option controls to optionsLayout()
// and calls refresh() when one of them changes. |compute| is given the rows in
// scope, none for every line.
class ChangePreviewDialog : public QDialog
{
public:
    using Compute = std::function<std::vector<TextChange>(const std::vector<int> &rows)>;

    ChangePreviewDialog(const QString &title, const LineList &lines, std::vector<int> selectedRows,
                        Compute compute, QWidget *parent = nullptr);

    QVBoxLayout *optionsLayout() const { return m_options; }
    void refresh();
    const std::vector<TextChange> &changes() const { return m_model->changes(); }

private:
    Compute m_compute;
    std::vector<int> m_selectedRows;
    QComboBox *m_scope;
    TextChangeListModel *m_model;
    QVBoxLayout *m_options;
    QTableView *m_preview;
    QLabel *m_summary;
};
