/*
 * Hands a local file dropped on the table to the delegate and shows a menu on a right-click. The
 * three drag handlers share carriesLocalFiles(), which judges by the first address alone and
 * refuses everything while no delegate is set. contextMenuEvent() settles the selection before
 * buildContextMenu() makes the menu anew.
 */
#include "dragdroptableview.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

DragDropTableView::DragDropTableView(QWidget *parent) : QTableView(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    // Fixed row heights keep a table of a million lines as fast as one of ten.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With a font 16 pixels high, each row is 24 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->hide();
}

bool DragDropTableView::carriesLocalFiles(const QMimeData *mime) const
{
    if (!m_delegate || !mime || !mime->hasUrls())
        return false;
    const QList<QUrl> urls = mime->urls();
    return !urls.isEmpty() && urls.first().isLocalFile();
}

void DragDropTableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Answered here because the base class would ask the model whether it takes a drop at this
// position.
void DragDropTableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DragDropTableView::dropEvent(QDropEvent *event)
{
    if (!carriesLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The check above guarantees both a delegate and a first address.
    m_delegate->acceptFilenameDrag(event->mimeData()->urls().first().toLocalFile());
}

void DragDropTableView::contextMenuEvent(QContextMenuEvent *event)
{
    const int row = rowAt(event->pos().y());
    // rowAt() gives -1 below the last line; the selection then stays as it is and the menu comes
    // up empty.
    if (row >= 0) {
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    buildContextMenu(row >= 0)->popup(event->globalPos());
}

QMenu *DragDropTableView::buildContextMenu(bool rowHit)
{
    // popup() returns while the menu is still open, so a menu can only be deleted when the next
    // one is built. Pointers taken from contextMenu() earlier are invalid from here on.
    delete m_contextMenu;
    m_contextMenu = new QMenu(QStringLiteral("MyFirst"), this);
    if (rowHit) {
        // Nothing answers these two commands yet, so they are shown disabled.
        m_contextMenu->addAction(QStringLiteral("删除特效指令"))->setEnabled(false);
        m_contextMenu->addSeparator();
        m_contextMenu->addAction(QStringLiteral("在Finder 中显示"))->setEnabled(false);
    }
    return m_contextMenu;
}
