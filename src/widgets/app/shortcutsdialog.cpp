/*
 * Lets the user edit a window's shortcuts on a working copy and saves them on OK. m_actions,
 * m_chosen and the table rows share one index: row 3 is the same action in all three. Keys pressed
 * in the field, 清除 and 恢复默认 all go through choose(), which checks for conflicts and updates the
 * copy by setRow(). Until accept() stores the copy and applies it, the actions keep their
 * shortcuts, so cancelling has nothing to undo.
 */
#include "shortcutsdialog.h"

#include "shortcutsettings.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString nativeText(const QList<QKeySequence> &shortcuts)
{
    QStringList texts;
    for (const QKeySequence &keys : shortcuts)
        texts.append(keys.toString(QKeySequence::NativeText));
    return texts.join(QStringLiteral("；"));
}

} // namespace

// The table takes its row count from m_actions, which works because m_actions is declared before
// m_table and so is initialised first.
ShortcutsDialog::ShortcutsDialog(QWidget *window)
    : QDialog(window), m_actions(ShortcutSettings::actionsOf(window)),
      m_table(new QTableWidget(int(m_actions.size()), 2, this)),
      m_editor(new QKeySequenceEdit(this)), m_error(new QLabel(this))
{
    setWindowTitle(QStringLiteral("快捷键"));
    setObjectName(QStringLiteral("shortcutsDialog"));
    m_table->setObjectName(QStringLiteral("shortcutTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("操作"), QStringLiteral("快捷键")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int row = 0; row < m_actions.size(); ++row) {
        m_table->setItem(row, 0,
                         new QTableWidgetItem(ShortcutSettings::displayName(m_actions.at(row))));
        // setRow() writes into an existing cell and an existing m_chosen entry, so both are
        // created before it is called.
        m_table->setItem(row, 1, new QTableWidgetItem);
        m_chosen.append(QList<QKeySequence>());
        setRow(row, m_actions.at(row)->shortcuts());
    }
    m_table->resizeColumnToContents(0);

    m_editor->setObjectName(QStringLiteral("shortcutEdit"));
    m_error->setObjectName(QStringLiteral("shortcutError"));
    m_error->setStyleSheet(QStringLiteral("color: #c0392b;"));
    auto *clear = new QPushButton(QStringLiteral("清除"), this);
    clear->setObjectName(QStringLiteral("clearShortcut"));
    auto *reset = new QPushButton(QStringLiteral("恢复默认"), this);
    reset->setObjectName(QStringLiteral("resetShortcut"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *keysRow = new QHBoxLayout;
    keysRow->addWidget(new QLabel(QStringLiteral("快捷键："), this));
    keysRow->addWidget(m_editor, 1);
    keysRow->addWidget(clear);
    keysRow->addWidget(reset);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addLayout(keysRow);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    resize(460, 520);

    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    // The field empties itself as a new recording starts; 清除 removes a shortcut.
    connect(m_editor, &QKeySequenceEdit::keySequenceChanged, this,
            [this](const QKeySequence &keys) {
                // An empty sequence must not reach choose(), where it would be taken as a choice
                // and replace the row's shortcuts as soon as recording began.
                if (!keys.isEmpty())
                    choose({keys});
            });
    connect(clear, &QPushButton::clicked, this, [this] { choose({}); });
    connect(reset, &QPushButton::clicked, this, [this] {
        const int row = m_table->currentRow();
        if (row >= 0)
            choose(ShortcutSettings::defaultsOf(m_actions.at(row)));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &ShortcutsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ShortcutsDialog::reject);
    // Comes after the connections, so that selecting the first row calls showRow() and fills the
    // key field.
    if (!m_actions.isEmpty())
        m_table->setCurrentCell(0, 0);
}

void ShortcutsDialog::accept()
{
    for (int row = 0; row < m_actions.size(); ++row) {
        // Rows whose keys equal what the action has now are skipped, so opening the dialog and
        // pressing OK writes no settings.
        if (m_chosen.at(row) != m_actions.at(row)->shortcuts())
            ShortcutSettings::store(m_actions.at(row), m_chosen.at(row));
    }
    // Runs after the whole loop, since it reads the shortcuts back from the settings.
    ShortcutSettings::applyToAllWindows();
    QDialog::accept();
}

void ShortcutsDialog::showRow(int row)
{
    m_error->clear();
    // Without the blocker, setting the field would emit keySequenceChanged and choose() would
    // store the shown keys as a new choice. For a row with two shortcuts that would drop the
    // second, as the field holds just the first.
    const QSignalBlocker blocker(m_editor);
    m_editor->setKeySequence(row >= 0 && !m_chosen.at(row).isEmpty() ? m_chosen.at(row).first()
                                                                     : QKeySequence());
}

void ShortcutsDialog::choose(const QList<QKeySequence> &shortcuts)
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    // All the keys are checked before anything changes, so a set of defaults with one key in
    // conflict is refused whole. An empty list, from 清除, skips the loop and cannot conflict.
    for (const QKeySequence &keys : shortcuts) {
        if (QAction *holder = holderOf(keys, row)) {
            showRow(row); // the field shows the keys the action keeps, and records anew
            // Must follow showRow(), which clears the error label.
            m_error->setText(QStringLiteral("%1 与「%2」冲突，未更改")
                                 .arg(keys.toString(QKeySequence::NativeText),
                                      ShortcutSettings::displayName(holder)));
            return;
        }
    }
    m_error->clear();
    setRow(row, shortcuts);
    // Brings the field in line with the row: after 恢复默认 with two default shortcuts, the table
    // lists both and the field shows the first.
    showRow(row);
}

void ShortcutsDialog::setRow(int row, const QList<QKeySequence> &shortcuts)
{
    m_chosen[row] = shortcuts;
    m_table->item(row, 1)->setText(nativeText(shortcuts));
}

// Searches the working copy, not the actions' live shortcuts: keys just cleared from one row can
// be given to another before OK is pressed, and keys just given to a row already count as taken.
QAction *ShortcutsDialog::holderOf(const QKeySequence &keys, int row) const
{
    for (int other = 0; other < m_actions.size(); ++other) {
        if (other != row && m_chosen.at(other).contains(keys))
            return m_actions.at(other);
    }
    return nullptr;
}
