#pragma once

#include <QDockWidget>

#include <vector>

class DocumentCheck;
class DocumentSession;
class ProblemListModel;
class QLabel;
class QTableView;

// 检查: a dock of the document window listing the problems of its lines, kept up
// to date as lines change. Double-clicking a problem selects its line. The check
// runs while the dock is shown, or while the table marks the lines with problems
// without it (在表格中显示问题标记, kept in the settings). actions() are the toggles,
// 修正重叠 and the settings of the check, for the window's 工具 menu.
class CheckPanel : public QDockWidget
{
    Q_OBJECT

public:
    // Checks |session|'s lines; |window| holds the dock and the settings dialog.
    CheckPanel(DocumentSession *session, QWidget *window);

    QList<QAction *> actions() const { return m_actions; }

    DocumentCheck *check() const { return m_check; }
    QTableView *problemTable() const { return m_table; }

    void fixOverlaps();
    // The lines with rows too wide get them broken (工具 → 中文 → 智能断行).
    void breakWideRows();
    void editSettings();

signals:
    void statusMessage(const QString &text, int ms);
    // The punctuation dialog, and breaking the rows too wide for the check, asked
    // for from the panel's buttons.
    void punctuationRequested();
    void wideRowsBreakRequested(const std::vector<int> &rows);

private:
    void buildControls();
    void addMenuActions();
    void showLineMarks(bool on);
    // Checks while the dock is shown or the table marks lines without it.
    void refreshChecking();
    void refreshSummary();
    void selectLineOf(const QModelIndex &problem);

    DocumentSession *m_session;
    QList<QAction *> m_actions;
    DocumentCheck *m_check;
    ProblemListModel *m_problems;
    QTableView *m_table = nullptr;
    QLabel *m_summary = nullptr;
    QAction *m_marksInTable = nullptr;
};
