/*
 * Runs a DocumentCheck over the session's lines and shows what it finds twice: as a list in the
 * dock and as marks in the subtitle table. Both views hang on the check's signals, and one rule,
 * in refreshChecking, decides whether it runs. The commands that need results switch it on for
 * their own duration and then put the earlier state back. Settings are loaded once at
 * construction, and an accepted settings dialog stores them and hands them to the running check.
 */
#include "checkpanel.h"

#include "checksettingsdialog.h"

#include "check/documentcheck.h"
#include "check/problemlistmodel.h"
#include "model/usersettings.h"
#include "session/documentsession.h"
#include "table/subtitletablemodel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The controls and actions are built before the signals are connected, because refreshSummary
// writes to m_summary and refreshChecking reads m_marksInTable, both null until then. m_check must
// stay declared before m_problems in the class, since members are initialised in declaration order
// and the list model is given the check.
CheckPanel::CheckPanel(DocumentSession *session, QWidget *window)
    : QDockWidget(QStringLiteral("检查"), window), m_session(session),
      m_check(new DocumentCheck(session->document(), this)),
      m_problems(new ProblemListModel(m_check, this))
{
    setObjectName(QStringLiteral("checkPanel"));
    m_check->setSettings(QualityCheckSettings::load());
    buildControls();
    addMenuActions();

    SubtitleTableModel *table = session->tableModel();
    table->setLineMarks(m_check);
    connect(m_check, &DocumentCheck::checkedAll, table,
            [table] { table->refreshLineMarks(0, table->rowCount() - 1); });
    // The changed rows need not be neighbours, so each is refreshed as a range of one row instead
    // of everything between the first and the last.
    connect(m_check, &DocumentCheck::problemsChanged, table, [table](const QList<int> &rows) {
        for (const int row : rows)
            table->refreshLineMarks(row, row);
    });
    // The count can change by a reset, an insertion or a removal, and a model sends a different
    // signal for each, so the summary listens to all three.
    connect(m_problems, &QAbstractItemModel::modelReset, this, &CheckPanel::refreshSummary);
    connect(m_problems, &QAbstractItemModel::rowsInserted, this, &CheckPanel::refreshSummary);
    connect(m_problems, &QAbstractItemModel::rowsRemoved, this, &CheckPanel::refreshSummary);

    hide();
    connect(toggleViewAction(), &QAction::toggled, this, &CheckPanel::refreshChecking);
    // No toggle has been signalled yet, so the first state is set by hand: with the dock hidden,
    // the check starts only if the saved setting asks for marks in the table.
    refreshChecking();
}

void CheckPanel::buildControls()
{
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("problemTable"));
    m_table->setModel(m_problems);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    // Rows follow the font: a font 16 pixels high gives rows of 22.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->resizeSection(ProblemListModel::LineColumn, 60);
    m_table->horizontalHeader()->resizeSection(ProblemListModel::KindColumn, 90);
    m_table->horizontalHeader()->setStretchLastSection(true);
    connect(m_table, &QTableView::doubleClicked, this, &CheckPanel::selectLineOf);

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("checkSummary"));
    auto *fix = new QPushButton(QStringLiteral("修正重叠"));
    fix->setObjectName(QStringLiteral("fixOverlapsButton"));
    connect(fix, &QPushButton::clicked, this, &CheckPanel::fixOverlaps);
    auto *breakRows = new QPushButton(QStringLiteral("断开过宽行"));
    breakRows->setObjectName(QStringLiteral("breakWideRowsButton"));
    connect(breakRows, &QPushButton::clicked, this, &CheckPanel::breakWideRows);
    auto *punctuation = new QPushButton(QStringLiteral("修正标点…"));
    punctuation->setObjectName(QStringLiteral("correctPunctuationButton"));
    connect(punctuation, &QPushButton::clicked, this, &CheckPanel::punctuationRequested);
    auto *settings = new QPushButton(QStringLiteral("设置…"));
    settings->setObjectName(QStringLiteral("checkSettingsButton"));
    connect(settings, &QPushButton::clicked, this, &CheckPanel::editSettings);
    auto *bar = new QHBoxLayout;
    bar->addWidget(m_summary);
    bar->addStretch();
    bar->addWidget(fix);
    bar->addWidget(breakRows);
    bar->addWidget(punctuation);
    bar->addWidget(settings);

    auto *contents = new QWidget;
    auto *layout = new QVBoxLayout(contents);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(m_table);
    setWidget(contents);
}

void CheckPanel::addMenuActions()
{
    // The dock's own action is reused, so the menu's tick follows the dock even when it is closed
    // by its title bar.
    QAction *toggle = toggleViewAction();
    toggle->setObjectName(QStringLiteral("actionQualityCheck"));
    toggle->setText(QStringLiteral("检查"));
    auto *fix = new QAction(QStringLiteral("修正重叠"), this);
    fix->setObjectName(QStringLiteral("actionFixOverlaps"));
    connect(fix, &QAction::triggered, this, &CheckPanel::fixOverlaps);
    auto *settings = new QAction(QStringLiteral("检查设置…"), this);
    settings->setObjectName(QStringLiteral("actionCheckSettings"));
    connect(settings, &QAction::triggered, this, &CheckPanel::editSettings);
    m_marksInTable = new QAction(QStringLiteral("在表格中显示问题标记"), this);
    m_marksInTable->setObjectName(QStringLiteral("actionLineMarks"));
    m_marksInTable->setCheckable(true);
    m_marksInTable->setChecked(UserSettings().value(UserSettings::lineMarksKey, false).toBool());
    // Connected after the saved state is set, so that restoring it neither writes the setting back
    // nor calls refreshChecking during construction.
    connect(m_marksInTable, &QAction::toggled, this, &CheckPanel::showLineMarks);
    m_actions = {toggle, m_marksInTable, fix, settings};
}

void CheckPanel::showLineMarks(bool on)
{
    UserSettings().setValue(UserSettings::lineMarksKey, on);
    refreshChecking();
}

void CheckPanel::refreshChecking()
{
    // Either reason is enough: closing the dock while marks are on leaves the check running, and
    // it stops once both are off.
    m_check->setEnabled(toggleViewAction()->isChecked() || m_marksInTable->isChecked());
}

void CheckPanel::refreshSummary()
{
    const int count = m_problems->rowCount();
    m_summary->setText(count ? QStringLiteral("共 %1 个问题").arg(count)
                             : QStringLiteral("没有发现问题"));
}

void CheckPanel::selectLineOf(const QModelIndex &problem)
{
    // A negative row means that there is no line to select.
    const int row = m_problems->lineRowAt(problem.row());
    if (row >= 0)
        m_session->selectRow(row);
}

void CheckPanel::fixOverlaps()
{
    // The fix needs the check's current view of the lines, even when hidden.
    const bool wasChecking = m_check->isEnabled();
    m_check->setEnabled(true);
    const int count = m_check->fixOverlaps();
    // Without this, a fix started from the menu with the dock hidden and marks off would leave the
    // check running.
    m_check->setEnabled(wasChecking);
    emit statusMessage(count ? QStringLiteral("已修正 %1 处重叠").arg(count)
                             : QStringLiteral("没有重叠的字幕"),
                       5000);
}

// Only gathers the rows; the breaking is left to whoever receives wideRowsBreakRequested. As in
// fixOverlaps, the check is switched on first, so the command also works while the dock is hidden.
void CheckPanel::breakWideRows()
{
    const bool wasChecking = m_check->isEnabled();
    m_check->setEnabled(true);
    std::vector<int> rows;
    for (int row = 0; row < m_check->lineCount(); ++row) {
        // Problems are bit flags, so a line that has other problems as well is still picked up.
        if (m_check->problemsAt(row) & QualityProblem::RowTooWide)
            rows.push_back(row);
    }
    // The results are read before this point, while the check is certain to be on; the signal goes
    // out afterwards, with the earlier state back in place.
    m_check->setEnabled(wasChecking);
    if (rows.empty())
        emit statusMessage(QStringLiteral("没有过宽的行"), 5000);
    else
        emit wideRowsBreakRequested(rows);
}

void CheckPanel::editSettings()
{
    CheckSettingsDialog dialog(m_check->settings(), parentWidget());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored for the next panel that loads its settings, and given to this check at once.
    // Cancelling returns earlier and changes neither.
    const QualityCheckSettings settings = dialog.settings();
    settings.store();
    m_check->setSettings(settings);
}
