#pragma once

#include <QDockWidget>

class Document;
class DocumentCheck;
class ProblemListModel;
class QLabel;
class QTableView;

// 检查: a dock of the document window listing the problems of its lines, kept up
// to date as lines change. Double-clicking a problem selects its line. The check
// runs while the dock is shown, or while the table marks the lines with problems
// without it (在表格中显示问题标记, kept in the settings); the toggles are in the
// 工具 menu, beside 修正重叠 and the settings of the check.
class CheckPanel : public QDockWidget
{
    Q_OBJECT

public:
    explicit CheckPanel(Document *window);

    DocumentCheck *check() const { return m_check; }
    QTableView *problemTable() const { return m_table; }

    void fixOverlaps();
    // The lines with rows too wide get them broken (工具 → 中文 → 智能断行).
    void breakWideRows();
    void editSettings();

private:
    void buildControls();
    void addMenuActions();
    void showLineMarks(bool on);
    // Checks while the dock is shown or the table marks lines without it.
    void refreshChecking();
    void refreshSummary();
    void selectLineOf(const QModelIndex &problem);

    Document *m_window;
    DocumentCheck *m_check;
    ProblemListModel *m_problems;
    QTableView *m_table = nullptr;
    QLabel *m_summary = nullptr;
    QAction *m_marksInTable = nullptr;
};
