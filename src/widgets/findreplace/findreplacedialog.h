#pragma once

#include "rules/findreplace.h"

#include <QDialog>

#include <optional>

class DocumentSession;
class LineTextBox;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// 查找和替换: a non-modal dialog of one document window. It reads its controls
// into a FindReplace::TextPattern, finds matches in the window's lines (selecting
// the line and, in the text, the match in the text box) and replaces them through
// the document, one undo step "替换" per click.
//
// Its two actions, for the window's 编辑 menu: 查找和替换… (Ctrl+H) and 查找…
// (Ctrl+F, the find text focused). The window's search box stays as it is.
class FindReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    // Searches |session|'s lines, showing matches in the text in |box|; a dialog
    // of |window|.
    FindReplaceDialog(DocumentSession *session, LineTextBox *box, QWidget *window);

    QList<QAction *> actions() const { return m_actions; }

    // Shows the dialog with the find field focused (Ctrl+F) or, once there is a
    // find text, the replace field (Ctrl+H).
    void showFind();
    void showReplace();

    void findNext();
    void findPrevious();
    void replace();
    void replaceAll();

private:
    void buildControls();
    void addMenuActions();
    FindReplace::FindOptions options() const;
    // The pattern of the controls, when it can be searched for; shows its error
    // beside the find field.
    std::optional<FindReplace::TextPattern> checkedPattern();
    void refreshPatternError();
    std::vector<int> scopeRows() const;
    struct Search
    {
        FindReplace::TextPattern pattern;
        std::vector<int> rows;
    };
    // The checked pattern and the rows in scope; says why in the status when there
    // is nothing to search.
    std::optional<Search> preparedSearch();
    // Where a search starts: the current match, or the text box's cursor.
    qsizetype positionInCurrentRow(bool forward) const;
    void findFrom(int row, qsizetype position);
    void showMatch(const std::optional<FindReplace::FieldMatch> &match, const QString &wrapMessage);
    void selectInTextBox(const FindReplace::FieldMatch &match);
    void setStatus(const QString &message);

    DocumentSession *m_session;
    LineTextBox *m_box;
    QList<QAction *> m_actions;
    QLineEdit *m_findField;
    QLabel *m_patternError;
    QLineEdit *m_replaceField;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeWord;
    QCheckBox *m_regularExpression;
    QComboBox *m_scope;
    QComboBox *m_field;
    QLabel *m_status;
    // The match shown last; the next search goes on after it, 替换 replaces it.
    std::optional<FindReplace::FieldMatch> m_current;
};
