/*
 * Shows the changes that a caller-supplied function computes and lets the user accept or drop
 * them. refresh() gives that function the rows in scope, passes the result to the table model and
 * updates the count. The model owns the changes but only refers to the line list, from which it
 * reads the old texts, so the list must outlive the dialog and keep its rows while it is open. The
 * constructor computes nothing: the caller adds its option controls and then calls refresh()
 * before showing the dialog.
 */
#include "changepreview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TextChangeListModel::TextChangeListModel(const LineList &lines, QObject *parent)
    : QAbstractTableModel(parent), m_lines(lines)
{
}

void TextChangeListModel::setChanges(std::vector<TextChange> changes)
{
    // The reset tells the view to drop its indexes and ask for the row count again; without it the
    // view would go on using rows of the old list.
    beginResetModel();
    m_changes = std::move(changes);
    endResetModel();
}

int TextChangeListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_changes.size());
}

int TextChangeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TextChangeListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const TextChange &change = m_changes.at(size_t(index.row()));
    switch (index.column()) {
    case LineColumn:
        // Rows count from 0 in the document and from 1 on screen, so row 0 is shown as 1.
        return change.row + 1;
    case BeforeColumn:
        return m_lines.at(change.row).SubtitleString();
    default:
        return change.text;
    }
}

QVariant TextChangeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // The order must follow the Column enum, as the section number is the index here.
    static const char *const titles[] = {"行", "原文", "修改后"};
    return QString::fromUtf8(titles[section]);
}

ChangePreviewDialog::ChangePreviewDialog(const QString &title, const LineList &lines,
                                         std::vector<int> selectedRows, Compute compute,
                                         QWidget *parent)
    : QDialog(parent), m_compute(std::move(compute)), m_selectedRows(std::move(selectedRows)),
      m_scope(new QComboBox), m_model(new TextChangeListModel(lines, this)),
      m_options(new QVBoxLayout), m_preview(new QTableView), m_summary(new QLabel)
{
    // Widgets and layouts made without a parent here get one when the layout on the dialog takes
    // them in further down.
    setWindowTitle(title);
    m_preview->setObjectName(QStringLiteral("changePreview"));
    m_preview->setModel(m_model);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_preview->verticalHeader()->hide();
    m_preview->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_preview->horizontalHeader()->resizeSection(TextChangeListModel::LineColumn, 60);
    m_preview->horizontalHeader()->resizeSection(TextChangeListModel::BeforeColumn, 260);
    m_preview->horizontalHeader()->setStretchLastSection(true);
    m_summary->setObjectName(QStringLiteral("changeSummary"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("应用"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("applyButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_scope->setObjectName(QStringLiteral("scopeBox"));
    m_scope->addItem(QStringLiteral("全部字幕"));
    m_scope->addItem(QStringLiteral("选中的字幕"));
    // Two or more selected rows start with the selection as scope; a single one still starts with
    // every line.
    m_scope->setCurrentIndex(m_selectedRows.size() > 1 ? 1 : 0);
    // Without a selection the second entry would pass an empty list, which means every line, so
    // the choice is locked on the first.
    m_scope->setEnabled(!m_selectedRows.empty());
    // Connected after the index is set, so that m_compute isn't called before the caller has
    // finished its setup.
    connect(m_scope, &QComboBox::currentIndexChanged, this, &ChangePreviewDialog::refresh);
    auto *scopeRow = new QHBoxLayout;
    scopeRow->addWidget(new QLabel(QStringLiteral("范围：")));
    scopeRow->addWidget(m_scope);
    scopeRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(scopeRow);
    layout->addLayout(m_options);
    layout->addWidget(m_summary);
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);
    resize(720, 480);
}

void ChangePreviewDialog::refresh()
{
    // An empty list stands for every line; index 1 is the selection, the second entry added to the
    // box.
    static const std::vector<int> everyLine;
    m_model->setChanges(m_compute(m_scope->currentIndex() == 1 ? m_selectedRows : everyLine));
    m_summary->setText(QStringLiteral("将修改 %1 行").arg(m_model->rowCount()));
}
