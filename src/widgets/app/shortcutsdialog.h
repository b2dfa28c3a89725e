#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QList>

class QAction;
class QKeySequenceEdit;
class QLabel;
class QTableWidget;

// The 快捷键 dialog: a window's actions with their shortcuts. Choosing a row and
// pressing keys in the key field gives that action those keys, unless another
// action has them: then the reason is shown ("与「拆分字幕」冲突") and nothing
// changes. Accepting keeps the choices in the settings and applies them to every
// document window.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ShortcutsDialog(QWidget *window);

    void accept() override;

private:
    void showRow(int row);
    void choose(const QList<QKeySequence> &shortcuts);
    void setRow(int row, const QList<QKeySequence> &shortcuts);
    // The action other than the one at |row| that has |keys| already; null for none.
    QAction *holderOf(const QKeySequence &keys, int row) const;

    QList<QAction *> m_actions;
    QList<QList<QKeySequence>> m_chosen;
    QTableWidget *m_table;
    QKeySequenceEdit *m_editor;
    QLabel *m_error;
};
