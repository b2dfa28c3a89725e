/*
 * Shows a split plan before it is carried out: the counts, a table of the lines that will not
 * split cleanly with the reason, and a choice for the unclear ones. The dialog changes no lines;
 * after it was accepted, the caller reads unclearChoice() and passes it on with the plan.
 */
#include "bilingualsplitdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Appends one table row for each entry of rows, all with the same reason. Being additive, it can
// be called once per group, and an empty group adds nothing.
void addRows(QTableWidget *table, const LineList &lines, const std::vector<int> &rows,
             const QString &reason)
{
    for (int row : rows) {
        const int at = table->rowCount();
        table->insertRow(at);
        // Plan rows count from 0 and the user sees them from 1, so row 0 is shown as 1.
        table->setItem(at, 0, new QTableWidgetItem(QString::number(row + 1)));
        table->setItem(at, 1, new QTableWidgetItem(reason));
        table->setItem(at, 2, new QTableWidgetItem(lines.at(row).SubtitleString()));
    }
}

} // namespace

BilingualSplitDialog::BilingualSplitDialog(const LineList &lines,
                                           const BilingualText::SplitPlan &plan, QWidget *parent)
    : QDialog(parent), m_unclear(new QComboBox)
{
    setWindowTitle(QStringLiteral("拆分双语"));
    setObjectName(QStringLiteral("bilingualSplitDialog"));
    auto *summary = new QLabel(
        QStringLiteral("可以拆分 %1 行；无法确定如何拆分的有 %2 行，只有一种文字的有 %3 行。")
            .arg(plan.splitRows.size())
            .arg(plan.unclearRows.size())
            .arg(plan.oneScriptRows.size()));
    summary->setObjectName(QStringLiteral("splitSummary"));
    summary->setWordWrap(true);

    // Starts with no rows, as addRows grows the table.
    auto *table = new QTableWidget(0, 3);
    table->setObjectName(QStringLiteral("unsplitLines"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("行"), QStringLiteral("原因"), QStringLiteral("文本")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    addRows(table, lines, plan.unclearRows, QStringLiteral("顺序不明"));
    addRows(table, lines, plan.oneScriptRows, QStringLiteral("只有一种文字"));
    table->sortItems(0);

    m_unclear->setObjectName(QStringLiteral("unclearChoice"));
    m_unclear->addItem(QStringLiteral("不拆分，保持原样"));
    m_unclear->addItem(QStringLiteral("在第一个换行处拆分（上方作主字幕）"));
    // With no unclear rows the box is disabled and stays at its first entry, so unclearChoice()
    // gives Leave.
    m_unclear->setEnabled(!plan.unclearRows.empty());
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("顺序不明的字幕："), m_unclear);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("拆分"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("splitButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    // The stretch of 1 gives the table the extra height when the dialog is enlarged.
    layout->addWidget(table, 1);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(640, 400);
}

BilingualSteps::Unclear BilingualSplitDialog::unclearChoice() const
{
    // Index 1 is the second entry added in the constructor; reordering the entries would swap the
    // meaning of the answer.
    return m_unclear->currentIndex() == 1 ? BilingualSteps::Unclear::SplitAtFirstBreak
                                          : BilingualSteps::Unclear::Leave;
}
