/*
 * Presents the outcome of matching a reference file to the document: a table with one row per
 * document line, and a list of the reference lines left over. It only displays the match and ends
 * with one of three results, accepted, rejected or KeepAsReference, on which the caller acts.
 */
#include "referencedialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The table has a row for every document line, matched or not, so table row and document row are
// the same number. The caller's layout takes ownership of the returned widget.
QTableWidget *matchedTable(const LineList &lines, const LineList &reference,
                           const ReferenceMatch &match)
{
    auto *table = new QTableWidget(int(lines.size()), 3);
    table->setObjectName(QStringLiteral("referenceTable"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("行"), QStringLiteral("字幕"), QStringLiteral("参考字幕")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < int(lines.size()); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table->setItem(row, 1, new QTableWidgetItem(lines.at(row).SubtitleString()));
        table->setItem(row, 2, new QTableWidgetItem(match.referenceText(reference, row)));
    }
    return table;
}

} // namespace

ReferenceDialog::ReferenceDialog(const LineList &lines, const LineList &reference,
                                 const ReferenceMatch &match, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("参考字幕"));
    setObjectName(QStringLiteral("referenceDialog"));
    auto *unmatchedLabel =
        new QLabel(QStringLiteral("未匹配的参考字幕：%1 行").arg(match.unmatched.size()));
    auto *unmatched = new QListWidget;
    unmatched->setObjectName(QStringLiteral("unmatchedReference"));
    // These numbers index the reference, not the document, and are shown from 1. The text is
    // filled in by the last arg call, so a "%1" within a subtitle is not taken for a placeholder.
    for (int row : match.unmatched)
        unmatched->addItem(
            QStringLiteral("%1  %2").arg(row + 1).arg(reference.at(row).SubtitleString()));
    unmatched->setMaximumHeight(120);

    auto *buttons = new QDialogButtonBox;
    QPushButton *add =
        buttons->addButton(QStringLiteral("作为副字幕加入"), QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("addReferenceButton"));
    // A button with ActionRole triggers neither accepted nor rejected of the box, so it needs its
    // own connection; done() closes the dialog and makes exec() return KeepAsReference.
    QPushButton *keep =
        buttons->addButton(QStringLiteral("只作参考"), QDialogButtonBox::ActionRole);
    keep->setObjectName(QStringLiteral("keepAsReferenceButton"));
    connect(keep, &QPushButton::clicked, this, [this] { done(KeepAsReference); });
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(matchedTable(lines, reference, match), 1);
    layout->addWidget(unmatchedLabel);
    layout->addWidget(unmatched);
    layout->addWidget(buttons);
    resize(720, 480);
}
