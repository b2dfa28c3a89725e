#pragma once

#include "rules/lineinsertion.h"

#include <QObject>
#include <QString>

#include <functional>

class Document;
class QAction;
class QKeySequence;
class QMenu;
class QToolBar;

// The line operations of one document window as actions: the 字幕 menu, the
// toolbar, and the table's right-click menu, with their shortcuts. Each action
// commits what is being typed, reads the window's selection (to split, also the
// text box's cursor), calls LineOperations and selects the lines it made. An
// action is enabled only while it can act: on a selection, a run of lines to
// join, lines on the clipboard.
class LineActions : public QObject
{
    Q_OBJECT

public:
    // Adds the menu, the toolbar and the right-click items to |window|, which
    // must outlive this.
    explicit LineActions(Document *window);

    QMenu *menu() const { return m_menu; }
    QToolBar *toolBar() const { return m_toolBar; }

    // Enables each action for the selection, the lines and the clipboard now.
    void refresh();

private:
    QAction *makeAction(const QString &text, const char *objectName, const QKeySequence &keys,
                        std::function<void()> slot);
    void buildMenu();
    void buildToolBar();
    void extendContextMenu();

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

    Document *m_window;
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
