#pragma once

#include "controls/filedroptableview.h"

// The subtitle table. Accepts drops of local files (the first dropped file is
// handed to the delegate, which opens it into the document) and shows a context
// menu with the row actions on a right-click on a line.
class DragDropTableView : public FileDropTableView
{
    Q_OBJECT

public:
    // What the table hands dropped files to.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void acceptFilenameDrag(const QString &path) = 0;
    };

    explicit DragDropTableView(QWidget *parent = nullptr);

    void setDropDelegate(Delegate *delegate) { m_delegate = delegate; }

    // The file a drop of |mime| hands over: its first address, when that is a local
    // file; empty otherwise.
    static QString droppedFile(const QMimeData *mime);

    // The context menu built for the last right-click; null before the first.
    QMenu *contextMenu() const { return m_contextMenu; }
    // What the context menu offers on a line (owned by the caller).
    void setRowActions(const QList<QAction *> &actions) { m_rowActions = actions; }
    const QList<QAction *> &rowActions() const { return m_rowActions; }

    // The column headers are given a selection of their own, always empty: a
    // header sharing the table's asks, at each paint after a change, whether
    // every line's cell in its column is selected, which with all of a million
    // lines selected held the window for tens of milliseconds. Whole lines are
    // selected, never columns, so no header is ever highlighted anyway.
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

protected:
    // While a cell editor is open, keys without Ctrl or Alt (function keys aside)
    // are its own: Delete or Space never triggers a shortcut of the window.
    bool event(QEvent *event) override;
    // The first dropped path, when it is a local file.
    QStringList takenPaths(const QMimeData *mime) const override;
    void takeDroppedPaths(const QStringList &paths) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Ctrl with a moving key selects the line it moves to, as without Ctrl:
    // the highlighted line is always the one the window shows and edits.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    QMenu *buildContextMenu(bool rowHit);

    Delegate *m_delegate = nullptr;
    QMenu *m_contextMenu = nullptr;
    QList<QAction *> m_rowActions;
};
