/*
 * Adapts a table view to working on whole lines: file drops, the right-click menu and the meaning
 * of keys. takenPaths() reduces a drop to one local path, which takeDroppedPaths() passes to the
 * delegate. A right-click settles the selection before the menu opens, so the row actions find the
 * right lines selected.
 */
#include "dragdroptableview.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

DragDropTableView::DragDropTableView(QWidget *parent) : FileDropTableView(parent)
{
    verticalHeader()->hide();
}

void DragDropTableView::setSelectionModel(QItemSelectionModel *selectionModel)
{
    FileDropTableView::setSelectionModel(selectionModel);
    // QTableView hands its selection model to its headers too, so this replacement has to follow
    // the base call.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(model(), horizontalHeader()));
}

bool DragDropTableView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && state() == EditingState) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool functionKey = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
        if (!functionKey &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // Accepting the override makes Qt deliver an ordinary key press instead of firing a
            // shortcut. Shift is not in the mask, so Shift+Delete is kept from the window as well.
            event->accept();
            return true;
        }
    }
    return FileDropTableView::event(event);
}

QString DragDropTableView::droppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

QStringList DragDropTableView::takenPaths(const QMimeData *mime) const
{
    const QString path = droppedFile(mime);
    if (!m_delegate || path.isEmpty())
        return {};
    return {path};
}

void DragDropTableView::takeDroppedPaths(const QStringList &paths)
{
    // Needs a non-empty list and a delegate; takenPaths() gives no path without a delegate.
    m_delegate->acceptFilenameDrag(paths.first());
}

void DragDropTableView::contextMenuEvent(QContextMenuEvent *event)
{
    // A click on a selected line acts on the whole selection; elsewhere it selects
    // the clicked line alone.
    const int row = rowAt(event->pos().y());
    if (row >= 0 && !selectionModel()->isRowSelected(row)) {
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    }
    buildContextMenu(row >= 0)->popup(event->globalPos());
}

QMenu *DragDropTableView::buildContextMenu(bool rowHit)
{
    // popup() returns while the menu is still open, so the menu lives on as a member until the
    // next one replaces it.
    delete m_contextMenu;
    m_contextMenu = new QMenu(this);
    if (rowHit)
        m_contextMenu->addActions(m_rowActions);
    return m_contextMenu;
}

QItemSelectionModel::SelectionFlags DragDropTableView::selectionCommand(const QModelIndex &index,
                                                                        const QEvent *event) const
{
    const auto *key = event && event->type() == QEvent::KeyPress
                          ? static_cast<const QKeyEvent *>(event)
                          : nullptr;
    if (!key || !(key->modifiers() & Qt::ControlModifier) || key->key() == Qt::Key_Space)
        return FileDropTableView::selectionCommand(index, event);
    // Ctrl+Shift+Down is judged as Shift+Down and so still extends a selection. Space is left out
    // above because Ctrl+Space toggles a line.
    const QKeyEvent withoutCtrl(key->type(), key->key(), key->modifiers() & ~Qt::ControlModifier,
                                key->text(), key->isAutoRepeat(), key->count());
    return FileDropTableView::selectionCommand(index, &withoutCtrl);
}
