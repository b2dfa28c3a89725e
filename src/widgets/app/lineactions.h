#pragma once

#include "rules/lineinsertion.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class DocumentSession;
class DragDropTableView;
class LineTextBox;
class QAction;
class QKeySequence;
class QMenu;
class QToolBar;
class QWidget;

// Where the line actions act: the window's table (copy, cut and paste act on
// lines while it has the focus), the text box (whose cursor says where to split),
// the window (over which they ask) and the playhead of its player, if any.
struct LineActionsPlace
{
    QWidget *window;
    DragDropTableView *table;
    LineTextBox *box;
    std::function<std::optional<qint64>()> playhead;
};

// The line operations of one document window as actions, for the window's 字幕
// menu, toolbar and the table's right-click menu, with their shortcuts. Each
// action reads the session's selection (to split, also the text box's cursor),
// calls LineOperations and selects the lines it made. An
// action is enabled only while it can act: on a selection, a run of lines to
// join, lines on the clipboard.
class LineActions : public QObject
{
    Q_OBJECT

public:
    // |session| and what |place| names must outlive this.
    LineActions(DocumentSession *session, const LineActionsPlace &place);

    QMenu *menu() const { return m_menu; }
    QToolBar *toolBar() const { return m_toolBar; }
    // The items of the table's right-click menu, separators included; the last
    // one, 删除特效指令, takes a shortcut of its own, to be added to the window.
    QList<QAction *> rowActions();

    // Enables each action for the selection, the lines and the clipboard now.
    void refresh();

signals:
    void statusMessage(const QString &text, int ms);

private:
    QAction *makeAction(const QString &text, const char *objectName, const QKeySequence &keys,
                        std::function<void()> slot);
    void buildMenu();
    void buildToolBar();

    void insertLine(LineInsertion::Side side);
    void copyLines();
    void cutLines();
    void pasteLines();
    void splitLine();
    void joinLines(bool bilingual);
    void sortByStartTime();
    void setStyle();
    void setTextProperty(int property, const QString &title, const QString &label);
    void clearOverrideTags();
    void goToLine();
    void showMessage(const QString &message);

    DocumentSession *m_session;
    LineActionsPlace m_place;
    QWidget *m_window;
    QMenu *m_menu = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_insertBefore;
    QAction *m_insertAfter;
    QAction *m_copy;
    QAction *m_cut;
    QAction *m_paste;
    QAction *m_split;
    QAction *m_join;
    QAction *m_joinBilingual;
    QAction *m_sort;
    QAction *m_setStyle;
    QAction *m_setActor;
    QAction *m_setEffect;
    QAction *m_clearTags;
    QAction *m_removeTags; // the right-click menu's name for m_clearTags
    QAction *m_goToLine;
};
